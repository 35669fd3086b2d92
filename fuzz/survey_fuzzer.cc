// The whole questionnaire over arbitrary typing: every run shows the seven screens in
// order, with the code of what it stored, leaves no answers file and returns 0.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/participant_code.h"
#include "questionnaire/answer_record.h"
#include "questionnaire/console.h"
#include "questionnaire/survey.h"

namespace {

const char kGoldenCode[] = "147238409";  // of the answers 3 1 2 5 4

std::string golden_transcript;
std::filesystem::path answers_file;

// Console and answer record calls, written into the output as the transcripts show them.
class FakeConsole : public Console {
 public:
  explicit FakeConsole(std::ostream& out) : out_(out) {}
  void Clear(const char* command) override { out_ << "<<Clear " << command << ">>\n"; }
  void Pause(unsigned milliseconds) override { out_ << "<<Pause " << milliseconds << ">>\n"; }

 private:
  std::ostream& out_;
};

class LoggedAnswerRecord : public AnswerRecord {
 public:
  explicit LoggedAnswerRecord(std::ostream& out) : out_(out), real_(answers_file.string()) {}
  void ClearLeftOverFile() override {
    real_.ClearLeftOverFile();
    out_ << "<<ClearLeftOverFile>>\n";
  }
  std::int32_t RecordAnswers(const Answers& answers) override {
    const std::int32_t code = real_.RecordAnswers(answers);
    std::ifstream in(answers_file, std::ios::binary);
    stored.assign(std::istreambuf_iterator<char>(in), {});
    out_ << "<<RecordAnswers " << code << ">>\n";
    return code;
  }
  void DeleteAnswersFile() override {
    real_.DeleteAnswersFile();
    out_ << "<<DeleteAnswersFile>>\n";
  }
  void Release() override {
    real_.Release();
    out_ << "<<Release>>\n";
  }
  std::string stored;

 private:
  std::ostream& out_;
  FileAnswerRecord real_;
};

std::string WithCode(std::string transcript, const std::string& code) {
  for (std::size_t at = 0; (at = transcript.find(kGoldenCode, at)) != std::string::npos;) {
    transcript.replace(at, sizeof kGoldenCode - 1, code);
    at += code.size();
  }
  return transcript;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::ifstream golden(UMFRAGE_TESTDATA_DIR "/transcript-31254.txt", std::ios::binary);
  golden_transcript.assign(std::istreambuf_iterator<char>(golden), {});
  if (golden_transcript.empty()) std::abort();
  char folder[] = "/tmp/umfrage-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  answers_file = std::filesystem::path(folder) / "Umfrage.txt";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  FakeConsole console(out);
  LoggedAnswerRecord record(out);
  if (RunSurvey(in, out, console, record) != 0) std::abort();
  if (record.stored.size() != 5) std::abort();
  const std::string code = std::to_string(ParticipantCode(AnswersNumberFromBytes(record.stored)));
  if (out.str() != WithCode(golden_transcript, code)) std::abort();
  if (std::filesystem::exists(answers_file)) std::abort();
  return 0;
}
