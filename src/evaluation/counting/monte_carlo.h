// A p-value for tables whose expected counts are too small for the chi-square
// distribution: how often random tables with the same row and column totals are at least
// as far from independence as the one observed.
#ifndef UMFRAGE_EVALUATION_COUNTING_MONTE_CARLO_H_
#define UMFRAGE_EVALUATION_COUNTING_MONTE_CARLO_H_

#include <cstdint>
#include <random>

#include "evaluation/counting/statistics.h"

inline constexpr int kMonteCarloTables = 10000;
// Fixed, so that the same input always gives the same report.
inline constexpr std::uint64_t kMonteCarloSeed = 20261222;

// X ~ Hypergeometric: `draws` taken from `population`, of which `marked` are marked; the
// number of marked ones drawn. At a cost that does not grow with the numbers.
std::uint64_t Hypergeometric(std::uint64_t population, std::uint64_t marked, std::uint64_t draws,
                             std::mt19937_64& random);

// A table drawn at random from all tables with these row and column totals, each as likely
// as under independence (Patefield's method: cell by cell, each drawn from its
// hypergeometric distribution given the totals still to fill).
template <std::size_t Rows>
CountRows<Rows> RandomTableWithTotals(const std::array<std::uint64_t, Rows>& rows,
                                      const Totals& columns, std::mt19937_64& random);

// (1 + the tables whose chi-square is at least the observed one) / (tables + 1), over
// `tables` random tables with the observed totals.
template <std::size_t Rows>
double MonteCarloPValue(const CountRows<Rows>& counts, const MarginsOfRows<Rows>& margins,
                        int tables = kMonteCarloTables, std::uint64_t seed = kMonteCarloSeed);

#endif  // UMFRAGE_EVALUATION_COUNTING_MONTE_CARLO_H_
