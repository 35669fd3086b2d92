#include "evaluation/wording/share_interval.h"

#include <gtest/gtest.h>

namespace {

// In percent with one decimal and the dash asked for; a share of nothing has none.
TEST(PercentInterval, AsTheReportsWriteIt) {
  EXPECT_EQ(PercentInterval(3, 7, "-"), "15,8-75,0");
  EXPECT_EQ(PercentInterval(0, 1, "-"), "0,0-79,3");
  EXPECT_EQ(PercentInterval(1, 1, "&#8211;"), "20,7&#8211;100,0");
  EXPECT_EQ(PercentInterval(81, 263, "-"), "25,5-36,6");
  EXPECT_EQ(PercentInterval(0, 0, "-"), "");
}

}  // namespace
