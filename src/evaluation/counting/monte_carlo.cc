#include "evaluation/counting/monte_carlo.h"

#include <algorithm>
#include <vector>

namespace {

using Totals = std::array<std::uint64_t, kOptionsPerQuestion>;

// A uniform number in [0, 1) from the top 53 bits: the same on every platform, which the
// standard distributions do not promise.
double Uniform(std::mt19937_64& random) {
  return static_cast<double>(random() >> 11) * (1.0 / 9007199254740992.0);
}

// Weights below this share of the most likely value's are left out: they change no draw
// that double arithmetic could tell apart.
constexpr double kNegligibleWeight = 1e-17;

// X ~ Hypergeometric: `draws` taken from `population`, of which `marked` are marked; the
// number of marked ones drawn. The weights go out from the mode by the ratio of successive
// probabilities, so only multiplications and divisions are used: no overflow, and the
// same draw on every platform.
std::uint64_t Hypergeometric(std::uint64_t population, std::uint64_t marked, std::uint64_t draws,
                             std::mt19937_64& random, std::vector<double>& weights) {
  const std::uint64_t low = draws + marked > population ? draws + marked - population : 0;
  const std::uint64_t high = std::min(draws, marked);
  if (low == high) return low;
  const auto mode =
      std::clamp<std::uint64_t>(static_cast<std::uint64_t>((static_cast<double>(draws) + 1) *
                                                           (static_cast<double>(marked) + 1) /
                                                           (static_cast<double>(population) + 2)),
                                low, high);
  // P(x + 1) / P(x) = (marked - x)(draws - x) / ((x + 1)(population - marked - draws + x + 1))
  const auto ratio_up = [&](std::uint64_t x) {
    return (static_cast<double>(marked - x) * static_cast<double>(draws - x)) /
           (static_cast<double>(x + 1) * static_cast<double>(population - marked - draws + x + 1));
  };
  std::vector<double> below;  // weights of mode - 1, mode - 2, ...
  weights.clear();
  double weight = 1;
  for (std::uint64_t x = mode; x > low;) {
    --x;
    weight /= ratio_up(x);
    if (weight < kNegligibleWeight) break;
    below.push_back(weight);
  }
  const std::uint64_t first = mode - below.size();
  weights.assign(below.rbegin(), below.rend());
  weights.push_back(1);
  weight = 1;
  for (std::uint64_t x = mode; x < high; ++x) {
    weight *= ratio_up(x);
    if (weight < kNegligibleWeight) break;
    weights.push_back(weight);
  }
  double sum = 0;
  for (double w : weights) sum += w;
  double target = Uniform(random) * sum;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    target -= weights[i];
    if (target < 0) return first + i;
  }
  return first + weights.size() - 1;
}

// Pearson's chi-square over the rows and columns with a count, as TestIndependence has it.
double ChiSquare(const CountMatrix& counts, const Totals& rows, const Totals& columns,
                 double total) {
  double statistic = 0;
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    if (rows[r] == 0) continue;
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      if (columns[c] == 0) continue;
      const double expected =
          static_cast<double>(rows[r]) * static_cast<double>(columns[c]) / total;
      const double difference = static_cast<double>(counts[r][c]) - expected;
      statistic += difference * difference / expected;
    }
  }
  return statistic;
}

}  // namespace

CountMatrix RandomTableWithTotals(const Totals& rows, const Totals& columns,
                                  std::mt19937_64& random) {
  CountMatrix table{};
  Totals columns_left = columns;
  std::uint64_t left = 0;  // in the rows still to fill
  for (std::uint64_t total : rows) left += total;
  std::vector<double> weights;
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    std::uint64_t row_left = rows[r];
    std::uint64_t columns_to_fill = left;  // what the columns from c on still take
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      // The row's remaining count among the remaining columns' totals, as a draw without
      // replacement: the last column takes what is left.
      const std::uint64_t count =
          c + 1 == kOptionsPerQuestion
              ? row_left
              : Hypergeometric(columns_to_fill, columns_left[c], row_left, random, weights);
      table[r][c] = count;
      columns_to_fill -= columns_left[c];
      columns_left[c] -= count;
      row_left -= count;
    }
    left -= rows[r];
  }
  return table;
}

double MonteCarloPValue(const CountMatrix& counts, int tables, std::uint64_t seed) {
  Totals rows{};
  Totals columns{};
  double total = 0;
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      rows[r] += counts[r][c];
      columns[c] += counts[r][c];
      total += static_cast<double>(counts[r][c]);
    }
  }
  if (total == 0) return 1;
  // As far as the observed one, within rounding: tables equal to it count.
  const double observed = ChiSquare(counts, rows, columns, total) * (1 - 1e-9);
  std::mt19937_64 random(seed);
  int as_far = 0;
  for (int i = 0; i < tables; ++i) {
    if (ChiSquare(RandomTableWithTotals(rows, columns, random), rows, columns, total) >= observed) {
      ++as_far;
    }
  }
  return (1.0 + as_far) / (1.0 + tables);
}
