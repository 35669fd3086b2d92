/*
 * Runs the questionnaire on string streams and joins its output and its outside calls into one
 * transcript. A fake console and a spy around the real answer record write to a shared log, which
 * notes how far output and input had got at each call. After the run the output is cut at those
 * positions and the events are put between the pieces. The golden files supply the expected text.
 */
#include "testing/survey_run.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "questionnaire/answer_record.h"
#include "questionnaire/console.h"
#include "questionnaire/survey.h"
#include "testing/answer_record_peer.h"
#include "testing/testdata.h"

namespace fs = std::filesystem;

namespace {

const char kGoldenCode[] = "147238409";  // answers 3 1 2 5 4

std::string ReadFile(const fs::path& path) {
  // Binary keeps the line ends as stored; a file that cannot be opened reads as empty.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct EventLog {
  std::ostringstream* out;
  std::istringstream* in;
  std::vector<SurveyEvent> events;

  void Add(std::string what) {
    // Asks the buffer for its position, because tellg would give -1 once a read has failed at the
    // end of input.
    const std::streamoff consumed = in->rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
    events.push_back({std::move(what), out->str().size(), consumed});
  }
};

class FakeConsole : public Console {
 public:
  explicit FakeConsole(EventLog& log) : log_(log) {}
  void Clear(const char* command) override { log_.Add(std::string("Clear ") + command); }
  void Pause(unsigned milliseconds) override { log_.Add("Pause " + std::to_string(milliseconds)); }

 private:
  EventLog& log_;
};

// The real answer record, with each call logged and what it read back from the file.
class SpyAnswerRecord : public AnswerRecord {
 public:
  SpyAnswerRecord(EventLog& log, const fs::path& path) : log_(log), real_(path.string()) {}
  void ClearLeftOverFile() override {
    // The real call comes first here and in the methods below, so an event stands for a finished
    // call.
    real_.ClearLeftOverFile();
    log_.Add("ClearLeftOverFile");
  }
  std::int32_t RecordAnswers(const Answers& answers) override {
    const std::int32_t code = real_.RecordAnswers(answers);
    // Taken right after recording, since the file itself is gone by the end of the run.
    file_content = FileAnswerRecordPeer::ReadBack(real_);
    log_.Add("RecordAnswers " + std::to_string(code));
    return code;
  }
  void DeleteAnswersFile() override {
    real_.DeleteAnswersFile();
    log_.Add("DeleteAnswersFile");
  }
  std::string file_content;

 private:
  EventLog& log_;
  FileAnswerRecord real_;
};

}  // namespace

SurveyRun RunSurveyRecorded(const std::string& input, const fs::path& answers_file) {
  std::istringstream in(input);
  std::ostringstream out;
  EventLog log{&out, &in, {}};
  FakeConsole console(log);
  SpyAnswerRecord record(log, answers_file);
  SurveyRun result;
  result.status = RunSurvey(in, out, console, record);
  const std::string output = out.str();
  std::size_t written = 0;
  for (const SurveyEvent& event : log.events) {
    // Events are logged in order, so output_bytes never shrinks and each piece starts where the
    // last ended. Output written before the pause is thus followed by <<Pause 8000>>.
    result.transcript += output.substr(written, event.output_bytes - written);
    result.transcript += "<<" + event.what + ">>\n";
    written = event.output_bytes;
  }
  // What was written after the last event.
  result.transcript += output.substr(written);
  result.file_content = record.file_content;
  result.events = log.events;
  in.clear();
  result.unread_input = std::string(std::istreambuf_iterator<char>(in), {});
  result.file_left = fs::exists(answers_file);
  return result;
}

std::string GoldenTranscript() { return ReadFile(TestdataPath("transcript-31254.txt")); }

std::string GoldenInput() { return ReadFile(TestdataPath("input-31254.txt")); }

std::string TranscriptWithCode(std::int32_t code) {
  std::string transcript = GoldenTranscript();
  const std::string shown = std::to_string(code);
  for (std::size_t at = 0; (at = transcript.find(kGoldenCode, at)) != std::string::npos;) {
    // sizeof counts the terminator of the array, hence the - 1.
    transcript.replace(at, sizeof kGoldenCode - 1, shown);
    // Going on behind the inserted code keeps the search from matching within it, which would
    // never end if the new code equals the golden one.
    at += shown.size();
  }
  return transcript;
}
