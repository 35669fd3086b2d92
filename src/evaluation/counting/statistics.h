// Pearson's chi-square test of independence for a cross-table of two questions.
#ifndef UMFRAGE_EVALUATION_COUNTING_STATISTICS_H_
#define UMFRAGE_EVALUATION_COUNTING_STATISTICS_H_

#include <array>
#include <cstdint>

#include "core/catalogue.h"

// A table whose columns are the options of a question: its rows those of another question
// (CountMatrix), or groups of codes. The tests below are made for these two row counts.
template <std::size_t Rows>
using CountRows = std::array<std::array<std::uint64_t, kOptionsPerQuestion>, Rows>;
using CountMatrix = CountRows<kOptionsPerQuestion>;
using Totals = std::array<std::uint64_t, kOptionsPerQuestion>;

// The most groups whose answers can be compared, each one input.
inline constexpr std::size_t kMostGroups = 20;
using GroupCounts = CountRows<kMostGroups>;

// A table's row and column totals and how many rows and columns hold any count: worked out
// once per table, for its test, its p-value and its layouts.
template <std::size_t Rows>
struct MarginsOfRows {
  std::array<std::uint64_t, Rows> rows{};
  Totals columns{};
  std::uint64_t total = 0;
  int used_rows = 0;
  int used_columns = 0;
};
using Margins = MarginsOfRows<kOptionsPerQuestion>;

template <std::size_t Rows>
MarginsOfRows<Rows> MarginsOf(const CountRows<Rows>& counts);

// Rows and columns swapped.
CountMatrix Transposed(const CountMatrix& counts);
Margins Transposed(const Margins& margins);

// Pearson's chi-square over the rows and columns with a count.
template <std::size_t Rows>
double PearsonChiSquare(const CountRows<Rows>& counts, const MarginsOfRows<Rows>& margins);

// Whether a table's chi-square is at least the observed one: within rounding, so that a
// table as far as the observed one, its cells in another order, counts.
bool AtLeastAsFar(double statistic, double observed);

template <std::size_t Rows>
struct IndependenceTestOf {
  // False when fewer than two rows or two columns have any count: nothing to test.
  bool tested = false;
  double statistic = 0;
  int degrees_of_freedom = 0;  // counting only rows and columns with a count
  double p_value = 1;
  double cramers_v = 0;
  // The share of expected counts below 5, over the rows and columns with a count; above
  // kMostLowExpectedShare the p-value cannot be trusted.
  double low_expected_share = 0;
  // Per cell (observed - expected) / sqrt(expected (1 - row share)(1 - column share)), the
  // adjusted standardized residual: about standard normal under independence, so beyond
  // +-kNotableResidual a cell holds notably more or fewer codes than expected. 0 in rows
  // and columns without a count.
  std::array<std::array<double, kOptionsPerQuestion>, Rows> residuals{};
};
using IndependenceTest = IndependenceTestOf<kOptionsPerQuestion>;

// The two-sided 5 % bound of the standard normal distribution.
inline constexpr double kNotableResidual = 1.96;

inline constexpr double kLowExpectedCount = 5;
inline constexpr double kMostLowExpectedShare = 0.2;

// Of independence for two questions; of homogeneity for groups, whose answers differ
// where the rows' shares do: the same statistic.
template <std::size_t Rows>
IndependenceTestOf<Rows> TestIndependence(const CountRows<Rows>& counts,
                                          const MarginsOfRows<Rows>& margins);
template <std::size_t Rows>
IndependenceTestOf<Rows> TestIndependence(const CountRows<Rows>& counts) {
  return TestIndependence(counts, MarginsOf(counts));
}

// P(X >= x) for X chi-square distributed with this many degrees of freedom (at least 1).
double ChiSquareUpperTail(double x, int degrees_of_freedom);

#endif  // UMFRAGE_EVALUATION_COUNTING_STATISTICS_H_
