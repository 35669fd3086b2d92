#include "evaluation/counting/log_factorial.h"

#include <array>
#include <cmath>

namespace {

// ln 2 in two parts, the first with its low bits zero, so that k * kLn2High is exact.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kSqrtHalf = 0.70710678118654752440;

// Up to here the table; beyond, Stirling's series is exact to double precision.
constexpr std::uint64_t kTabled = 126;

const std::array<double, kTabled>& LogFactorials() {
  static const std::array<double, kTabled> table = [] {
    std::array<double, kTabled> built{};
    for (std::uint64_t k = 2; k < kTabled; ++k) {
      built[k] = built[k - 1] + PortableLog(static_cast<double>(k));
    }
    return built;
  }();
  return table;
}

}  // namespace

// x = m 2^e with m in [sqrt(1/2), sqrt(2)); ln m = 2 atanh(s), s = (m - 1) / (m + 1), whose
// series in s^2 <= 0.0295 is below the last bit after 12 terms.
double PortableLog(double x) {
  int exponent = 0;
  double mantissa = std::frexp(x, &exponent);
  if (mantissa < kSqrtHalf) {
    mantissa *= 2;
    --exponent;
  }
  const double s = (mantissa - 1) / (mantissa + 1);
  const double s2 = s * s;
  double series = 0;
  for (int odd = 23; odd >= 3; odd -= 2) series = (series + 1.0 / odd) * s2;
  const double log_mantissa = 2 * s + 2 * s * series;
  return exponent * kLn2High + (log_mantissa + exponent * kLn2Low);
}

// e^x = 2^k e^r with |r| <= ln(2) / 2, where 18 terms of the series of e^r reach the last bit.
double PortableExp(double x) {
  constexpr double kBelowSmallest = -745.2;  // e^x rounds to 0 below
  constexpr double kAboveLargest = 709.8;
  if (x < kBelowSmallest) return 0;
  if (x > kAboveLargest) return HUGE_VAL;
  const double k = std::floor(x / (kLn2High + kLn2Low) + 0.5);
  const double r = (x - k * kLn2High) - k * kLn2Low;
  double series = 1;
  for (int n = 18; n >= 1; --n) series = 1 + series * r / n;
  return std::ldexp(series, static_cast<int>(k));
}

double LogFactorial(std::uint64_t k) {
  if (k < kTabled) return LogFactorials()[k];
  constexpr double kHalfLog2Pi = 0.91893853320467274178;
  const auto n = static_cast<double>(k);
  return (n + 0.5) * PortableLog(n) - n + kHalfLog2Pi + (1 / n) * (1 / 12.0 - 1 / (360.0 * n * n));
}
