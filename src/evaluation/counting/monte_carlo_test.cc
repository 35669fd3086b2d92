#include "evaluation/counting/monte_carlo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using Totals = std::array<std::uint64_t, kOptionsPerQuestion>;

// Every drawn table has the totals asked for, and over many tables each cell's mean is
// row total x column total / n, as under independence.
TEST(RandomTableWithTotals, KeepsTheTotalsAndMeetsTheExpectedMeans) {
  const Totals rows = {3, 0, 17, 1, 9};
  const Totals columns = {6, 2, 0, 14, 8};
  constexpr double kTotal = 30;
  constexpr int kTables = 40000;
  std::mt19937_64 random(7);
  std::array<std::array<double, kOptionsPerQuestion>, kOptionsPerQuestion> sums{};
  for (int i = 0; i < kTables; ++i) {
    const CountMatrix table = RandomTableWithTotals(rows, columns, random);
    for (int r = 0; r < kOptionsPerQuestion; ++r) {
      std::uint64_t row = 0;
      std::uint64_t column = 0;
      for (int c = 0; c < kOptionsPerQuestion; ++c) {
        row += table[r][c];
        column += table[c][r];
        sums[r][c] += static_cast<double>(table[r][c]);
      }
      ASSERT_EQ(row, rows[r]);
      ASSERT_EQ(column, columns[r]);
    }
  }
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      const double expected = static_cast<double>(rows[r] * columns[c]) / kTotal;
      // Four standard errors of a mean of counts that vary by at most a few.
      EXPECT_NEAR(sums[r][c] / kTables, expected, 4 * 2.0 / std::sqrt(kTables) + 1e-12)
          << r << ", " << c;
    }
  }
}

// On a large table the chi-square distribution is right, and the simulation agrees with it.
TEST(MonteCarloPValue, AgreesWithChiSquareOnALargeTable) {
  CountMatrix counts{};
  for (auto& row : counts) row.fill(60);
  // A dependence that keeps the totals, for chi-square 21.6 and a p-value in the middle.
  counts[1][2] += 18;
  counts[1][3] -= 18;
  counts[3][3] += 18;
  counts[3][2] -= 18;
  const IndependenceTest test = TestIndependence(counts);
  ASSERT_GT(test.p_value, 0.01);
  ASSERT_LT(test.p_value, 0.5);
  const double simulated = MonteCarloPValue(counts);
  // The simulation's own standard error at 10,000 tables is at most 0.005.
  EXPECT_NEAR(simulated, test.p_value, 0.02) << test.p_value;
  EXPECT_EQ(MonteCarloPValue(counts), simulated);  // the fixed seed: the same report
}

TEST(MonteCarloPValue, SmallTables) {
  CountMatrix independent{};
  independent[0][0] = 2;
  independent[0][1] = 2;
  independent[1][0] = 2;
  independent[1][1] = 2;
  EXPECT_EQ(MonteCarloPValue(independent), 1.0);  // every table is at least as far
  CountMatrix dependent{};
  dependent[0][0] = 6;
  dependent[1][1] = 6;
  // Fisher's exact test gives 2 / C(12, 6) = 0.00216 for this, or anything as far.
  EXPECT_NEAR(MonteCarloPValue(dependent), 2.0 / 924, 0.0015);
  EXPECT_EQ(MonteCarloPValue(CountMatrix{}), 1.0);
}

TEST(MonteCarloPValue, TenThousandTablesQuickly) {
  CountMatrix counts{};
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) counts[r][c] = (r * 7 + c * 3) % 5;
  }
  const auto started = std::chrono::steady_clock::now();
  MonteCarloPValue(counts);
  // Generous, for slow and emulated machines; the benchmark has the real figure.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace
