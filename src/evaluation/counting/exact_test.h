// The exact p-value of a small table: over every table with the observed row and column
// totals, the probability under independence of those at least as far from it.
#ifndef UMFRAGE_EVALUATION_COUNTING_EXACT_TEST_H_
#define UMFRAGE_EVALUATION_COUNTING_EXACT_TEST_H_

#include <cstdint>

#include "evaluation/counting/statistics.h"

// Tables beyond this number are left to the Monte Carlo test: a million take about a
// tenth of a second.
inline constexpr std::uint64_t kMostExactTables = 1000000;

struct ExactTest {
  bool done = false;  // false when there may be more than the most tables asked for
  double p_value = 1;
  std::uint64_t tables = 0;  // with the observed totals
};

// An upper bound on the number of tables with these totals: for every row but the largest,
// the ways its total splits into the used columns (and the same by columns, the smaller
// of the two).
template <std::size_t Rows>
double TablesWithTotalsAtMost(const MarginsOfRows<Rows>& margins);

// The sum of the multivariate hypergeometric probabilities of the tables whose chi-square
// is at least the observed one, when at most `most_tables` tables have these totals.
template <std::size_t Rows>
ExactTest ExactPValue(const CountRows<Rows>& counts, const MarginsOfRows<Rows>& margins,
                      std::uint64_t most_tables = kMostExactTables);

#endif  // UMFRAGE_EVALUATION_COUNTING_EXACT_TEST_H_
