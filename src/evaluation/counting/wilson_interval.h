// How far a share seen among the participants may lie from the share in the whole
// population they come from: the 95 % Wilson score interval.
#ifndef UMFRAGE_EVALUATION_COUNTING_WILSON_INTERVAL_H_
#define UMFRAGE_EVALUATION_COUNTING_WILSON_INTERVAL_H_

#include <cstdint>

// Shares from 0 to 1.
struct ShareInterval {
  double lower;
  double upper;
};

// The normal quantile of 97.5 %, for a two-sided 95 % interval.
inline constexpr double kNormalQuantile95 = 1.959963984540054;

// The Wilson score interval of `part` out of `whole` (part <= whole, whole > 0): unlike
// the plain normal interval it stays inside 0 to 1 and holds for small counts; 0 of n
// starts at 0 exactly and n of n ends at 1 exactly.
ShareInterval WilsonInterval(std::uint64_t part, std::uint64_t whole,
                             double quantile = kNormalQuantile95);

#endif  // UMFRAGE_EVALUATION_COUNTING_WILSON_INTERVAL_H_
