#include "evaluation/counting/exact_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

CountMatrix TwoByTwo(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
  CountMatrix counts{};
  counts[0][0] = a;
  counts[0][1] = b;
  counts[1][0] = c;
  counts[1][1] = d;
  return counts;
}

// With one margin even, a 2 x 2 table's hypergeometric distribution is symmetric, so the
// tables at least as far by chi-square are those at most as likely: Fisher's two-sided
// test, whose p-values here are R's fisher.test.
TEST(ExactPValue, TwoByTwoTablesAgainstFishersTest) {
  const struct {
    std::uint64_t a, b, c, d;
    double fisher;
  } table[] = {
      {3, 1, 1, 3, 0.485714285714286},
      {10, 0, 4, 6, 0.0108359133126935},
      {7, 2, 3, 8, 0.0697785186949273},
      {6, 0, 0, 6, 0.00216450216450217},
      {5, 5, 4, 6, 1.0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.a << ' ' << row.b << ' ' << row.c << ' ' << row.d);
    const CountMatrix counts = TwoByTwo(row.a, row.b, row.c, row.d);
    const ExactTest test = ExactPValue(counts, MarginsOf(counts));
    ASSERT_TRUE(test.done);
    EXPECT_NEAR(test.p_value, row.fisher, 1e-12);
    // The same in the other orientation.
    EXPECT_NEAR(ExactPValue(Transposed(counts), MarginsOf(Transposed(counts))).p_value, row.fisher,
                1e-12);
  }
}

// Every table of 5 x 5 cells up to the observed totals, with each cell's bound only the
// smaller of its row's and column's total, and the probabilities from lgamma.
struct BruteForce {
  double p_value = 0;
  std::uint64_t tables = 0;
};
BruteForce Enumerated(const CountMatrix& counts) {
  const Margins margins = MarginsOf(counts);
  const double observed = PearsonChiSquare(counts, margins);
  double log_shared = -std::lgamma(static_cast<double>(margins.total) + 1);
  for (int i = 0; i < kOptionsPerQuestion; ++i) {
    log_shared += std::lgamma(static_cast<double>(margins.rows[i]) + 1) +
                  std::lgamma(static_cast<double>(margins.columns[i]) + 1);
  }
  BruteForce result;
  CountMatrix table{};
  std::function<void(int)> fill = [&](int cell) {
    if (cell == kOptionsPerQuestion * kOptionsPerQuestion) {
      if (MarginsOf(table).rows != margins.rows || MarginsOf(table).columns != margins.columns) {
        return;
      }
      ++result.tables;
      if (PearsonChiSquare(table, margins) < observed * (1 - 1e-9)) return;
      double log_p = log_shared;
      for (const auto& row : table) {
        for (std::uint64_t n : row) log_p -= std::lgamma(static_cast<double>(n) + 1);
      }
      result.p_value += std::exp(log_p);
      return;
    }
    const int r = cell / kOptionsPerQuestion;
    const int c = cell % kOptionsPerQuestion;
    for (std::uint64_t n = 0; n <= std::min(margins.rows[r], margins.columns[c]); ++n) {
      table[r][c] = n;
      // A row is checked once whole, so that the search stays small.
      if (c + 1 == kOptionsPerQuestion && MarginsOf(table).rows[r] != margins.rows[r]) continue;
      fill(cell + 1);
    }
    table[r][c] = 0;
  };
  fill(0);
  return result;
}

TEST(ExactPValue, LargerTablesAgainstABruteForceEnumeration) {
  std::vector<CountMatrix> tables;
  CountMatrix three_by_three{};  // a dependence along the diagonal
  three_by_three[0] = {3, 1, 0, 0, 0};
  three_by_three[1] = {0, 2, 1, 0, 0};
  three_by_three[3] = {1, 0, 3, 0, 0};
  tables.push_back(three_by_three);
  CountMatrix two_by_four{};  // empty rows and columns between
  two_by_four[1] = {2, 0, 1, 0, 3};
  two_by_four[4] = {0, 0, 2, 1, 1};
  two_by_four[4][1] = 2;
  tables.push_back(two_by_four);
  std::mt19937 random(11);
  for (int round = 0; round < 4; ++round) {
    CountMatrix sparse{};
    for (int i = 0; i < 9; ++i) ++sparse[random() % 3 + 1][random() % 4];
    tables.push_back(sparse);
  }
  for (const CountMatrix& counts : tables) {
    const Margins margins = MarginsOf(counts);
    if (margins.used_rows < 2 || margins.used_columns < 2) continue;
    const BruteForce expected = Enumerated(counts);
    const ExactTest test = ExactPValue(counts, margins);
    ASSERT_TRUE(test.done);
    EXPECT_EQ(test.tables, expected.tables);
    EXPECT_NEAR(test.p_value, expected.p_value, 1e-12);
    EXPECT_LE(static_cast<double>(test.tables), TablesWithTotalsAtMost(margins));
  }
}

// Beyond the limit nothing is enumerated; the bound is the smaller of rows' and columns'.
TEST(ExactPValue, LeavesLargeTablesAlone) {
  // Rows 50 and 50, columns 60 and 40: the second column's 41 splits are all the tables.
  const CountMatrix counts = TwoByTwo(40, 10, 20, 30);
  const Margins margins = MarginsOf(counts);
  EXPECT_EQ(TablesWithTotalsAtMost(margins), 41.0);
  EXPECT_TRUE(ExactPValue(counts, margins, 41).done);
  EXPECT_EQ(ExactPValue(counts, margins, 41).tables, 41u);
  EXPECT_FALSE(ExactPValue(counts, margins, 40).done);
  CountMatrix one_row{};
  one_row[2] = {1, 2, 3, 0, 0};
  EXPECT_FALSE(ExactPValue(one_row, MarginsOf(one_row)).done);
  CountMatrix full{};
  for (auto& row : full) row.fill(4);
  EXPECT_FALSE(ExactPValue(full, MarginsOf(full)).done);
}

}  // namespace
