/*
 * Checks the German number texts against literal strings, mainly where rounding, sign and grouping
 * meet.
 */
#include "evaluation/wording/german_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(GermanNumbers, CommaAndThousandsDots) {
  // 999.96 must carry into a fourth digit and gain a dot, and -0.25 must keep its sign before a
  // lone zero. 12.5 is exact in binary, so with no decimals it is a tie, expected to go to the
  // even 12.
  const struct {
    double value;
    int decimals;
    const char* shown;
  } decimals[] = {
      {0.1234, 3, "0,123"},
      {999.5, 1, "999,5"},
      {999.96, 1, "1.000,0"},
      {1000, 0, "1.000"},
      {2555813.3314, 3, "2.555.813,331"},
      {-1234.5, 1, "-1.234,5"},
      {-0.25, 2, "-0,25"},
      {123456, 2, "123.456,00"},
      {1e12, 0, "1.000.000.000.000"},
      {12.5, 0, "12"},
  };
  for (const auto& c : decimals) {
    EXPECT_EQ(Decimal(c.value, c.decimals), c.shown) << c.value << " with " << c.decimals;
  }
  // 999 and 1000 stand on both sides of the first dot; UINT64_MAX has twenty digits, which shows
  // that counts do not pass through a double.
  const struct {
    std::uint64_t count;
    const char* shown;
  } counts[] = {{0, "0"},
                {999, "999"},
                {1000, "1.000"},
                {12345, "12.345"},
                {100000, "100.000"},
                {1234567, "1.234.567"},
                {UINT64_MAX, "18.446.744.073.709.551.615"}};
  for (const auto& c : counts) EXPECT_EQ(Grouped(c.count), c.shown);
  EXPECT_EQ(Percent(1, 3), "33,3 %");
  EXPECT_EQ(Percent(0, 0), "0,0 %");
  EXPECT_EQ(Percent(5, 5), "100,0 %");
}

}  // namespace
