#include "evaluation/counting/monte_carlo.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "evaluation/counting/log_factorial.h"

namespace {

// A uniform number in [0, 1) from the top 53 bits: the same on every platform, which the
// standard distributions do not promise.
double Uniform(std::mt19937_64& random) {
  return static_cast<double>(random() >> 11) * (1.0 / 9007199254740992.0);
}

// Below so many draws (or so many left undrawn) every possible value is weighed; at or
// above, the ratio-of-uniforms method takes over.
constexpr std::uint64_t kFewDraws = 10;

// Few draws: fewer than kFewDraws, so at most kFewDraws values, weighed from the smallest by
// the ratio of successive probabilities, and one of them taken by inversion.
std::uint64_t FewDraws(std::uint64_t population, std::uint64_t marked, std::uint64_t draws,
                       std::uint64_t low, std::uint64_t high, std::mt19937_64& random) {
  std::array<double, kFewDraws> weights{};
  // P(x + 1) / P(x) = (marked - x)(draws - x) / ((x + 1)(population - marked - draws + x + 1))
  weights[0] = 1;
  double sum = 1;
  for (std::uint64_t x = low; x < high; ++x) {
    const double ratio =
        (static_cast<double>(marked - x) * static_cast<double>(draws - x)) /
        (static_cast<double>(x + 1) * static_cast<double>(population - marked - draws + x + 1));
    weights[x - low + 1] = weights[x - low] * ratio;
    sum += weights[x - low + 1];
  }
  double target = Uniform(random) * sum;
  for (std::uint64_t x = low; x < high; ++x) {
    target -= weights[x - low];
    if (target < 0) return x;
  }
  return high;
}

double LogWeight(std::uint64_t k, std::uint64_t fewer, std::uint64_t more, std::uint64_t sample) {
  return LogFactorial(k) + LogFactorial(fewer - k) + LogFactorial(sample - k) +
         LogFactorial(more - sample + k);
}

// Stadlober's ratio of uniforms with a squeeze (H2PE's sibling "HRUA"): a bounded number
// of tries on average, whatever the numbers. `sample` <= population / 2 draws; the number
// of the `fewer` (<= population / 2) drawn.
std::uint64_t RatioOfUniforms(std::uint64_t fewer, std::uint64_t more, std::uint64_t sample,
                              std::mt19937_64& random) {
  constexpr double kD1 = 1.7155277699214135;  // 2 sqrt(2 / e)
  constexpr double kD2 = 0.8989161620588988;  // 3 - 2 sqrt(3 / e)
  const auto population = static_cast<double>(fewer + more);
  const double p = static_cast<double>(fewer) / population;
  const double q = static_cast<double>(more) / population;
  const double mean = static_cast<double>(sample) * p;
  const double a = mean + 0.5;
  const double variance = (population - static_cast<double>(sample)) * static_cast<double>(sample) *
                          p * q / (population - 1);
  const double c = std::sqrt(variance + 0.5);
  const double h = kD1 * c + kD2;
  const auto mode = static_cast<std::uint64_t>(std::floor(
      (static_cast<double>(sample) + 1) * (static_cast<double>(fewer) + 1) / (population + 2)));
  const double g = LogWeight(mode, fewer, more, sample);
  const double bound =
      std::min(static_cast<double>(std::min(sample, fewer) + 1), std::floor(a + 16 * c));
  for (;;) {
    const double u = Uniform(random);
    const double v = Uniform(random);
    if (u == 0) continue;
    const double x = a + h * (v - 0.5) / u;
    if (!(x >= 0 && x < bound)) continue;
    const auto k = static_cast<std::uint64_t>(x);
    const double t = g - LogWeight(k, fewer, more, sample);
    // The squeezes decide as the logarithm would, most tries without it: a tenth of a
    // Monte Carlo test's instructions.
    if (u * (4 - u) - 3 <= t) return k;  // surely below the density
    if (u * (u - t) >= 1) continue;      // surely above it
    if (2 * PortableLog(u) <= t) return k;
  }
}

}  // namespace

std::uint64_t Hypergeometric(std::uint64_t population, std::uint64_t marked, std::uint64_t draws,
                             std::mt19937_64& random) {
  const std::uint64_t low = std::max(draws + marked, population) - population;
  const std::uint64_t high = std::min(draws, marked);
  if (low == high) return low;
  // The draw as one of at most half the population, counting the rarer kind: the others
  // follow from it.
  const std::uint64_t sample = std::min(draws, population - draws);
  if (sample < kFewDraws) return FewDraws(population, marked, draws, low, high, random);
  const std::uint64_t fewer = std::min(marked, population - marked);
  std::uint64_t k = RatioOfUniforms(fewer, population - fewer, sample, random);
  if (fewer != marked) k = sample - k;
  if (sample != draws) k = marked - k;
  return k;
}

template <std::size_t Rows>
CountRows<Rows> RandomTableWithTotals(const std::array<std::uint64_t, Rows>& rows,
                                      const Totals& columns, std::mt19937_64& random) {
  CountRows<Rows> table{};
  Totals columns_left = columns;
  std::uint64_t left = 0;  // in the rows still to fill
  for (std::uint64_t total : rows) left += total;
  for (std::size_t r = 0; r < Rows; ++r) {
    std::uint64_t row_left = rows[r];
    std::uint64_t columns_to_fill = left;  // what the columns from c on still take
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      // The row's remaining count among the remaining columns' totals, as a draw without
      // replacement: the last column takes what is left.
      const std::uint64_t count =
          c + 1 == kOptionsPerQuestion
              ? row_left
              : Hypergeometric(columns_to_fill, columns_left[c], row_left, random);
      table[r][c] = count;
      columns_to_fill -= columns_left[c];
      columns_left[c] -= count;
      row_left -= count;
    }
    left -= rows[r];
  }
  return table;
}

template <std::size_t Rows>
double MonteCarloPValue(const CountRows<Rows>& counts, const MarginsOfRows<Rows>& margins,
                        int tables, std::uint64_t seed) {
  const double observed = PearsonChiSquare(counts, margins);
  std::mt19937_64 random(seed);
  int as_far = 0;
  for (int i = 0; i < tables; ++i) {
    const CountRows<Rows> table = RandomTableWithTotals(margins.rows, margins.columns, random);
    if (AtLeastAsFar(PearsonChiSquare(table, margins), observed)) ++as_far;
  }
  return (1.0 + as_far) / (1.0 + tables);
}

template CountMatrix RandomTableWithTotals(const Totals&, const Totals&, std::mt19937_64&);
template GroupCounts RandomTableWithTotals(const std::array<std::uint64_t, kMostGroups>&,
                                           const Totals&, std::mt19937_64&);
template double MonteCarloPValue(const CountMatrix&, const Margins&, int, std::uint64_t);
template double MonteCarloPValue(const GroupCounts&, const MarginsOfRows<kMostGroups>&, int,
                                 std::uint64_t);
