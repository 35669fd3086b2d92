#include "evaluation/counting/wilson_interval.h"

#include <algorithm>
#include <cmath>

ShareInterval WilsonInterval(std::uint64_t part, std::uint64_t whole, double quantile) {
  const double n = static_cast<double>(whole);
  const double share = static_cast<double>(part) / n;
  const double z2 = quantile * quantile;
  const double scale = 1 + z2 / n;
  const double centre = (share + z2 / (2 * n)) / scale;
  const double half = quantile * std::sqrt(share * (1 - share) / n + z2 / (4 * n * n)) / scale;
  // At the ends centre and half are equal in exact arithmetic; rounding must not move the
  // bound off 0 or 1.
  return {part == 0 ? 0.0 : std::max(0.0, centre - half),
          part == whole ? 1.0 : std::min(1.0, centre + half)};
}
