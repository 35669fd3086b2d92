#include "evaluation/wording/subgroup_text.h"

#include <gtest/gtest.h>

namespace {

TEST(SubgroupText, NamesEveryFilterInTurn) {
  AnswerFilter second;
  AnswerFilter first;
  ASSERT_TRUE(ParseAnswerFilter("2=3,4", second));
  ASSERT_TRUE(ParseAnswerFilter("1=1", first));
  EXPECT_EQ(SubgroupText({}), "");
  EXPECT_EQ(SubgroupText({first}), "nur Teilnehmer mit " + DescribeFilter(first));
  EXPECT_EQ(SubgroupText({second, first}),
            "nur Teilnehmer mit " + DescribeFilter(second) + " und " + DescribeFilter(first));
}

}  // namespace
