#include "evaluation/counting/wilson_interval.h"

#include <gtest/gtest.h>

namespace {

// R's prop.test(part, whole, correct = FALSE)$conf.int, to ten decimals; the first four
// rows after the ends are Newcombe's (1998) worked examples of the Wilson interval.
TEST(WilsonInterval, MeetsTheReferenceValues) {
  const struct {
    std::uint64_t part;
    std::uint64_t whole;
    double lower;
    double upper;
  } table[] = {
      {0, 1, 0.0, 0.7934506856},
      {1, 1, 0.2065493144, 1.0},
      {0, 10, 0.0, 0.2775327999},
      {10, 10, 0.7224672001, 1.0},
      {81, 263, 0.2552885199, 0.3662095770},
      {15, 148, 0.0623863995, 0.1604872417},
      {0, 20, 0.0, 0.1611251581},
      {1, 29, 0.0061132143, 0.1717552188},
      {3, 7, 0.1582198553, 0.7495416355},
      {1, 7, 0.0256796243, 0.5131278293},
      {5, 20, 0.1118617014, 0.4687008776},
      {29, 100, 0.2101483575, 0.3853889118},
      {0, 1000000, 0.0, 0.0000038414},
      {1, 1000000, 0.0000001765, 0.0000056649},
      {500000, 1000000, 0.4990200199, 0.5009799801},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(row.part) + " of " + std::to_string(row.whole));
    const ShareInterval interval = WilsonInterval(row.part, row.whole);
    EXPECT_NEAR(interval.lower, row.lower, 1e-10);
    EXPECT_NEAR(interval.upper, row.upper, 1e-10);
  }
}

// None or all of them: the interval ends at the share itself, exactly, not a rounding
// error beside it.
TEST(WilsonInterval, TheEndsAreExact) {
  for (const std::uint64_t whole : {1ULL, 2ULL, 7ULL, 1000ULL, 4000000000ULL}) {
    SCOPED_TRACE(whole);
    EXPECT_EQ(WilsonInterval(0, whole).lower, 0.0);
    EXPECT_EQ(WilsonInterval(whole, whole).upper, 1.0);
    EXPECT_GT(WilsonInterval(0, whole).upper, 0.0);
    EXPECT_LT(WilsonInterval(whole, whole).lower, 1.0);
  }
}

// A wider quantile gives a wider interval around the same share: 99 % for 3 of 7.
TEST(WilsonInterval, TakesOtherQuantiles) {
  // qnorm(0.995), and prop.test(3, 7, correct = FALSE, conf.level = 0.99)
  const ShareInterval interval = WilsonInterval(3, 7, 2.5758293035489);
  EXPECT_NEAR(interval.lower, 0.1163736805, 1e-9);
  EXPECT_NEAR(interval.upper, 0.8102850959, 1e-9);
}

}  // namespace
