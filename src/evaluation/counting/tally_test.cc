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

// The ten tables of every pair, counted in the one pass, are the tables counted one by one,
// in kAllPairs' order; an answer that is no option (6 is invalid) adds to no table of its
// question.
TEST(Tally, CountsEveryPairOnceWhenAsked) {
  const std::int32_t answers[] = {13254, 13254, 21345, 55555, 12345, 63254,
                                  1234,  31254, 42000, 12390, 99999, 54321};
  Tally tally({{4, 0}}, {}, true);
  std::vector<CrossTable> one_by_one(kAllPairs.begin(), kAllPairs.end());
  for (std::int32_t number : answers) {
    const DecodedCode decoded = Decoded(number);
    tally.Add(decoded);
    if (decoded.status != CodeStatus::kFiveAnswers) continue;
    for (CrossTable& table : one_by_one) table.Add(decoded);
  }
  const std::vector<CrossTable> tables = tally.PairTables();
  ASSERT_EQ(tables.size(), 10u);
  for (std::size_t i = 0; i < one_by_one.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tables[i].pair().rows, one_by_one[i].pair().rows);
    EXPECT_EQ(tables[i].pair().columns, one_by_one[i].pair().columns);
    EXPECT_EQ(tables[i].counts(), one_by_one[i].counts());
    EXPECT_LT(tables[i].pair().rows, tables[i].pair().columns);
  }
  // Of the eleven codes with five answers, 63254 and 99999 answered question 1 with no
  // option: nine count (42000 and 12390 only in the pairs of questions 1 and 2).
  std::uint64_t first_pair = 0;
  for (const auto& row : tables[0].counts()) {
    for (std::uint64_t count : row) first_pair += count;
  }
  EXPECT_EQ(first_pair, 9u);
  EXPECT_EQ(tally.crosstabs()[0].counts()[4][0], 1u);  // 55555: question 5 as rows
  EXPECT_TRUE(Tally().PairTables().empty());
}

// Groups take their names in input order; an input beyond the names has none.
TEST(Tally, NamesGroupsInInputOrder) {
  Tally tally;
  tally.CompareGroups({{"9a", "9a"}, {"9b", "9b"}});
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
    tally.StartInput(name);
    tally.Add(Decoded(13254));
  }
  ASSERT_EQ(tally.inputs().size(), 3u);
  EXPECT_EQ(tally.inputs()[0].group, "9a");
  EXPECT_EQ(tally.inputs()[1].group_given, "9b");
  EXPECT_EQ(tally.inputs()[2].group, "");
  EXPECT_EQ(tally.inputs()[2].options[0][0], 1u);  // 13254: question 1 option 1
  EXPECT_EQ(tally.inputs()[1].options[1][2], 1u);  // question 2 option 3
  EXPECT_TRUE(tally.compares_groups());
  EXPECT_EQ(Tally().inputs().size(), 0u);
}

}  // namespace
