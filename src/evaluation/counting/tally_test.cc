#include "evaluation/counting/tally.h"

#include <gtest/gtest.h>

#include "core/participant_code.h"

namespace {

DecodedCode Decoded(std::int32_t answers_number) {
  DecodedCode decoded{};
  EXPECT_TRUE(DecodeInto(ParticipantCode(answers_number), decoded)) << answers_number;
  return decoded;
}

// Codes without five answers hold no answers to filter by (their answers read as option
// 1), so no filter keeps them, not even one for option 1; without a filter every code counts.
TEST(Tally, KeepsOnlyCodesWithFiveAnswersInTheSubgroup) {
  AnswerFilter first_is_one;
  ASSERT_TRUE(ParseAnswerFilter("1=1", first_is_one));
  AnswerFilter second_is_three_or_four;
  ASSERT_TRUE(ParseAnswerFilter("2=3,4", second_is_three_or_four));
  DecodedCode no_number{};
  ASSERT_TRUE(DecodeInto(-47109185, no_number));
  const struct {
    const char* what;
    DecodedCode decoded;
    bool kept_without_filter, kept_by_first_is_one, kept_by_both;
  } cases[] = {
      {"five answers, 1 and 3", Decoded(13254), true, true, true},
      {"five answers, 1 and 2", Decoded(12254), true, true, false},
      {"five answers, 2 and 3", Decoded(23254), true, false, false},
      {"first answer invalid", Decoded(63254), true, false, false},
      {"short answers number", Decoded(1234), true, false, false},
      {"negative answers number", Decoded(-1234), true, false, false},
      {"no number read", no_number, true, false, false},
  };
  const Tally unfiltered;
  const Tally by_first({}, {first_is_one});
  const Tally by_both({}, {first_is_one, second_is_three_or_four});
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(unfiltered.Keeps(row.decoded), row.kept_without_filter);
    EXPECT_EQ(by_first.Keeps(row.decoded), row.kept_by_first_is_one);
    EXPECT_EQ(by_both.Keeps(row.decoded), row.kept_by_both);
  }
}

// Codes, the undecodable ones among them, count to the latest input, kept or left out;
// only codes with five answers reach the answers and the cross-tables.
TEST(Tally, CountsCodesToTheirInputs) {
  Tally tally({{0, 1}});
  tally.StartInput("a.txt");
  tally.Add(Decoded(13254));
  tally.Add(Decoded(1234));
  tally.LeaveOut();
  tally.StartInput("b.txt");
  tally.Add(Decoded(13254));
  tally.AddRejectedLine({"b.txt", 4, "kein Code"});
  ASSERT_EQ(tally.inputs().size(), 2u);
  EXPECT_EQ(tally.inputs()[0].codes, 3u);
  EXPECT_EQ(tally.inputs()[1].codes, 1u);
  EXPECT_EQ(tally.inputs()[1].rejected_lines, 1u);
  EXPECT_EQ(tally.codes(), 3u);
  EXPECT_EQ(tally.undecodable(), 1u);
  EXPECT_EQ(tally.decoded(), 2u);
  EXPECT_EQ(tally.left_out(), 1u);
  EXPECT_EQ(tally.count(0, Answer::kOption1), 2u);
  EXPECT_EQ(tally.crosstabs()[0].counts()[0][2], 2u);
}

}  // namespace
