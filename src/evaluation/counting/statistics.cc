/*
 * Measures how far a cross-table is from independence and turns that into a p-value, an effect
 * size and a residual for each cell. MarginsOf sums the totals once; the later steps take them
 * beside the counts, so both must describe the same table. Rows and columns with a zero total are
 * left out of the statistic and the degrees of freedom alike.
 */
#include "evaluation/counting/statistics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// The closed forms for whole degrees of freedom k: for even k, exp(-x/2) times the first
// k/2 terms of the series of exp(x/2); for odd k, erfc(sqrt(x/2)) plus the odd terms.
double ChiSquareUpperTail(double x, int degrees_of_freedom) {
  if (x <= 0) return 1;
  const double half = x / 2;
  double sum = 0;
  if (degrees_of_freedom % 2 == 0) {
    // For x = 2 and 4 degrees of freedom: half = 1, sum = 1 + 1 = 2, result 2 / e = 0.736.
    double term = 1;  // half^i / i!
    for (int i = 0; i < degrees_of_freedom / 2; ++i) {
      sum += term;
      term *= half / (i + 1);
    }
    return std::min(1.0, std::exp(-half) * sum);
  }
  // With 1 degree of freedom the loop does not run and erfc alone is the result.
  double term = std::sqrt(x);  // x^((2i-1)/2) / (1 * 3 * ... * (2i-1))
  for (int i = 1; i <= (degrees_of_freedom - 1) / 2; ++i) {
    sum += term;
    term *= x / (2 * i + 1);
  }
  return std::min(1.0, std::erfc(std::sqrt(half)) + std::sqrt(2 / kPi) * std::exp(-half) * sum);
}

template <std::size_t Rows>
MarginsOfRows<Rows> MarginsOf(const CountRows<Rows>& counts) {
  MarginsOfRows<Rows> margins;
  for (std::size_t r = 0; r < Rows; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      margins.rows[r] += counts[r][c];
      margins.columns[c] += counts[r][c];
    }
    margins.total += margins.rows[r];
  }
  // Counted after the loop above because a column's total is complete only once the last row is
  // added.
  for (std::size_t r = 0; r < Rows; ++r) margins.used_rows += margins.rows[r] != 0 ? 1 : 0;
  for (int i = 0; i < kOptionsPerQuestion; ++i) {
    margins.used_columns += margins.columns[i] != 0 ? 1 : 0;
  }
  return margins;
}

CountMatrix Transposed(const CountMatrix& counts) {
  CountMatrix transposed{};
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) transposed[c][r] = counts[r][c];
  }
  return transposed;
}

// Matches the transposed counts without summing again; the grand total is the same either way.
Margins Transposed(const Margins& margins) {
  Margins transposed = margins;
  std::swap(transposed.rows, transposed.columns);
  std::swap(transposed.used_rows, transposed.used_columns);
  return transposed;
}

namespace {

template <std::size_t Rows>
double Expected(const MarginsOfRows<Rows>& margins, std::size_t row, int column) {
  // Converted before multiplying, so that large totals cannot overflow the integer product.
  return static_cast<double>(margins.rows[row]) * static_cast<double>(margins.columns[column]) /
         static_cast<double>(margins.total);
}

// Calls visit(row, column, expected, count less expected) for each cell of a used row and
// a used column, in rows and columns order.
template <std::size_t Rows, typename Visit>
void ForEachUsedCell(const CountRows<Rows>& counts, const MarginsOfRows<Rows>& margins,
                     Visit visit) {
  for (std::size_t r = 0; r < Rows; ++r) {
    // A zero total would give an expected count of 0, by which the callers divide. An empty table
    // visits no cell, so its zero total is never a divisor either.
    if (margins.rows[r] == 0) continue;
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      if (margins.columns[c] == 0) continue;
      const double expected = Expected(margins, r, c);
      visit(r, c, expected, static_cast<double>(counts[r][c]) - expected);
    }
  }
}

}  // namespace

// Random tables with the observed totals can be passed with the observed table's margins, as
// MonteCarloPValue does.
template <std::size_t Rows>
double PearsonChiSquare(const CountRows<Rows>& counts, const MarginsOfRows<Rows>& margins) {
  double statistic = 0;
  ForEachUsedCell(counts, margins, [&](std::size_t, int, double expected, double difference) {
    statistic += difference * difference / expected;
  });
  return statistic;
}

// Keeps tables that tie with the observed one counted when their sums round differently. For an
// observed 0 every table counts.
bool AtLeastAsFar(double statistic, double observed) {
  constexpr double kRounding = 1e-9;  // relative: far above the sums' rounding errors
  return statistic >= observed * (1 - kRounding);
}

template <std::size_t Rows>
IndependenceTestOf<Rows> TestIndependence(const CountRows<Rows>& counts,
                                          const MarginsOfRows<Rows>& margins) {
  IndependenceTestOf<Rows> test;
  // With a single used row or column the residuals and Cramér's V would divide by zero.
  if (margins.used_rows < 2 || margins.used_columns < 2) return test;

  const auto total = static_cast<double>(margins.total);
  int low_expected = 0;
  ForEachUsedCell(counts, margins, [&](std::size_t r, int c, double expected, double difference) {
    // For 6, 0 / 0, 6 the first cell expects 3, so its residual is 3 / sqrt(3 * 0.5 * 0.5) = 3.46.
    test.residuals[r][c] =
        difference / std::sqrt(expected * (1 - static_cast<double>(margins.rows[r]) / total) *
                               (1 - static_cast<double>(margins.columns[c]) / total));
    if (expected < kLowExpectedCount) ++low_expected;
  });
  test.tested = true;
  test.statistic = PearsonChiSquare(counts, margins);
  // Five used rows and four used columns give 4 * 3 = 12.
  test.degrees_of_freedom = (margins.used_rows - 1) * (margins.used_columns - 1);
  test.p_value = ChiSquareUpperTail(test.statistic, test.degrees_of_freedom);
  const auto smaller_side = static_cast<double>(std::min(margins.used_rows, margins.used_columns));
  // 6, 0 / 0, 6 has statistic 12 and total 12, so V = sqrt(12 / (12 * 1)) = 1, complete
  // dependence.
  test.cramers_v = std::sqrt(test.statistic / (total * (smaller_side - 1)));
  test.low_expected_share =
      low_expected / static_cast<double>(margins.used_rows * margins.used_columns);
  return test;
}

// The template bodies are visible only here, so a table with another number of rows needs its own
// instantiations to link.
template MarginsOfRows<kOptionsPerQuestion> MarginsOf(const CountMatrix&);
template MarginsOfRows<kMostGroups> MarginsOf(const GroupCounts&);
template double PearsonChiSquare(const CountMatrix&, const Margins&);
template double PearsonChiSquare(const GroupCounts&, const MarginsOfRows<kMostGroups>&);
template IndependenceTest TestIndependence(const CountMatrix&, const Margins&);
template IndependenceTestOf<kMostGroups> TestIndependence(const GroupCounts&,
                                                          const MarginsOfRows<kMostGroups>&);
