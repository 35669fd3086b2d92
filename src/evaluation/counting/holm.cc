/*
 * Sorts positions instead of the values, so that each adjusted p-value can be written back to the
 * place its p-value has in the input.
 */
#include "evaluation/counting/holm.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

std::vector<double> HolmAdjusted(const std::vector<double>& p_values) {
  const std::size_t count = p_values.size();
  std::vector<std::size_t> order(count);
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Stable, so that equal p-values keep their order; their adjusted values are equal anyway.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return p_values[a] < p_values[b]; });
  std::vector<double> adjusted(count);
  double highest = 0;
  for (std::size_t rank = 0; rank < count; ++rank) {
    const double scaled = static_cast<double>(count - rank) * p_values[order[rank]];
    // 0.01, 0.04, 0.03, 0.005 scale in rising order to 0.02, 0.03, 0.06, 0.04; the maximum lifts
    // the last to 0.06.
    highest = std::max(highest, std::min(1.0, scaled));
    adjusted[order[rank]] = highest;
  }
  return adjusted;
}
