#include "evaluation/comparison/differences.h"

#include <gtest/gtest.h>

#include <random>

#include "testing/edit_script_check.h"

namespace {

// Checks that the differences are a valid edit: each line named at most once, in order,
// and the lines not named equal in both, one by one.
void ExpectValidAndShortest(const Keys& a, const Keys& b) {
  std::vector<Difference> differences;
  ASSERT_TRUE(CompareTypings(a, b, differences));
  std::vector<bool> named_a(a.size());
  std::vector<bool> named_b(b.size());
  std::size_t edits = 0;
  const auto name = [](std::vector<bool>& named, std::ptrdiff_t index) {
    ASSERT_FALSE(named[static_cast<std::size_t>(index)]);
    named[static_cast<std::size_t>(index)] = true;
  };
  for (const Difference& d : differences) {
    if (d.kind == Difference::kSwapped) {
      // Two lines in the other order: one of them removed and added again.
      for (std::ptrdiff_t k = 0; k < 2; ++k) {
        name(named_a, d.first + k);
        name(named_b, d.second + k);
      }
      ASSERT_EQ(a[static_cast<std::size_t>(d.first)], b[static_cast<std::size_t>(d.second) + 1]);
      ASSERT_EQ(a[static_cast<std::size_t>(d.first) + 1], b[static_cast<std::size_t>(d.second)]);
      edits += 2;
      continue;
    }
    if (d.first >= 0) {
      name(named_a, d.first);
      ++edits;
    }
    if (d.second >= 0) {
      name(named_b, d.second);
      ++edits;
    }
  }
  // A doubled line is a copy of a line both share.
  for (const Difference& d : differences) {
    if (d.kind != Difference::kDoubled) continue;
    const Keys& side = d.first >= 0 ? a : b;
    const std::ptrdiff_t index = d.first >= 0 ? d.first : d.second;
    ASSERT_EQ(side[static_cast<std::size_t>(index)], side[static_cast<std::size_t>(d.like)]);
    ASSERT_FALSE((d.first >= 0 ? named_a : named_b)[static_cast<std::size_t>(d.like)]);
  }
  Keys kept_a;
  Keys kept_b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!named_a[i]) kept_a.push_back(a[i]);
  }
  for (std::size_t j = 0; j < b.size(); ++j) {
    if (!named_b[j]) kept_b.push_back(b[j]);
  }
  ASSERT_EQ(kept_a, kept_b);
  ASSERT_EQ(edits, a.size() + b.size() - 2 * CommonLength(a, b));
}

TEST(CompareTypings, ShortestOnRandomTypings) {
  std::mt19937 random(2026);
  for (int round = 0; round < 3000; ++round) {
    Keys a(random() % 14);
    for (auto& key : a) key = random() % 4;
    Keys b = a;
    for (int change = static_cast<int>(random() % 5); change > 0; --change) {
      const std::size_t at = b.empty() ? 0 : random() % b.size();
      switch (random() % 3) {
        case 0:
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), random() % 4);
          break;
        case 1:
          if (!b.empty()) b.erase(b.begin() + static_cast<std::ptrdiff_t>(at));
          break;
        default:
          if (!b.empty()) b[at] = random() % 4;
      }
    }
    if (round % 3 == 0) {  // now and then two unrelated ones
      b.resize(random() % 14);
      for (auto& key : b) key = random() % 4;
    }
    ExpectValidAndShortest(a, b);
    if (HasFatalFailure()) return;
  }
}

// A changed, a skipped and an extra slip, each one difference where it happened.
TEST(CompareTypings, PairsChangesAndPlacesMissingLines) {
  const Keys first = {10, 11, 12, 13, 14, 15, 16};
  const Keys second = {10, 19, 12, 14, 15, 30, 16};
  std::vector<Difference> differences;
  ASSERT_TRUE(CompareTypings(first, second, differences));
  ASSERT_EQ(differences.size(), 3u);
  EXPECT_EQ((std::vector<std::ptrdiff_t>{differences[0].first, differences[0].second}),
            (std::vector<std::ptrdiff_t>{1, 1}));  // 11 typed as 19
  EXPECT_EQ((std::vector<std::ptrdiff_t>{differences[1].first, differences[1].second,
                                         differences[1].after}),
            (std::vector<std::ptrdiff_t>{3, -1, 2}));  // 13 skipped after the second's 12
  EXPECT_EQ((std::vector<std::ptrdiff_t>{differences[2].first, differences[2].second,
                                         differences[2].after}),
            (std::vector<std::ptrdiff_t>{-1, 5, 5}));  // 30 extra, after the first's 15
  std::vector<Difference> none;
  EXPECT_TRUE(CompareTypings(first, first, none));
  EXPECT_TRUE(none.empty());
  std::vector<Difference> at_start;
  EXPECT_TRUE(CompareTypings({1, 2}, {2}, at_start));
  ASSERT_EQ(at_start.size(), 1u);
  EXPECT_EQ(at_start[0].after, -1);
}

// 100,000 lines with a few slips: quick, as the edits are few.
TEST(CompareTypings, LongTypingsWithFewDifferences) {
  Keys first(100000);
  for (std::size_t i = 0; i < first.size(); ++i) first[i] = i * 7;
  Keys second = first;
  second.erase(second.begin() + 500);
  second[70000] = 1;
  second.insert(second.begin() + 90000, 3);
  std::vector<Difference> differences;
  ASSERT_TRUE(CompareTypings(first, second, differences));
  ASSERT_EQ(differences.size(), 3u);
  EXPECT_EQ(differences[0].first, 500);
  EXPECT_EQ(differences[1].first, 70001);
  EXPECT_EQ(differences[1].second, 70000);
}

// Two unrelated files stop the search early instead of taking hours.
TEST(CompareTypings, GivesUpOnUnrelatedFiles) {
  Keys first(100000);
  Keys second(100000);
  for (std::size_t i = 0; i < first.size(); ++i) {
    first[i] = i;
    second[i] = i + first.size();
  }
  std::vector<Difference> differences;
  EXPECT_FALSE(CompareTypings(first, second, differences));
  Keys close = first;
  for (std::size_t i = 0; i < 900; ++i)
    close[i * 100] = first.size();  // 1,800 edits: still compared
  EXPECT_TRUE(CompareTypings(first, close, differences));
  EXPECT_EQ(differences.size(), 900u);
}

// The differences as the operator would name them: "1~1" a changed line, "a2>1" a line of
// the first only (after the second's line 1), "b3=2" a line of the second typed twice
// (like its line 2), "a1<>b1" two lines swapped; indices from 0.
std::string Named(const Keys& first, const Keys& second) {
  std::vector<Difference> differences;
  if (!CompareTypings(first, second, differences)) return "too many";
  std::string named;
  for (const Difference& d : differences) {
    if (!named.empty()) named += ' ';
    const std::string side = d.first >= 0 ? "a" : "b";
    const std::string index = std::to_string(d.first >= 0 ? d.first : d.second);
    switch (d.kind) {
      case Difference::kChanged:
        named += std::to_string(d.first) + "~" + std::to_string(d.second);
        break;
      case Difference::kMissing:
        named += side + index + ">" + std::to_string(d.after);
        break;
      case Difference::kDoubled:
        named += side + index + "=" + std::to_string(d.like);
        break;
      case Difference::kSwapped:
        named += "a" + std::to_string(d.first) + "<>b" + std::to_string(d.second);
        break;
    }
  }
  return named;
}

TEST(CompareTypings, NamesEachDifference) {
  const struct {
    Keys first, second;
    std::string named;
  } cases[] = {
      {{1, 2, 3}, {1, 9, 8, 3}, "1~1 b2>1"},  // the extra line after the changed one
      {{1, 2, 3, 4}, {1, 9, 4}, "1~1 a2>1"},
      {{1, 2, 3}, {1, 9, 2, 3}, "b1>0"},
      {{1, 2, 3}, {1, 2, 2, 3}, "b2=1"},  // typed twice
      {{5, 6}, {5, 5, 6}, "b1=0"},
      {{1, 3}, {1, 3, 3}, "b2=1"},
      {{1, 2, 2, 3}, {1, 2, 3}, "a2=1"},
      {{2, 3}, {2, 2, 2, 3}, "b1=0 b2=0"},     // three times
      {{1, 2}, {3, 3, 2}, "0~0 b1>0"},         // its copy is no shared line
      {{5, 7}, {6, 7, 7}, "0~0 b1=2"},         // its copy after it
      {{1, 2, 3, 4}, {1, 3, 2, 4}, "a1<>b1"},  // two slips in the other order
      {{1, 3, 2, 4}, {1, 2, 3, 4}, "a1<>b1"},
      {{2, 1}, {1, 2}, "a0<>b0"},
      {{1, 2}, {2, 1}, "a0<>b0"},
      {{1, 2, 3, 4, 5}, {1, 3, 4, 2, 5}, "a1>0 b3>3"},  // moved further: no swap
      {{1, 2, 1, 2}, {2, 1, 2, 1}, "a0>-1 b3>3"},
      {{1, 2, 3}, {1, 2, 3}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Named(c.first, c.second), c.named)
        << ::testing::PrintToString(c.first) << " / " << ::testing::PrintToString(c.second);
  }
}

// A line at an end of its typing has no neighbour past that end, whatever the memory there
// holds: here the key of the line itself, left behind in the vector's room.
TEST(CompareTypings, NoCopyPastTheLastLine) {
  Keys longer = {1, 2, 3, 3};
  longer.pop_back();
  EXPECT_EQ(Named({1, 2}, longer), "b2>1");
  EXPECT_EQ(Named(longer, {1, 2}), "a2>1");
}

// The limit holds for lines at the ends too: a file against its first half is no typing
// of the same stack.
TEST(CompareTypings, LimitsEditsAtTheEnds) {
  Keys whole(6000);
  for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = i;
  const auto compared = [&](const Keys& first, const Keys& second) {
    std::vector<Difference> differences;
    const bool done = CompareTypings(first, second, differences);
    EXPECT_EQ(differences.empty(), !done || first == second);
    return done;
  };
  const Keys half(whole.begin(), whole.begin() + 3000);
  EXPECT_FALSE(compared(whole, half));
  EXPECT_FALSE(compared(half, whole));
  const Keys less(whole.begin(), whole.end() - kMostEdits);
  EXPECT_TRUE(compared(whole, less));
  EXPECT_TRUE(compared(less, whole));
  const Keys less_one(whole.begin(), whole.end() - kMostEdits - 1);
  EXPECT_FALSE(compared(whole, less_one));
  const Keys late(whole.begin() + kMostEdits + 1, whole.end());
  EXPECT_FALSE(compared(late, whole));
  Keys changed = whole;  // 1,000 lines changed: 2,000 edits, still compared
  for (std::size_t i = 0; i < 1000; ++i) changed[i * 6] += 100000;
  EXPECT_TRUE(compared(whole, changed));
  changed.push_back(1);
  EXPECT_FALSE(compared(whole, changed));
}

}  // namespace
