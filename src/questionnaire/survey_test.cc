#include "questionnaire/survey.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/participant_code.h"
#include "testing/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// What happened outside the two streams, with how far output and input had got by then.
struct Event {
  std::string what;
  std::size_t output_bytes;
  std::streamoff input_consumed;
};

struct EventLog {
  std::ostringstream* out;
  std::istringstream* in;
  std::vector<Event> events;

  void Add(std::string what) {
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

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real answer record on a temporary path, with each call logged and the answers
// file caught while it exists.
class SpyAnswerRecord : public AnswerRecord {
 public:
  SpyAnswerRecord(EventLog& log, fs::path path) : log_(log), path_(path), real_(path.string()) {}
  void ClearLeftOverFile() override {
    real_.ClearLeftOverFile();
    log_.Add("ClearLeftOverFile");
  }
  std::int32_t RecordAnswers(const Answers& answers) override {
    const std::int32_t code = real_.RecordAnswers(answers);
    file_content = ReadFile(path_);
    log_.Add("RecordAnswers " + std::to_string(code));
    return code;
  }
  void DeleteAnswersFile() override {
    real_.DeleteAnswersFile();
    log_.Add("DeleteAnswersFile");
  }
  void Release() override {
    real_.Release();
    log_.Add("Release");
  }
  std::string file_content;

 private:
  EventLog& log_;
  fs::path path_;
  FileAnswerRecord real_;
};

struct RunResult {
  int status;
  std::string transcript;  // standard output with the events interleaved as <<...>> lines
  std::string file_content;
  std::vector<Event> events;
  std::string unread_input;
  bool file_left;
};

class SurveyTest : public testing::Test {
 protected:
  RunResult Run(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    EventLog log{&out, &in, {}};
    FakeConsole console(log);
    SpyAnswerRecord record(log, path_);
    RunResult result;
    result.status = RunSurvey(in, out, console, record);
    const std::string output = out.str();
    std::size_t written = 0;
    for (const Event& event : log.events) {
      result.transcript += output.substr(written, event.output_bytes - written);
      result.transcript += "<<" + event.what + ">>\n";
      written = event.output_bytes;
    }
    result.transcript += output.substr(written);
    result.file_content = record.file_content;
    result.events = log.events;
    in.clear();
    result.unread_input = std::string(std::istreambuf_iterator<char>(in), {});
    result.file_left = fs::exists(path_);
    return result;
  }

  TempDir dir_;
  fs::path path_ = dir_.path() / "Umfrage.txt";
};

const char kGoldenCode[] = "147238409";  // answers 3 1 2 5 4

std::string GoldenTranscript() {
  return ReadFile(fs::path(UMFRAGE_TESTDATA_DIR) / "transcript-31254.txt");
}

// The golden transcript as a run that ends with `code` shows it.
std::string TranscriptWithCode(std::int32_t code) {
  std::string transcript = GoldenTranscript();
  const std::string shown = std::to_string(code);
  for (std::size_t at = 0; (at = transcript.find(kGoldenCode, at)) != std::string::npos;) {
    transcript.replace(at, sizeof kGoldenCode - 1, shown);
    at += shown.size();
  }
  return transcript;
}

TEST_F(SurveyTest, GoldenTranscriptOfOneRun) {
  const RunResult result = Run("3\n1\n2\n5\n4\n\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.transcript, GoldenTranscript());
  EXPECT_EQ(result.file_content, "31254");
  EXPECT_FALSE(result.file_left);
  // The file goes before the exit wait reads anything; the record is released after it.
  ASSERT_EQ(result.events.size(), 11u);
  EXPECT_EQ(result.events[9].what, "DeleteAnswersFile");
  EXPECT_EQ(result.events[9].input_consumed, 9);
  EXPECT_EQ(result.events[10].what, "Release");
  EXPECT_EQ(result.events[10].input_consumed, 11);
}

struct InputCase {
  const char* name;
  std::string input;
  std::string file_content;
  std::int32_t answers_number;
  std::string unread_input;  // what the exit wait left
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class SurveyInputTest : public SurveyTest, public testing::WithParamInterface<InputCase> {};

TEST_P(SurveyInputTest, AnswersFileCodeAndExitWait) {
  const InputCase& c = GetParam();
  const RunResult result = Run(c.input);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.file_content, c.file_content);
  EXPECT_EQ(result.transcript, TranscriptWithCode(ParticipantCode(c.answers_number)));
  EXPECT_EQ(result.unread_input, c.unread_input);
  EXPECT_FALSE(result.file_left);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, SurveyInputTest,
    testing::Values(
        InputCase{"SeparateLines", "1\n2\n3\n4\n5\n\nlater", "12345", 12345, "later"},
        InputCase{"AllOnOneLine", "12345\n\nlater", "12345", 12345, "later"},
        InputCase{"LeadingBlanksAndTabs", "   3\n\t1\n \r\v\f2\n5\n4\n\n", "31254", 31254, ""},
        InputCase{"EmptyLinesAnswerNothing", "\n\n\n2\n\n\n2\n2\n\n2\n2\n\n", "22222", 22222, ""},
        InputCase{"LettersAreAnswers", "a\nb\nc\nd\ne\n\n", "abcde", kNoAnswersNumber, ""},
        InputCase{"DigitsAfterLetterAreNotRead", "1\n2\na\n4\n5\n\n", "12a45", 12, ""},
        InputCase{"SignLeadsTheNumber", "-\n1\n2\n3\n4\n\n", "-1234", -1234, ""},
        InputCase{"PlusSign", "+\n5\n5\n5\n5\n\n", "+5555", 5555, ""},
        InputCase{"FiveXEndsTheExitWait", "1\n2\n3\n4\n5x\nlater", "12345", 12345, "later"},
        InputCase{"EndBeforeFirstAnswer", "", "00000", 0, ""},
        InputCase{"EndAfterFirstAnswer", "4", "40000", 40000, ""},
        InputCase{"EndAfterSecondAnswer", "4\n2\n", "42000", 42000, ""},
        InputCase{"EndAfterThirdAnswer", "4\n2\n1", "42100", 42100, ""},
        InputCase{"EndAfterFourthAnswer", "4\n2\n1\n3   \n\n", "42130", 42130, ""},
        InputCase{"EndAfterFifthAnswer", "4\n2\n1\n3\n5", "42135", 42135, ""},
        InputCase{"OnlyWhiteSpace", " \n\t\r\n", "00000", 0, ""}),
    [](const testing::TestParamInfo<InputCase>& param_info) {
      return std::string(param_info.param.name);
    });

// Whatever arrives, every screen is shown in order and nothing of the answers stays.
TEST_F(SurveyTest, HostileInputNeverBreaksTheRun) {
  std::vector<std::string> inputs = {
      std::string("\0\0\0\0\0\n\n", 7), "\x80\xff\xfe\xe4\x81\n\n",
      std::string(1 << 20, '7') + "\n", std::string(1 << 20, ' ') + "12345\n",
      "\x1a\x1a\x1a\x1a\x1a",
  };
  std::mt19937 noise(20261222);
  for (int i = 0; i < 200; ++i) {
    std::string input(noise() % 64, '\0');
    for (char& c : input) c = static_cast<char>(noise());
    inputs.push_back(input);
  }
  for (const std::string& input : inputs) {
    const RunResult result = Run(input);
    SCOPED_TRACE(testing::PrintToString(input.substr(0, 64)));
    ASSERT_EQ(result.status, 0);
    ASSERT_EQ(result.file_content.size(), 5u);
    ASSERT_EQ(result.transcript,
              TranscriptWithCode(ParticipantCode(AnswersNumberFromBytes(result.file_content))));
    ASSERT_FALSE(result.file_left);
  }
}

}  // namespace
