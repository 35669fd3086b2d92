/*
 * Plays the whole questionnaire in-process on given typing and compares what came out: exit
 * status, transcript, the bytes read back from the answers file, the typing left over and whether
 * the file is gone. Each run goes through the fixture's one path in a temporary directory.
 * Expected transcripts are derived from the golden one by swapping in another participant code, so
 * a case names just the number behind its code. Fixed cases cover the edges of reading, and
 * repeatable random bytes cover the rest.
 */
#include "questionnaire/survey.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <locale>
#include <random>
#include <string>
#include <vector>

#include "core/participant_code.h"
#include "testing/survey_run.h"
#include "testing/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class SurveyTest : public testing::Test {
 protected:
  SurveyRun Run(const std::string& input) { return RunSurveyRecorded(input, path_); }

  TempDir dir_;
  // Initialised from dir_, so it has to stay declared after it.
  fs::path path_ = dir_.path() / "Umfrage.txt";
};

TEST_F(SurveyTest, GoldenTranscriptOfOneRun) {
  const SurveyRun result = Run(GoldenInput());
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.transcript, GoldenTranscript());
  EXPECT_EQ(result.file_content, "31254");
  EXPECT_FALSE(result.file_left);
  // The file goes before the exit wait reads anything; the wait then takes the rest.
  ASSERT_EQ(result.events.size(), 10u);
  // The ten events are the left-over file, the pause, its clear, five clears after answers, the
  // recording and the deletion, so index 9 is the last.
  EXPECT_EQ(result.events[9].what, "DeleteAnswersFile");
  // Five answers and four skipped white space characters make 9; whatever follows the fifth answer
  // still waits for the two exit reads.
  EXPECT_EQ(result.events[9].input_consumed, 9);
  EXPECT_EQ(result.unread_input, "");
}

// A locale in which the byte A0 (a no-break space in Latin-1) is white space and numbers
// are grouped in thousands, as a program embedding the questionnaire might set globally.
class SpaceA0 : public std::ctype<char> {
 public:
  // The base class keeps this pointer and does not free it, so the table has to outlive the facet;
  // a static local does.
  SpaceA0() : std::ctype<char>(Table()) {}

 private:
  static const mask* Table() {
    static std::vector<mask> table = [] {
      std::vector<mask> built(classic_table(), classic_table() + table_size);
      built[0xA0] |= space;
      return built;
    }();
    return table.data();
  }
};

// "\3" groups digits by three from the right, so 147238409 would print as 147.238.409.
class GroupedThousands : public std::numpunct<char> {
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// The answers are read and the code written as in the classic locale, whatever the
// streams would carry: A0 is an answer, and the code has no dots.
TEST_F(SurveyTest, ClassicLocaleWhateverTheGlobalOne) {
  const std::string typed = "\xA0" + GoldenInput();
  const SurveyRun classic = Run(typed);
  // A0 is the first answer, so 3 1 2 5 fill the other four and the golden 4 is left to the exit
  // wait. The literal is split because a hex escape would also swallow the digits after it.
  EXPECT_EQ(classic.file_content,
            "\xA0"
            "3125");
  // Streams take the global locale when constructed, so it is set before the run and restored
  // before the checks. The locale owns both facets and deletes them.
  const std::locale before = std::locale::global(
      std::locale(std::locale(std::locale::classic(), new SpaceA0), new GroupedThousands));
  const SurveyRun local = Run(typed);
  std::locale::global(before);
  EXPECT_EQ(local.transcript, classic.transcript);
  EXPECT_EQ(local.file_content, classic.file_content);
}

struct InputCase {
  const char* name;
  std::string input;
  std::string file_content;
  // The number the stored bytes begin with: 12a45 gives 12, and bytes that begin with none give
  // kNoAnswersNumber.
  std::int32_t answers_number;
  std::string unread_input;  // what the exit wait left
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class SurveyInputTest : public SurveyTest, public testing::WithParamInterface<InputCase> {};

TEST_P(SurveyInputTest, AnswersFileCodeAndExitWait) {
  const InputCase& c = GetParam();
  const SurveyRun result = Run(c.input);
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.file_content, c.file_content);
  EXPECT_EQ(result.transcript, TranscriptWithCode(ParticipantCode(c.answers_number)));
  EXPECT_EQ(result.unread_input, c.unread_input);
  EXPECT_FALSE(result.file_left);
}

// In FiveXEndsTheExitWait the fifth answer is 5, the first exit read takes x and the second the
// line end, which leaves "later". In EndAfterFourthAnswer the fifth read skips blanks up to the
// end and fails, so the prefilled '0' stays.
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
      // This becomes part of the test's name, so the names must be unique and free of blanks.
      return std::string(param_info.param.name);
    });

// Whatever arrives, every screen is shown in order and nothing of the answers stays.
TEST_F(SurveyTest, HostileInputNeverBreaksTheRun) {
  // The length 7 is given because the string would otherwise stop at the first NUL.
  std::vector<std::string> inputs = {
      std::string("\0\0\0\0\0\n\n", 7), "\x80\xff\xfe\xe4\x81\n\n",
      std::string(1 << 20, '7') + "\n", std::string(1 << 20, ' ') + "12345\n",
      "\x1a\x1a\x1a\x1a\x1a",
  };
  // A fixed seed gives the same 200 inputs in every run, each 0 to 63 bytes long.
  std::mt19937 noise(20261222);
  for (int i = 0; i < 200; ++i) {
    std::string input(noise() % 64, '\0');
    for (char& c : input) c = static_cast<char>(noise());
    inputs.push_back(input);
  }
  for (const std::string& input : inputs) {
    const SurveyRun result = Run(input);
    SCOPED_TRACE(testing::PrintToString(input.substr(0, 64)));
    ASSERT_EQ(result.status, 0);
    ASSERT_EQ(result.file_content.size(), 5u);
    // The expected code comes from the bytes read back, so the test needs no rule of its own for
    // which noise bytes count as white space.
    ASSERT_EQ(result.transcript,
              TranscriptWithCode(ParticipantCode(AnswersNumberFromBytes(result.file_content))));
    ASSERT_FALSE(result.file_left);
  }
}

}  // namespace
