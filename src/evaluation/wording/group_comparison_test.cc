#include "evaluation/wording/group_comparison.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/counting/holm.h"

namespace {

// The option (1 to 5) that code i of group g gave to question q: a fixed pattern, with
// group 1 choosing option 4 of question 2 more often and group 0 option 2 of question 4.
int OptionOf(int g, int i, int q) {
  int option = (i * (q + 3) + g * q * q + (i / 7) * (g + 1)) % 5 + 1;
  if (g == 1 && q == 1 && i % 3 == 0) option = 4;
  if (g == 0 && q == 3 && i % 4 == 0) option = 2;
  return option;
}

// Groups of these sizes, named "g0", "g1", ...
Tally GroupsOf(const std::vector<int>& sizes) {
  std::vector<std::pair<std::string, std::string>> names;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    names.emplace_back("g" + std::to_string(g), "g" + std::to_string(g));
  }
  Tally tally;
  tally.CompareGroups(names);
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    tally.StartInput(names[g].first + ".txt");
    for (int i = 0; i < sizes[g]; ++i) {
      DecodedCode decoded{};
      decoded.status = CodeStatus::kFiveAnswers;
      for (int q = 0; q < kQuestionCount; ++q) {
        decoded.answers[q] = static_cast<Answer>(OptionOf(static_cast<int>(g), i, q) - 1);
      }
      tally.Add(decoded);
    }
  }
  return tally;
}

const std::vector<std::string> kNames = {"g0", "g1", "g2", "g3"};

// Two groups of 200 and 80 codes: enough for the chi-square distribution. R 4.2.2 on the
// same groups x options tables: chisq.test(m, correct = FALSE) and p.adjust(p, "holm").
TEST(CompareGroups, AgreesWithROnTwoGroups) {
  const std::vector<GroupComparison> comparisons = CompareGroups(GroupsOf({200, 80}));
  const double statistic[] = {0.18929027113237637, 17.941400491400493, 3.0099496322353696,
                              12.734220721766043, 7.6654907171777333};
  const double p[] = {0.9957939683018171, 0.0012670683548797893, 0.55616173592697404,
                      0.012650167625647728, 0.10462940428154657};
  const double holm[] = {1, 0.0063353417743989464, 1, 0.050600670502590914, 0.31388821284463975};
  const double v[] = {0.02600070542534625, 0.253133226437049, 0.10368133928111808,
                      0.21325890302773531, 0.16545921721484436};
  ASSERT_EQ(comparisons.size(), 5u);
  for (int q = 0; q < kQuestionCount; ++q) {
    SCOPED_TRACE(q);
    const GroupComparison& comparison = comparisons[q];
    ASSERT_TRUE(comparison.test.tested);
    EXPECT_EQ(comparison.source, PValueSource::kChiSquare);
    EXPECT_NEAR(comparison.test.statistic, statistic[q], statistic[q] * 1e-12);
    EXPECT_EQ(comparison.test.degrees_of_freedom, 4);
    EXPECT_NEAR(comparison.p_value, p[q], p[q] * 1e-9);
    EXPECT_NEAR(comparison.adjusted_p_value, holm[q], holm[q] * 1e-9);
    EXPECT_NEAR(comparison.test.cramers_v, v[q], v[q] * 1e-12);
    EXPECT_EQ(comparison.tests, 5);
    EXPECT_EQ(comparison.shown_different, holm[q] < 0.05);
  }
  // Question 4's own p is below 0.05, its adjusted one not.
  EXPECT_EQ(GroupVerdict(comparisons[3], kNames, Charset::kUtf8),
            "Dass die Gruppen auf Frage 4 verschieden antworten, ist nicht nachgewiesen "
            "(p = 0,0127, bereinigt für 5 Tests nach Holm: p = 0,0506, nicht unter 0,05).");
  EXPECT_EQ(GroupVerdict(comparisons[1], kNames, Charset::kUtf8),
            "Die Gruppen antworten auf Frage 2 verschieden (p = 0,0013, bereinigt für 5 Tests "
            "nach Holm: p = 0,0063, unter 0,05); am deutlichsten: g1 wählt \"Tuerkei\" öfter "
            "als erwartet.");
  EXPECT_EQ(GroupsSentence(comparisons, Charset::kAscii),
            "Die Gruppen antworten auf 1 der 5 Fragen nachweislich verschieden: Frage 2.");
}

// Groups of very different sizes, one of a single code and one without any: the empty one
// is named and left out; with a third of the expected counts below 5 the p-value comes
// from random tables, near R's chisq.test(simulate.p.value = TRUE, B = 100000).
TEST(CompareGroups, SmallAndEmptyGroupsTestedByMonteCarlo) {
  const std::vector<GroupComparison> comparisons = CompareGroups(GroupsOf({200, 80, 1, 0}));
  const double statistic[] = {4.0484039968652032, 22.688810255060258, 7.2371721986817326,
                              17.757637176768785, 10.478679206133009};
  const double simulated[] = {0.99932, 0.00077, 0.52505, 0.00961, 0.18269};
  for (int q = 0; q < kQuestionCount; ++q) {
    SCOPED_TRACE(q);
    const GroupComparison& comparison = comparisons[q];
    EXPECT_EQ(comparison.groups, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(comparison.empty_groups, (std::vector<std::size_t>{3}));
    EXPECT_EQ(comparison.source, PValueSource::kMonteCarlo);
    EXPECT_NEAR(comparison.test.statistic, statistic[q], statistic[q] * 1e-12);
    EXPECT_EQ(comparison.test.degrees_of_freedom, 8);
    EXPECT_NEAR(comparison.p_value, simulated[q], 0.012);
    EXPECT_EQ(EmptyGroupsText(comparison, kNames),
              "Ohne Codes und daher nicht im Test: die Gruppe g3.");
  }
  std::vector<double> p;
  p.reserve(comparisons.size());
  for (const GroupComparison& comparison : comparisons) p.push_back(comparison.p_value);
  const std::vector<double> holm = HolmAdjusted(p);
  for (int q = 0; q < kQuestionCount; ++q) EXPECT_EQ(comparisons[q].adjusted_p_value, holm[q]);
  EXPECT_NE(GroupVerdict(comparisons[1], kNames, Charset::kAscii)
                .find("p = 0,0007 aus 10.000 Zufallstabellen, bereinigt fuer 5 Tests nach Holm: p "
                      "= 0,0035"),
            std::string::npos)
      << GroupVerdict(comparisons[1], kNames, Charset::kAscii);
}

// Two groups without codes between two with: both named, the others compared.
TEST(CompareGroups, NamesEveryEmptyGroup) {
  const std::vector<GroupComparison> comparisons = CompareGroups(GroupsOf({30, 0, 0, 20}));
  EXPECT_EQ(comparisons[0].groups, (std::vector<std::size_t>{0, 3}));
  EXPECT_TRUE(comparisons[0].test.tested);
  EXPECT_EQ(EmptyGroupsText(comparisons[0], kNames),
            "Ohne Codes und daher nicht im Test: die Gruppen g1 und g2.");
}

// One group with codes is no comparison: nothing is tested, and it says so.
TEST(CompareGroups, OneGroupWithCodesIsNoTest) {
  const std::vector<GroupComparison> comparisons = CompareGroups(GroupsOf({30, 0}));
  for (const GroupComparison& comparison : comparisons) {
    EXPECT_FALSE(comparison.test.tested);
    EXPECT_FALSE(comparison.shown_different);
  }
  EXPECT_EQ(GroupVerdict(comparisons[0], kNames, Charset::kAscii),
            "Frage 1: kein Test (weniger als zwei Gruppen oder Antworten mit Codes).");
  EXPECT_EQ(GroupsSentence(comparisons, Charset::kAscii),
            "Keine der 5 Fragen laesst sich ueber die Gruppen testen.");
}

}  // namespace
