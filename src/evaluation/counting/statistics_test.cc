/*
 * Checks the chi-square tail, the margins and the independence test against separate sources:
 * published critical values, figures that can be worked out by hand, results from R, and a second
 * computation written out in the last test. The smaller tables sit inside a 5 x 5 matrix with the
 * other rows and columns at zero, so they also check that empty ones change neither the degrees of
 * freedom nor the expected counts. The last test goes from digits through DecodeInto and Tally to
 * a cross-table, and so covers the counting as well as the statistic.
 */
#include "evaluation/counting/statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/participant_code.h"
#include "evaluation/counting/tally.h"

namespace {

// Published critical values of the chi-square distribution (to three decimals).
TEST(ChiSquareUpperTail, MeetsTheCriticalValues) {
  // Rounding to three decimals puts x off by up to 0.0005. For 1 degree at 3.841 the density is
  // about 0.03, which moves the probability by some 1.5e-5, well inside the tolerance of 1e-4.
  const struct {
    int degrees_of_freedom;
    double at_five_percent;
    double at_one_percent;
  } table[] = {
      {1, 3.841, 6.635},   {2, 5.991, 9.210},   {3, 7.815, 11.345},   {4, 9.488, 13.277},
      {5, 11.070, 15.086}, {9, 16.919, 21.666}, {12, 21.026, 26.217}, {16, 26.296, 32.000},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.degrees_of_freedom);
    EXPECT_NEAR(ChiSquareUpperTail(row.at_five_percent, row.degrees_of_freedom), 0.05, 1e-4);
    EXPECT_NEAR(ChiSquareUpperTail(row.at_one_percent, row.degrees_of_freedom), 0.01, 3e-5);
  }
  EXPECT_EQ(ChiSquareUpperTail(0, 4), 1.0);
  EXPECT_NEAR(ChiSquareUpperTail(2, 2), std::exp(-1.0), 1e-15);  // exp(-x/2) for 2 degrees
  // The true value is near 1e-417, below the smallest double, so a result of 0 passes, while a NaN
  // or infinity would fail the comparison.
  EXPECT_LT(ChiSquareUpperTail(2000, 16), 1e-300);               // no overflow far out
}

// In a 2 x 2 table every adjusted residual is the square root of chi-square, signed.
TEST(TestIndependence, ResidualsOfATwoByTwoTable) {
  // Row totals 30 and 70, column totals 40 and 60: the expected counts are 12, 18, 28 and 42, each
  // 2 away from its cell.
  CountMatrix counts{};
  counts[0][1] = 10;
  counts[0][3] = 20;
  counts[2][1] = 30;
  counts[2][3] = 40;
  const IndependenceTest test = TestIndependence(counts);
  const double root = std::sqrt(test.statistic);
  // The short form for 2 x 2 tables, n (ad - bc)^2 over the product of the four totals: ad - bc is
  // 10 * 40 - 20 * 30 = -200, so the root is 0.891. The first residual agrees: -2 / sqrt(12 * 0.7
  // * 0.6) = -0.891.
  EXPECT_NEAR(root, std::sqrt(100.0 * 200 * 200 / (30.0 * 70 * 40 * 60)), 1e-12);
  EXPECT_NEAR(test.residuals[0][1], -root, 1e-12);  // 10 where 12 are expected
  EXPECT_NEAR(test.residuals[0][3], root, 1e-12);
  EXPECT_NEAR(test.residuals[2][1], root, 1e-12);
  EXPECT_NEAR(test.residuals[2][3], -root, 1e-12);
  EXPECT_EQ(test.residuals[1][1], 0.0);  // an empty row
}

TEST(TestIndependence, TextbookTable) {
  CountMatrix counts{};
  counts[0][1] = 10;
  counts[0][3] = 20;
  counts[2][1] = 30;
  counts[2][3] = 40;  // rows and columns 1, 3 and 5 stay empty: one degree of freedom
  const IndependenceTest test = TestIndependence(counts);
  ASSERT_TRUE(test.tested);
  // Summed by cell: 4/12 + 4/18 + 4/28 + 4/42.
  EXPECT_NEAR(test.statistic, 0.793651, 1e-6);
  EXPECT_EQ(test.degrees_of_freedom, 1);
  EXPECT_NEAR(test.p_value, 0.373, 1e-3);
  EXPECT_NEAR(test.cramers_v, std::sqrt(0.793651 / 100), 1e-6);
  EXPECT_EQ(test.low_expected_share, 0.0);
}

// With a single used row or column the expected counts equal the observed ones and the degrees of
// freedom are 0, which ChiSquareUpperTail does not take. The empty table has no total to divide by
// either.
TEST(TestIndependence, NothingToTestWithOneRowOrColumn) {
  CountMatrix one_row{};
  one_row[1][0] = 4;
  one_row[1][3] = 9;
  EXPECT_FALSE(TestIndependence(one_row).tested);
  CountMatrix one_column{};
  one_column[0][2] = 4;
  one_column[4][2] = 9;
  EXPECT_FALSE(TestIndependence(one_column).tested);
  EXPECT_FALSE(TestIndependence(CountMatrix{}).tested);
}

TEST(TestIndependence, ShareOfLowExpectedCounts) {
  CountMatrix counts{};
  counts[0][0] = 30;
  counts[0][1] = 3;
  counts[1][0] = 30;
  counts[1][1] = 3;  // expected 30, 3, 30, 3: half of them below 5
  // Two of the 4 cells in use; taken over all 25 cells the share would be 0.08.
  EXPECT_DOUBLE_EQ(TestIndependence(counts).low_expected_share, 0.5);
}

// A 3 x 3 table in rows and columns 1, 3 and 4, against R 4.2:
//   m <- matrix(c(12,5,3, 4,9,6, 2,3,11), 3, byrow = TRUE); t <- chisq.test(m)
//   t$statistic, t$p.value, t$stdres, sqrt(t$statistic / (sum(m) * 2))
TEST(TestIndependence, AgreesWithR) {
  CountMatrix counts{};
  counts[0] = {12, 0, 5, 3, 0};
  counts[2] = {4, 0, 9, 6, 0};
  counts[3] = {2, 0, 3, 11, 0};
  const IndependenceTest test = TestIndependence(counts);
  ASSERT_TRUE(test.tested);
  EXPECT_NEAR(test.statistic, 17.2384298675611, 1e-12);
  EXPECT_EQ(test.degrees_of_freedom, 4);
  EXPECT_NEAR(test.p_value, 0.00173724929749396, 1e-12);
  EXPECT_NEAR(test.cramers_v, 0.395869926612277, 1e-12);
  const double residuals[3][3] = {{3.25849054283738, -0.716851869825899, -2.489723777810687},
                                  {-1.34052837141187, 1.918958054383705, -0.535888303677529},
                                  {-2.04772643880563, -1.249846184074408, 3.198047352390497}};
  // R was given the packed 3 x 3 table; these indexes lead from its rows and columns to their
  // places in the 5 x 5 one.
  const int used[3] = {0, 2, 3};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(test.residuals[used[r]][used[c]], residuals[r][c], 1e-12) << r << ", " << c;
    }
  }
}

// A table of 2 x 4, where Cramer's V divides by the smaller side less 1, against R 4.2:
//   m <- matrix(c(8,2,5,1, 2,7,3,9), 2, byrow = TRUE); t <- chisq.test(m)
TEST(TestIndependence, AgreesWithROnATableWiderThanHigh) {
  CountMatrix counts{};
  counts[1] = {8, 2, 5, 1, 0};
  counts[3] = {2, 7, 3, 9, 0};
  const IndependenceTest test = TestIndependence(counts);
  EXPECT_NEAR(test.statistic, 12.8365162037037, 1e-12);
  EXPECT_EQ(test.degrees_of_freedom, 3);
  // With 37 codes and a smaller side of 2 this is sqrt(12.8365 / (37 * 1)); dividing by the
  // columns less 1 would give 0.340.
  EXPECT_NEAR(test.cramers_v, 0.58901007662889, 1e-12);
  const double residuals[4] = {2.74655467999989, -1.46328524345177, 1.24182982639893,
                               -2.4840163649999};
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(test.residuals[1][c], residuals[c], 1e-12) << c;
    // With two rows, what one has above its expected count the other lacks, and the divisor is the
    // same for both, so the residuals are opposite.
    EXPECT_NEAR(test.residuals[3][c], -residuals[c], 1e-12) << c;
  }
}

// The small-count rule: an expected count of exactly 5 is not below 5.
TEST(TestIndependence, SmallCountRuleAtItsBoundary) {
  // The rule looks at expected counts, not at cells: 2, 8, 8, 2 has totals of 10 throughout and
  // expects 10 * 10 / 20 = 5 everywhere, although two cells are below 5.
  const struct {
    const char* what;
    std::array<std::uint64_t, 4> cells;  // a 2 x 2 table
    double share;
  } table[] = {
      {"every expected count exactly 5", {5, 5, 5, 5}, 0.0},
      {"expected 5 and 5, from uneven cells", {2, 8, 8, 2}, 0.0},
      {"expected 4.26, 4.74, 4.74 and 5.26", {4, 5, 5, 5}, 0.75},
      {"every expected count 5.5", {5, 6, 6, 5}, 0.0},
      {"expected 4.05, 4.95, 4.95 and 6.05", {4, 5, 5, 6}, 0.75},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    CountMatrix counts{};
    counts[0][0] = row.cells[0];
    counts[0][1] = row.cells[1];
    counts[1][0] = row.cells[2];
    counts[1][1] = row.cells[3];
    EXPECT_DOUBLE_EQ(TestIndependence(counts).low_expected_share, row.share);
  }
}

// The totals of the rows and columns and which of them hold codes.
TEST(MarginsOf, TotalsAndUsedRowsAndColumns) {
  CountMatrix counts{};
  counts[1] = {0, 3, 0, 4, 0};
  counts[4] = {2, 0, 0, 1, 0};
  const Margins margins = MarginsOf(counts);
  EXPECT_EQ(margins.rows, (Totals{0, 7, 0, 0, 3}));
  EXPECT_EQ(margins.columns, (Totals{2, 3, 0, 5, 0}));
  EXPECT_EQ(margins.total, 10u);
  EXPECT_EQ(margins.used_rows, 2);
  EXPECT_EQ(margins.used_columns, 3);
  const Margins turned = Transposed(margins);
  EXPECT_EQ(turned.rows, margins.columns);
  EXPECT_EQ(turned.columns, margins.rows);
  EXPECT_EQ(turned.used_rows, 3);
  EXPECT_EQ(turned.used_columns, 2);
  EXPECT_EQ(MarginsOf(Transposed(counts)).rows, margins.columns);
  // The 4 from row 1, column 3; a matrix returned unturned would hold 0 here.
  EXPECT_EQ(Transposed(counts)[3][1], 4u);
}

// The tally's cross-table over random codes, against counts and a statistic computed
// here from the answers that made the codes.
TEST(CrossTable, RandomCodesAgainstADirectComputation) {
  // A fixed seed, so that a failing round comes up again on the next run.
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    const int rows = static_cast<int>(random() % kQuestionCount);
    // The offset from rows is 1 to kQuestionCount - 1, so a question is never paired with itself:
    // rows 3 and offset 3 give (3 + 3) % 5 = 1.
    const int columns =
        (rows + 1 + static_cast<int>(random() % (kQuestionCount - 1))) % kQuestionCount;
    Tally tally({{rows, columns}});
    double expected_counts[5][5] = {};
    // A draw of a single code fills at most one row, so small rounds can reach the untested case
    // too.
    const int codes = 1 + static_cast<int>(random() % 400);
    for (int i = 0; i < codes; ++i) {
      int digits[kQuestionCount];
      std::int32_t number = 0;
      for (int& digit : digits) {
        digit = static_cast<int>(random() % 7);  // 0 and 6 are no options
        number = number * 10 + digit;
      }
      if (digits[0] == 0) continue;  // not five digits: no answers to place
      DecodedCode decoded{};
      ASSERT_TRUE(DecodeInto(ParticipantCode(number), decoded));
      tally.Add(decoded);
      const int row = digits[rows];
      const int column = digits[columns];
      const bool both_options = row >= 1 && row <= 5 && column >= 1 && column <= 5;
      if (both_options) expected_counts[row - 1][column - 1] += 1;
    }
    const CrossTable& table = tally.crosstabs().at(0);
    double row_total[5] = {}, column_total[5] = {}, total = 0;
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        // Exact comparison holds, since counts up to 400 are whole numbers a double represents
        // exactly.
        ASSERT_EQ(static_cast<double>(table.counts()[r][c]), expected_counts[r][c]);
        row_total[r] += expected_counts[r][c];
        column_total[c] += expected_counts[r][c];
        total += expected_counts[r][c];
      }
    }
    double statistic = 0;
    int used_rows = 0, used_columns = 0;
    for (int r = 0; r < 5; ++r) used_rows += row_total[r] > 0;
    for (int c = 0; c < 5; ++c) used_columns += column_total[c] > 0;
    for (int r = 0; r < 5; ++r) {
      for (int c = 0; c < 5; ++c) {
        // An empty row or column makes e 0, and the division below would turn the whole sum into
        // NaN. This also covers a table without any count.
        if (row_total[r] == 0 || column_total[c] == 0) continue;
        const double e = row_total[r] * column_total[c] / total;
        statistic += (expected_counts[r][c] - e) * (expected_counts[r][c] - e) / e;
      }
    }
    const IndependenceTest test = TestIndependence(table.counts());
    ASSERT_EQ(test.tested, used_rows >= 2 && used_columns >= 2);
    if (!test.tested) continue;
    // The bound is absolute near 0 and grows with the statistic, as the two sums may round
    // differently.
    EXPECT_NEAR(test.statistic, statistic, 1e-9 * (1 + statistic));
    EXPECT_EQ(test.degrees_of_freedom, (used_rows - 1) * (used_columns - 1));
  }
}

}  // namespace
