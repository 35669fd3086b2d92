#include "evaluation/counting/monte_carlo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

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
  const double simulated = MonteCarloPValue(counts, MarginsOf(counts));
  // The simulation's own standard error at 10,000 tables is at most 0.005.
  EXPECT_NEAR(simulated, test.p_value, 0.02) << test.p_value;
  EXPECT_EQ(MonteCarloPValue(counts, MarginsOf(counts)),
            simulated);  // the fixed seed: the same report
}

TEST(MonteCarloPValue, SmallTables) {
  CountMatrix independent{};
  independent[0][0] = 2;
  independent[0][1] = 2;
  independent[1][0] = 2;
  independent[1][1] = 2;
  EXPECT_EQ(MonteCarloPValue(independent, MarginsOf(independent)),
            1.0);  // every table is at least as far
  CountMatrix dependent{};
  dependent[0][0] = 6;
  dependent[1][1] = 6;
  // Fisher's exact test gives 2 / C(12, 6) = 0.00216 for this, or anything as far.
  EXPECT_NEAR(MonteCarloPValue(dependent, MarginsOf(dependent)), 2.0 / 924, 0.0015);
  EXPECT_EQ(MonteCarloPValue(CountMatrix{}, Margins{}), 1.0);
}

// P(X = k) for X ~ Hypergeometric(population, marked, draws), by the ratio of neighbours.
std::vector<double> HypergeometricProbabilities(std::uint64_t population, std::uint64_t marked,
                                                std::uint64_t draws) {
  std::vector<double> p(std::min(marked, draws) + 1, 0.0);
  const std::uint64_t low = draws + marked > population ? draws + marked - population : 0;
  p[low] = 1;
  double sum = 1;
  for (std::uint64_t k = low; k + 1 < p.size(); ++k) {
    p[k + 1] = p[k] * static_cast<double>((marked - k) * (draws - k)) /
               static_cast<double>((k + 1) * (population - marked - draws + k + 1));
    sum += p[k + 1];
  }
  for (double& probability : p) probability /= sum;
  return p;
}

// Each way of drawing (few draws weighed one by one, many by ratio of uniforms, and the
// mirrored cases of many draws or many marked) against the exact distribution: the
// frequencies of 200,000 draws pass a chi-square goodness-of-fit test.
TEST(Hypergeometric, MeetsTheExactDistribution) {
  const struct {
    std::uint64_t population, marked, draws;
  } cases[] = {
      {30, 12, 7},    {30, 12, 25},    {200, 80, 60},    {200, 150, 60},
      {200, 80, 170}, {200, 150, 170}, {1000, 999, 500}, {60, 30, 30},
  };
  constexpr int kDraws = 200000;
  std::mt19937_64 random(3);
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::Message() << row.population << ' ' << row.marked << ' ' << row.draws);
    const std::vector<double> p =
        HypergeometricProbabilities(row.population, row.marked, row.draws);
    std::vector<double> seen(p.size(), 0.0);
    for (int i = 0; i < kDraws; ++i) {
      const std::uint64_t k = Hypergeometric(row.population, row.marked, row.draws, random);
      ASSERT_LT(k, p.size());
      ASSERT_GT(p[k], 0.0);
      ++seen[k];
    }
    // Values expected fewer than 5 times are pooled, as the test asks.
    double statistic = 0;
    int classes = 0;
    double pooled_seen = 0;
    double pooled_expected = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
      pooled_seen += seen[k];
      pooled_expected += p[k] * kDraws;
      if (pooled_expected < 5) continue;
      statistic +=
          (pooled_seen - pooled_expected) * (pooled_seen - pooled_expected) / pooled_expected;
      ++classes;
      pooled_seen = pooled_expected = 0;
    }
    if (classes < 2) continue;  // a single value: nothing to fit
    EXPECT_GT(ChiSquareUpperTail(statistic, classes - 1), 1e-4) << statistic << ", " << classes;
  }
}

// The counts of a million codes: each draw costs about the same however large its cell.
TEST(Hypergeometric, LargeCountsQuickly) {
  std::mt19937_64 random(5);
  const auto started = std::chrono::steady_clock::now();
  double sum = 0;
  for (int i = 0; i < 100000; ++i) {
    sum += static_cast<double>(Hypergeometric(1000000, 333000, 111000, random));
  }
  EXPECT_NEAR(sum / 100000, 111000 * 0.333, 2);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

// p = (1 + k) / (n + 1), k of the n random tables at least as far as the observed one:
// k counted here from the same random tables.
TEST(MonteCarloPValue, OnePlusTheTablesAsFarOverOnePlusTheTables) {
  CountMatrix counts{};
  counts[0] = {3, 1, 0, 2, 0};
  counts[2] = {0, 2, 2, 0, 1};
  counts[4] = {1, 0, 3, 1, 2};
  const Margins margins = MarginsOf(counts);
  const double observed = PearsonChiSquare(counts, margins);
  for (int tables : {1, 7, 50}) {
    SCOPED_TRACE(tables);
    std::mt19937_64 random(kMonteCarloSeed);
    int as_far = 0;
    for (int i = 0; i < tables; ++i) {
      const CountMatrix drawn = RandomTableWithTotals(margins.rows, margins.columns, random);
      as_far += PearsonChiSquare(drawn, margins) >= observed * (1 - 1e-9) ? 1 : 0;
    }
    EXPECT_EQ(MonteCarloPValue(counts, margins, tables), (1.0 + as_far) / (1.0 + tables));
  }
  // None of ten as far as the most extreme table: 1 / 11, not 0; all of them as far as a
  // table without any dependence: 11 / 11.
  CountMatrix extreme{};
  extreme[0][0] = 6;
  extreme[1][1] = 6;
  EXPECT_EQ(MonteCarloPValue(extreme, MarginsOf(extreme), 10), 1.0 / 11);
  CountMatrix even{};
  even[0] = {2, 2, 0, 0, 0};
  even[1] = {2, 2, 0, 0, 0};
  EXPECT_EQ(MonteCarloPValue(even, MarginsOf(even), 10), 1.0);
}

TEST(MonteCarloPValue, TenThousandTablesQuickly) {
  CountMatrix counts{};
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) counts[r][c] = (r * 7 + c * 3) % 5;
  }
  const auto started = std::chrono::steady_clock::now();
  MonteCarloPValue(counts, MarginsOf(counts));
  // Generous, for slow and emulated machines; the benchmark has the real figure.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

}  // namespace

namespace {

// The draws and the p-values from only additions, multiplications, divisions and square
// roots, and our own logarithm: these figures, taken on Linux, are the same under Wine.
TEST(MonteCarloPValue, TheSameOnEveryPlatform) {
  std::mt19937_64 random(kMonteCarloSeed);
  std::uint64_t sum = 0;
  for (int i = 0; i < 1000; ++i) sum += Hypergeometric(1000000, 333000, 111000, random);
  for (int i = 0; i < 1000; ++i) sum += Hypergeometric(50, 20, 8, random);
  EXPECT_EQ(sum, 36967309u);
  CountMatrix counts{};
  counts[0] = {110777, 110704, 111593, 4, 5};
  counts[1] = {111799, 110564, 110652, 3, 5};
  counts[2] = {111693, 111052, 111123, 2, 5};
  counts[3] = {3, 3, 5, 0, 0};
  counts[4] = {3, 2, 3, 0, 0};
  EXPECT_EQ(MonteCarloPValue(counts, MarginsOf(counts), 2000), 998.0 / 2001);
}

}  // namespace
