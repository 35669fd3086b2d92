#include "evaluation/comparison/edit_script.h"

#include <gtest/gtest.h>

#include <random>

#include "testing/edit_script_check.h"

namespace {

constexpr std::size_t kAmple = 1000;  // more edits than any case here needs

// Sequences of few distinct keys, often near each other, as two typings are.
TEST(ShortestEdit, ValidAndShortestOnRandomSequences) {
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    EditKeys a(random() % 16);
    for (auto& key : a) key = random() % 4;
    EditKeys b = a;
    for (int change = static_cast<int>(random() % 6); change > 0; --change) {
      const std::size_t at = b.empty() ? 0 : random() % b.size();
      if (random() % 2 == 0) {
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), random() % 4);
      } else if (!b.empty()) {
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
    if (round % 3 == 0) {
      b.resize(random() % 16);
      for (auto& key : b) key = random() % 4;
    }
    std::vector<Edit> edits;
    ASSERT_TRUE(ShortestEdit(a, b, kAmple, edits));
    ASSERT_EQ(EditScriptProblem(a, b, edits), "")
        << ::testing::PrintToString(a) << " / " << ::testing::PrintToString(b);
  }
}

// The cap counts removals and additions alike, and a refused search leaves no edits.
TEST(ShortestEdit, StopsPastTheCap) {
  const EditKeys a = {1, 2, 3, 4, 5, 6};
  const EditKeys b = {1, 9, 3, 4, 8, 6};  // 4 edits
  std::vector<Edit> edits;
  EXPECT_TRUE(ShortestEdit(a, b, 4, edits));
  EXPECT_EQ(edits.size(), 4u);
  EXPECT_FALSE(ShortestEdit(a, b, 2, edits));
  EXPECT_TRUE(edits.empty());
  EXPECT_TRUE(ShortestEdit(a, a, 0, edits));
  EXPECT_TRUE(edits.empty());
  EXPECT_FALSE(ShortestEdit(a, {1, 2, 3, 4, 5}, 0, edits));
  EXPECT_TRUE(ShortestEdit({}, {7, 7}, 2, edits));
  EXPECT_EQ(EditScriptProblem({}, {7, 7}, edits), "");
}

// The removals of a place come before its additions, as diff writes them.
TEST(ShortestEdit, RemovalsBeforeAdditions) {
  std::vector<Edit> edits;
  ASSERT_TRUE(ShortestEdit({1, 2, 3}, {1, 5, 3}, kAmple, edits));
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_TRUE(edits[0].removed);
  EXPECT_EQ(edits[0].index, 1u);
  EXPECT_FALSE(edits[1].removed);
  EXPECT_EQ(edits[1].index, 1u);
}

}  // namespace
