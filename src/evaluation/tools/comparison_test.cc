#include "core/output_charset.h"
#include "evaluation/tools/comparison.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

// The evaluator's own words, written in UTF-8 as its source writes them, as the user's
// character set shows them: transliterated in the C locale, code page 1252 on Windows.
std::string Own(std::string_view utf8) { return InCharset(utf8, UserCharset()); }

// The length of a longest common subsequence, the slow sure way.
std::size_t CommonLength(const Keys& a, const Keys& b) {
  std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                         : std::max(table[i - 1][j], table[i][j - 1]);
    }
  }
  return table[a.size()][b.size()];
}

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
  for (std::size_t i = 0; i < 900; ++i) close[i * 100] = first.size();  // 1,800 edits: still compared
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
      {{1, 2, 3}, {1, 9, 8, 3}, "1~1 b2>1"},            // the extra line after the changed one
      {{1, 2, 3, 4}, {1, 9, 4}, "1~1 a2>1"},
      {{1, 2, 3}, {1, 9, 2, 3}, "b1>0"},
      {{1, 2, 3}, {1, 2, 2, 3}, "b2=1"},                // typed twice
      {{5, 6}, {5, 5, 6}, "b1=0"},
      {{1, 3}, {1, 3, 3}, "b2=1"},
      {{1, 2, 2, 3}, {1, 2, 3}, "a2=1"},
      {{2, 3}, {2, 2, 2, 3}, "b1=0 b2=0"},              // three times
      {{1, 2}, {3, 3, 2}, "0~0 b1>0"},                   // its copy is no shared line
      {{5, 7}, {6, 7, 7}, "0~0 b1=2"},                   // its copy after it
      {{1, 2, 3, 4}, {1, 3, 2, 4}, "a1<>b1"},            // two slips in the other order
      {{1, 3, 2, 4}, {1, 2, 3, 4}, "a1<>b1"},
      {{2, 1}, {1, 2}, "a0<>b0"},
      {{1, 2}, {2, 1}, "a0<>b0"},
      {{1, 2, 3, 4, 5}, {1, 3, 4, 2, 5}, "a1>0 b3>3"},  // moved further: no swap
      {{1, 2, 1, 2}, {2, 1, 2, 1}, "a0>-1 b3>3"},
      {{1, 2, 3}, {1, 2, 3}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Named(c.first, c.second), c.named) << ::testing::PrintToString(c.first) << " / "
                                                 << ::testing::PrintToString(c.second);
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

// Only the lines a difference shows are read again.
TEST(ShownNumbers, TheLinesOfEachDifference) {
  TypingLines first;
  TypingLines second;
  first.keys = {1, 2, 3, 10, 11, 4, 12, 13, 5, 14};
  second.keys = {1, 3, 2, 10, 11, 4, 4, 12, 13, 9, 14};
  for (std::uint64_t i = 0; i < first.keys.size(); ++i) first.numbers.push_back(i + 1);
  for (std::uint64_t i = 0; i < second.keys.size(); ++i) second.numbers.push_back(i + 11);
  std::vector<Difference> differences;
  ASSERT_TRUE(CompareTypings(first.keys, second.keys, differences));
  std::vector<std::uint64_t> first_numbers;
  std::vector<std::uint64_t> second_numbers;
  ShownNumbers(differences, first, second, first_numbers, second_numbers);
  // The swap of 2 and 3, the doubled 4, 5 changed into 9.
  EXPECT_EQ(first_numbers, (std::vector<std::uint64_t>{2, 3, 9}));
  EXPECT_EQ(second_numbers, (std::vector<std::uint64_t>{12, 13, 16, 20}));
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

// The whole comparison of two small typings, byte for byte, where a difference lies before
// every line both share or just after the first of them.
TEST(CompareTypingFiles, PlacesLinesMissingBeforeAllOthers) {
  const std::string blank_lines(200000, '\n');  // more than the head keeps as a neighbour
  const std::string fewer_blank_lines(100000, '\n');
  const struct {
    std::string first, second, counts, written;
  } cases[] = {
      {"58158110\n147238409\n", "147238409\n", "(2 Zeilen) und b.txt (1 Zeilen)",
       "Unterschied 1: Zeile 1 in a.txt fehlt in b.txt (dort nach dem Anfang)\n"
       "  a.txt: 58158110\n"},
      {"147238409\n", "\n58158110\n147238409\n", "(1 Zeilen) und b.txt (2 Zeilen)",
       "Unterschied 1: Zeile 2 in b.txt fehlt in a.txt (dort nach dem Anfang)\n"
       "  b.txt: 58158110\n"},
      {"147238409\n58158110\n", "147238409\nk.A.\n58158110\n", "(2 Zeilen) und b.txt (3 Zeilen)",
       "Unterschied 1: Zeile 2 in b.txt fehlt in a.txt (dort nach Zeile 1)\n"
       "  b.txt: k.A.\n"},
      {"147238409\n" + blank_lines + "58158110\n", "147238409\n" + blank_lines + "k.A.\n58158110\n",
       "(2 Zeilen) und b.txt (3 Zeilen)", "Unterschied 1: Zeile 200002 in b.txt fehlt in a.txt (dort nach Zeile 1)\n"
       "  b.txt: k.A.\n"},
      // The shared line before fewer blank ones is kept as a neighbour: a copy of it is doubled.
      {"147238409\n" + fewer_blank_lines + "58158110\n",
       "147238409\n" + fewer_blank_lines + "147238409\n58158110\n", "(2 Zeilen) und b.txt (3 Zeilen)",
       "Unterschied 1: Zeile 100002 in b.txt doppelt erfasst (wie Zeile 1)\n"
       "  b.txt: 147238409\n"},
  };
  for (const auto& c : cases) {
    std::istringstream first(c.first);
    std::istringstream second(c.second);
    std::ostringstream out;
    EXPECT_EQ(CompareTypingFiles("a.txt", first, "b.txt", second, out),
              ComparisonResult::kDifferent);
    EXPECT_EQ(out.str(), Own("Vergleich von a.txt " + c.counts +
                             ", leere Zeilen nicht gezählt\n\n" + c.written +
                             "\n1 Unterschied: bitte an den Zetteln prüfen.\n"));
  }
}

}  // namespace
