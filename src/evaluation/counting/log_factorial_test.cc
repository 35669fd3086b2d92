#include "evaluation/counting/log_factorial.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Against the C library's functions, which are within an ulp or so; the point of ours is
// that they are the same on every platform (the Windows build runs this under Wine).
TEST(PortableLog, AgreesWithTheLibrary) {
  for (double x : {1e-300, 1e-5, 0.1, 0.5, 0.70710678, 0.70710679, 1.0, 1.0000001, 2.0, 2.718281828,
                   10.0, 125.0, 126.0, 1e6, 123456789.0, 1e300}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(PortableLog(x), std::log(x), 4e-16 * std::max(1.0, std::abs(std::log(x))));
  }
  EXPECT_EQ(PortableLog(1.0), 0.0);
}

TEST(PortableExp, AgreesWithTheLibrary) {
  for (double x : {-745.0, -700.0, -50.5, -1.0, -1e-9, 0.0, 0.3465, 0.3466, 1.0, 20.25, 700.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(PortableExp(x), std::exp(x), 4e-16 * std::exp(x) + 1e-320);
  }
  EXPECT_EQ(PortableExp(0.0), 1.0);
  EXPECT_EQ(PortableExp(-800.0), 0.0);
}

// The table and the series meet at 126 without a step.
TEST(LogFactorial, AgreesWithLogGamma) {
  for (std::uint64_t k :
       {0ull, 1ull, 2ull, 3ull, 10ull, 125ull, 126ull, 127ull, 1000ull, 111000ull, 1000000ull}) {
    SCOPED_TRACE(k);
    const double expected = std::lgamma(static_cast<double>(k) + 1);
    EXPECT_NEAR(LogFactorial(k), expected, 1e-14 * std::max(1.0, expected));
  }
  EXPECT_EQ(LogFactorial(0), 0.0);
  EXPECT_EQ(LogFactorial(1), 0.0);
}

}  // namespace
