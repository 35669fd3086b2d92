/*
 * Parses filters from their typed form and checks the German wording built from them.
 */
#include "evaluation/wording/subgroup_text.h"

#include <gtest/gtest.h>

namespace {

TEST(DescribeFilter, QuestionAndItsOptionsInOrder) {
  AnswerFilter filter{};
  ASSERT_TRUE(ParseAnswerFilter("2=4,1", filter));
  // Typed as 4,1 but worded 1 before 4, since options are walked in ascending order.
  EXPECT_EQ(DescribeFilter(filter), "Frage 2: Gebiet Jugoslawien oder Tuerkei");
  // Reuses the filter, so nothing of question 2 may survive the second parse.
  ASSERT_TRUE(ParseAnswerFilter("1=5", filter));
  EXPECT_EQ(DescribeFilter(filter), "Frage 1: Keines von diesen genannten");
}

TEST(SubgroupText, NamesEveryFilterInTurn) {
  AnswerFilter second;
  AnswerFilter first;
  ASSERT_TRUE(ParseAnswerFilter("2=3,4", second));
  ASSERT_TRUE(ParseAnswerFilter("1=1", first));
  EXPECT_EQ(SubgroupText({}), "");
  EXPECT_EQ(SubgroupText({first}), "nur Teilnehmer mit " + DescribeFilter(first));
  // Question 2 stays ahead of question 1: the vector's order counts.
  EXPECT_EQ(SubgroupText({second, first}),
            "nur Teilnehmer mit " + DescribeFilter(second) + " und " + DescribeFilter(first));
}

}  // namespace
