#include "evaluation/report/full_answer_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <sstream>
#include <string>

namespace {

constexpr int kFullAnswerSets = 3125;

DecodedCode WithAnswers(const std::array<Answer, kQuestionCount>& answers) {
  return {147238409, 31254, CodeStatus::kFiveAnswers, answers};
}

// A slot of its own for each set of five options; none where an answer is no option or the
// code holds no five answers.
TEST(FullAnswerLines, ASlotForEachSetOfOptions) {
  std::set<int> slots;
  for (int set = 0; set < kFullAnswerSets; ++set) {
    std::array<Answer, kQuestionCount> answers{};
    for (int question = 0, rest = set; question < kQuestionCount; ++question, rest /= 5) {
      answers[question] = static_cast<Answer>(rest % 5);
    }
    const int slot = FullAnswerLines::SlotOf(WithAnswers(answers));
    EXPECT_GE(slot, 0) << set;
    EXPECT_LT(slot, kFullAnswerSets) << set;
    slots.insert(slot);
  }
  EXPECT_EQ(slots.size(), static_cast<std::size_t>(kFullAnswerSets));
  for (const Answer no_option : {Answer::kUnanswered, Answer::kInvalid}) {
    for (int question = 0; question < kQuestionCount; ++question) {
      std::array<Answer, kQuestionCount> answers{};
      answers.fill(Answer::kOption5);
      answers[question] = no_option;
      EXPECT_EQ(FullAnswerLines::SlotOf(WithAnswers(answers)), -1) << question;
    }
  }
  for (const CodeStatus status : {CodeStatus::kNoNumberRead, CodeStatus::kUndecodable}) {
    DecodedCode decoded = WithAnswers({});
    decoded.status = status;
    EXPECT_EQ(FullAnswerLines::SlotOf(decoded), -1);
  }
}

// A line kept is its slot's alone; one longer than the room is not kept.
TEST(FullAnswerLines, KeepsEachSlotsLine) {
  FullAnswerLines lines;
  EXPECT_EQ(lines.Line(0), "");
  EXPECT_EQ(lines.Line(kFullAnswerSets - 1), "");
  const std::string row = "147238409,31254,3,1,2,5,4,ok\r\n";
  const std::string longest(FullAnswerLines::kLineRoom, 'x');
  lines.Keep(7, row);
  lines.Keep(kFullAnswerSets - 1, longest);
  lines.Keep(0, longest + 'y');  // made anew each time, then
  EXPECT_EQ(lines.Line(7), row);
  EXPECT_EQ(lines.Line(kFullAnswerSets - 1), longest);
  EXPECT_EQ(lines.Line(0), "");
  EXPECT_EQ(lines.Line(6), "");
  EXPECT_EQ(lines.Line(8), "");
}

// The line of a set of options is made once and then written as kept; a code with an
// answer that is no option gets its line made each time. All go out in order.
TEST(FullAnswerLines, WritesTheKeptLineOfEachSetOfOptions) {
  std::array<Answer, kQuestionCount> first{};
  first.fill(Answer::kOption1);  // slot 0
  std::array<Answer, kQuestionCount> last{};
  last.fill(Answer::kOption5);
  std::array<Answer, kQuestionCount> unanswered = last;
  unanswered[2] = Answer::kUnanswered;
  const DecodedCode codes[] = {WithAnswers(first),      WithAnswers(first), WithAnswers(unanswered),
                               WithAnswers(unanswered), WithAnswers(last),  WithAnswers(last),
                               WithAnswers(first)};
  std::ostringstream text;
  int made = 0;
  {
    OutputBuffer out(text);
    FullAnswerLines lines;
    for (const DecodedCode& code : codes) {
      lines.WriteLine(out, code, kNumberRoom + 1,
                      [&](char* at) { return WriteText(WriteNumber(at, ++made), "\n"); });
    }
  }
  EXPECT_EQ(made, 4);
  EXPECT_EQ(text.str(), "1\n1\n2\n3\n4\n4\n1\n");
}

}  // namespace
