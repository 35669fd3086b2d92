/*
 * Checks the pair overview from p-values to finished sentences, with reference values from R for
 * ten fixed tables. TenSummaries runs the tables through Summarize and AdjustForTests, and the
 * first tests compare its numbers, order and wording. Later ones cover pairs without a test and
 * tallies without codes. The last builds tallies from decoded codes and checks how many tests the
 * adjustment counts, depending on which tables and whether the overview were asked for.
 */
#include "evaluation/wording/pair_overview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/participant_code.h"
#include "evaluation/counting/holm.h"
#include "testing/cross_table_of.h"

namespace {

// Ten tables of 500 to 1,000 codes, enough for the chi-square distribution: five planted
// dependences of different strength, one table with an empty row (4), one with an empty
// column (6), and two alike (3 and 7), so that their p-values tie.
const CountMatrix kTenTables[kPairCount] = {{{{88, 23, 27, 11, 30},
                                              {54, 47, 51, 17, 53},
                                              {50, 40, 49, 17, 53},
                                              {26, 23, 23, 9, 28},
                                              {38, 27, 35, 6, 34}}},
                                            {{{8, 15, 27, 39, 17},
                                              {13, 59, 24, 43, 25},
                                              {16, 12, 28, 40, 23},
                                              {5, 6, 13, 20, 10},
                                              {11, 15, 21, 24, 11}}},
                                            {{{55, 12, 21, 13, 33},
                                              {33, 37, 21, 9, 28},
                                              {17, 5, 37, 7, 16},
                                              {15, 0, 10, 33, 15},
                                              {37, 20, 33, 15, 61}}},
                                            {{{46, 44, 19, 43, 38},
                                              {43, 46, 14, 48, 47},
                                              {36, 44, 18, 44, 44},
                                              {52, 52, 14, 59, 52},
                                              {43, 41, 15, 46, 73}}},
                                            {{{35, 27, 16, 23, 14},
                                              {0, 0, 0, 0, 0},
                                              {46, 35, 23, 32, 18},
                                              {38, 26, 20, 21, 23},
                                              {49, 38, 28, 38, 23}}},
                                            {{{98, 24, 28, 46, 21},
                                              {33, 15, 21, 38, 20},
                                              {24, 12, 16, 26, 13},
                                              {16, 10, 6, 19, 6},
                                              {16, 1, 9, 18, 8}}},
                                            {{{23, 14, 49, 27, 0},
                                              {24, 21, 52, 41, 0},
                                              {19, 14, 34, 21, 0},
                                              {31, 16, 52, 36, 0},
                                              {13, 13, 35, 26, 0}}},
                                            {{{46, 44, 19, 43, 38},
                                              {43, 46, 14, 48, 47},
                                              {36, 44, 18, 44, 44},
                                              {52, 52, 14, 59, 52},
                                              {43, 41, 15, 46, 73}}},
                                            {{{2, 16, 13, 16, 16},
                                              {18, 29, 35, 44, 42},
                                              {6, 16, 15, 17, 15},
                                              {19, 41, 110, 49, 59},
                                              {10, 16, 21, 27, 29}}},
                                            {{{50, 21, 58, 19, 45},
                                              {50, 19, 45, 16, 38},
                                              {17, 8, 59, 10, 9},
                                              {31, 9, 41, 13, 25},
                                              {54, 22, 57, 19, 45}}}};

// R 4.2.2: chisq.test(m, correct = FALSE)$p.value over the rows and columns with a count,
// and p.adjust(p, method = "holm") over the ten.
const double kRPValues[kPairCount] = {
    0.00016617550940140982, 0.0002042583168733763, 3.238414227515427e-25, 0.42956179235855269,
    0.9784183043180209,     0.021773061757158662,  0.94478742139963756,   0.42956179235855269,
    0.0025822754610387339,  0.0021845827941685196};
const double kRHolm[kPairCount] = {0.0014955795846126885,
                                   0.0016340665349870104,
                                   3.2384142275154269e-24,
                                   1,
                                   1,
                                   0.10886530878579331,
                                   1,
                                   1,
                                   0.015493652766232404,
                                   0.015292079559179637};

// Table i belongs to kAllPairs[i], and the summaries keep that order, so the tests can index them
// like the reference arrays. The adjustment runs once, after the last table is in, because its
// factors depend on all p-values.
std::vector<CrossTableSummary> TenSummaries() {
  std::vector<CrossTableSummary> summaries;
  summaries.reserve(kPairCount);
  for (int i = 0; i < kPairCount; ++i)
    summaries.push_back(Summarize(TableOf(kAllPairs[i], kTenTables[i])));
  AdjustForTests(summaries);
  return summaries;
}

// The tables must be large enough for the chi-square distribution, as R's values come from it; the
// check of `source` guards this.
TEST(PairOverview, PValuesAndHolmAgreeWithR) {
  const std::vector<CrossTableSummary> summaries = TenSummaries();
  for (int i = 0; i < kPairCount; ++i) {
    SCOPED_TRACE(i);
    const CrossTableSummary& summary = summaries[i];
    // Stops here if there was no test, since the numbers compared below would then be mere
    // defaults.
    ASSERT_TRUE(summary.test.tested);
    EXPECT_EQ(summary.source, PValueSource::kChiSquare);
    // The tolerance is relative, because the p-values run from 3e-25 to 0.98. A fixed one would
    // accept any tiny value for the smallest.
    EXPECT_NEAR(summary.p_value, kRPValues[i], kRPValues[i] * 1e-9);
    EXPECT_NEAR(summary.adjusted_p_value, kRHolm[i], kRHolm[i] * 1e-9);
    EXPECT_EQ(summary.tests, 10);
    // Derived from R's value, so the flag is checked independently of the adjusted p-value
    // computed here.
    EXPECT_EQ(summary.shown_dependent, kRHolm[i] < 0.05);
  }
  // Its own p-value is below 0.05, the adjusted one is not: no longer called dependent.
  EXPECT_LT(summaries[5].p_value, 0.05);
  // The case that sets the two p-values apart: 0.0218 alone would pass 0.05, but times 5 it is
  // 0.1089.
  EXPECT_FALSE(summaries[5].shown_dependent);
  EXPECT_NE(
      Verdict(summaries[5], Charset::kUtf8)
          .find("(p = 0,0218, bereinigt für 10 Tests nach Holm: p = 0,1089, nicht unter 0,05)"),
      std::string::npos)
      << Verdict(summaries[5], Charset::kUtf8);
  // The counterpart: 0.000166 times 9 is 0.0015, still below 0.05, so the wording changes to
  // "unter".
  EXPECT_NE(Verdict(summaries[0], Charset::kUtf8)
                .find("(p = 0,0002, bereinigt für 10 Tests nach Holm: p = 0,0015, unter 0,05)"),
            std::string::npos)
      << Verdict(summaries[0], Charset::kUtf8);
}

// By adjusted p-value, then by its own; the tie (3 and 7) in the given order.
TEST(PairOverview, OrdersByAdjustedPValueAndSaysWhichDepend) {
  // Five pairs come out as dependent; the other five fill the end of the order without appearing
  // in the sentence.
  const std::vector<CrossTableSummary> summaries = TenSummaries();
  // The first six differ in their adjusted values, from 3.2e-24 for table 2 to 0.1089 for table 5.
  // The last four all have an adjusted 1 and follow their own p-values: 0.4296 for 3 and 7, 0.9448
  // for 6 and 0.9784 for 4.
  EXPECT_EQ(OverviewOrder(summaries), (std::vector<std::size_t>{2, 0, 1, 9, 8, 5, 3, 7, 6, 4}));
  // The strengths do not set the order: they are only named beside each pair, while the adjusted
  // p-values decide its place.
  EXPECT_EQ(OverviewSentence(summaries, Charset::kUtf8),
            "Von den 10 Fragenpaaren hängen 5 nachweislich zusammen: Frage 1 und Frage 4 "
            "(stark), Frage 1 und Frage 2 (schwach), Frage 1 und Frage 3 (schwach), Frage 4 und "
            "Frage 5 (schwach), Frage 3 und Frage 5 (schwach).");
}

// One dependence, none, and pairs without a test (a table of one row) said as such; an
// untested pair is no test and stands last.
TEST(PairOverview, SaysOneNoneAndUntested) {
  // Only the first row has counts, so there is nothing to compare it with and the pair gets no
  // test.
  CountMatrix one_row{};
  one_row[0] = {5, 6, 7, 8, 9};
  std::vector<CrossTableSummary> summaries;
  summaries.push_back(Summarize(TableOf(kAllPairs[0], one_row)));
  for (int i = 1; i < kPairCount; ++i) {
    // Pair 2 gets the table with the strong dependence. The other eight share table 3, whose own
    // p-value of 0.43 shows none, so exactly one pair can be named.
    summaries.push_back(Summarize(TableOf(kAllPairs[i], kTenTables[i == 2 ? 2 : 3])));
  }
  AdjustForTests(summaries);
  // Nine, not ten: the pair without a test does not raise the factor for the others.
  EXPECT_EQ(summaries[1].tests, 9);
  EXPECT_EQ(OverviewOrder(summaries).front(), 2u);
  // Pair 0 was given first, so its last place comes from the missing test and not from the input
  // order.
  EXPECT_EQ(OverviewOrder(summaries).back(), 0u);
  EXPECT_EQ(OverviewSentence(summaries, Charset::kAscii),
            "Von den 10 Fragenpaaren haengt 1 nachweislich zusammen: Frage 1 und Frage 4 "
            "(stark). 1 Paar hat keinen Test: weniger als zwei Zeilen oder Spalten mit "
            "Antworten.");
  // Nothing to test at all: no codes.
  std::vector<CrossTableSummary> empty;
  empty.reserve(std::size(kAllPairs));
  // Tables to which no code was added; each still has its pair, so the sentence counts ten.
  for (const QuestionPair pair : kAllPairs) empty.push_back(Summarize(CrossTable(pair)));
  AdjustForTests(empty);
  EXPECT_EQ(OverviewSentence(empty, Charset::kAscii),
            "Von den 10 Fragenpaaren haengt keines nachweislich zusammen. Keines laesst sich "
            "testen: weniger als zwei Zeilen oder Spalten mit Antworten.");
  // Takes out the one dependent pair. The others keep the values adjusted before, and the sentence
  // reads only those flags, so this gives "keines" together with one untested pair.
  summaries.erase(summaries.begin() + 2);
  EXPECT_EQ(OverviewSentence(summaries, Charset::kUtf8),
            "Von den 9 Fragenpaaren hängt keines nachweislich zusammen. 1 Paar hat keinen Test: "
            "weniger als zwei Zeilen oder Spalten mit Antworten.");
}

// Uses EXPECT_TRUE because the ASSERT macros of GoogleTest return without a value and so cannot
// stand in a function that returns one. A number that does not decode still fails the test and is
// printed.
DecodedCode Decoded(std::int32_t answers_number) {
  DecodedCode decoded{};
  EXPECT_TRUE(DecodeInto(ParticipantCode(answers_number), decoded)) << answers_number;
  return decoded;
}

// Without the overview, two pairs asked are two tests; one pair asked both ways round is
// one; with the overview every table asked takes its pair's test of the ten.
TEST(SummarizeCrossTables, AdjustsOverTheTestsOfTheReport) {
  // Fifteen numbers, added three times by `fill`, make 45 codes. Every tally below gets the same
  // ones, so differences in the results come from the tables asked for.
  const std::int32_t answers[] = {11111, 22222, 33333, 12312, 21321, 11223, 32113, 23132,
                                  13321, 31212, 22113, 12231, 33211, 21133, 11332};
  const auto fill = [&](Tally& tally) {
    for (int round = 0; round < 3; ++round) {
      for (std::int32_t number : answers) tally.Add(Decoded(number));
    }
  };
  // Questions count from 0 here: {2, 0} are questions 3 and 1.
  Tally two({{0, 1}, {2, 0}});
  fill(two);
  const CrossTableSummaries asked_two = SummarizeCrossTables(two);
  // No overview was asked for, so the two tables asked are all the tests there are.
  EXPECT_TRUE(asked_two.pairs.empty());
  ASSERT_EQ(asked_two.asked.size(), 2u);
  // The expected values come from the same Holm function over the same two p-values, which is why
  // they can be compared exactly.
  const std::vector<double> holm =
      HolmAdjusted({asked_two.asked[0].p_value, asked_two.asked[1].p_value});
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(asked_two.asked[i].tests, 2);
    EXPECT_EQ(asked_two.asked[i].adjusted_p_value, holm[i]);
  }
  EXPECT_NE(AdjustedPValueText(asked_two.asked[0]).find("bereinigt für 2 Tests nach Holm"),
            std::string::npos);

  // The same two questions with rows and columns exchanged: two tables to show, but one
  // hypothesis, which must not be counted twice.
  Tally both_ways({{0, 1}, {1, 0}});
  fill(both_ways);
  const CrossTableSummaries asked_both_ways = SummarizeCrossTables(both_ways);
  for (const CrossTableSummary& summary : asked_both_ways.asked) {
    EXPECT_EQ(summary.tests, 1);
    EXPECT_EQ(summary.adjusted_p_value, summary.p_value);
    // Exact equality on purpose: both ways round must report the same number, not one that differs
    // in its last bits through another order of summing.
    EXPECT_EQ(summary.p_value, asked_both_ways.asked[0].p_value);
    // With a single test there is nothing to adjust, so no text about it may appear.
    EXPECT_EQ(AdjustedPValueText(summary), "");
  }

  // The last argument turns the overview on: all ten pairs are summarized although just one table
  // is asked for.
  Tally overview({{2, 0}}, {}, true);
  fill(overview);
  const CrossTableSummaries with_overview = SummarizeCrossTables(overview);
  ASSERT_EQ(with_overview.pairs.size(), 10u);
  ASSERT_EQ(with_overview.asked.size(), 1u);
  // The table asked for is {2, 0}, the same two questions the other way round, so it has to be
  // matched by its questions.
  const CrossTableSummary& one_three = with_overview.pairs[1];  // kAllPairs[1] is 1,3
  // From here on, each value of the table asked for must equal that of its pair, so a reader never
  // meets two p-values for the same two questions.
  EXPECT_EQ(with_overview.asked[0].p_value, one_three.p_value);
  EXPECT_EQ(with_overview.asked[0].adjusted_p_value, one_three.adjusted_p_value);
  EXPECT_EQ(with_overview.asked[0].tests, one_three.tests);
  EXPECT_EQ(with_overview.asked[0].source, one_three.source);
  EXPECT_NE(one_three.source, PValueSource::kChiSquare);  // 45 codes: too few
  EXPECT_EQ(with_overview.asked[0].exact_tables, one_three.exact_tables);
  // Makes the comparison of `tests` above meaningful: adjusted alone, the one table asked for
  // would count as a single test.
  EXPECT_GT(one_three.tests, 1);
}

}  // namespace
