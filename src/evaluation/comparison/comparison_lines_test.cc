#include "evaluation/comparison/comparison_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "evaluation/reading/line_reader.h"

namespace {

// The text as Windows' editors save "Unicode": UTF-16 little-endian with its mark.
std::string Utf16(const std::string& text) {
  std::string utf16 = "\xFF\xFE";
  for (const char c : text) utf16 += std::string{c, '\0'};
  return utf16;
}

constexpr std::size_t kSmallBlock = 1024;  // the least block, so that tests cross its edges

// Both typings read to their ends in small blocks, as the comparison reads them.
bool ReadBoth(const std::string& first_text, const std::string& second_text, LineKeys& keys,
              TypingLines (&lines)[2]) {
  std::istringstream first_in(first_text);
  std::istringstream second_in(second_text);
  TypingReader first(first_in, kSmallBlock);
  TypingReader second(second_in, kSmallBlock);
  return TypingReader::ReadBoth(first, second, keys, lines[0], lines[1]).kind == ReadFailure::kNone;
}

bool SameKey(const std::string& a, const std::string& b) {
  LineKeys keys;
  const std::optional<LineKey> first = keys.KeyOf(a);
  const std::optional<LineKey> second = keys.KeyOf(b);
  EXPECT_TRUE(first.has_value());
  EXPECT_TRUE(second.has_value());
  return first == second;
}

TEST(LineKeys, EqualExactlyForTheSameCodeOrTheSameWholeText) {
  const std::string long_text(3000, 'x');
  std::string differs_late = long_text;
  differs_late[2500] = 'y';
  std::string differs_early = long_text;
  differs_early[1000] = 'y';
  const std::string long_code = std::string(2000, ' ') + "147238409";
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {"147238409", " 147 238 409 \r", true},  // in groups, with white space and CR
      {"147238409", "147.238.409", true},
      {"147238409", "0147238409", true},  // a leading zero on a code
      {"147238409", "+147238409", true},
      {"-47109185", "-47 109 185", true},
      {"147238409", "147238408", false},
      {"12345", "12345", true},  // an integer that is no code, as text
      {"12345", "012345", false},
      {"012345", "0012345", false},  // leading zeros on a text are text too
      {"12 345", "12345", false},
      {"9999999999", "9999999999", true},  // ten digits: no code, as text
      {"99999999999", "9999999999", false},
      {"4442205705", "147238409", false},  // no code, though 2^32 more than one
      {"-4147728887", "147238409", false},
      {"k.A.", " k.A.\t", true},
      {"k.A.", "k.a.", false},
      {long_text, long_text, true},
      {long_text, differs_early, false},
      {long_text, differs_late, true},  // past the line bound, read past as entry does
      {long_text, long_text.substr(0, 1024),
       false},  // but a line cut short is no line of its start
      {long_text, long_text.substr(0, 1025), true},
      {long_code, "147238409", false},    // too long for a code, as the evaluation rejects it
      {" 147238409", "147238409", true},  // white space around a code is no text
      // A code as long as a line may be, with zeros in front, is that code; a byte more
      // and it is a rejected line's text.
      {std::string(1024 - 9, '0') + "147238409", "147238409", true},
      {std::string(1025 - 9, '0') + "147238409", "147238409", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameKey(c.a, c.b), c.same) << c.a.substr(0, 40) << " / " << c.b.substr(0, 40);
  }
  LineKeys keys;
  EXPECT_FALSE(keys.KeyOf(" \t\r"));
  EXPECT_TRUE(keys.KeyOf(std::string(5000, ' ')));  // a line too long, no blank one
  EXPECT_TRUE(keys.KeyOf(std::string(kMaxLineLength, ' '), true));
  // However many texts one table holds, none takes the key of an integer; -1 is 0xFFFFFFFF.
  std::set<LineKey> keyed;
  for (const char* const line : {"k.A.", "x", "y", "-1", "-2", "12345", "x"}) {
    const std::optional<LineKey> key = keys.KeyOf(line);
    ASSERT_TRUE(key);
    keyed.insert(*key);
  }
  EXPECT_EQ(keyed.size(), 6u);
}

// Many distinct texts, past every growth of the table: each keeps its key, found again
// however the table grew after it came, and no two share one.
TEST(LineKeys, ManyTextsEachKeepItsKey) {
  LineKeys keys;
  std::vector<LineKey> first;
  first.reserve(50000);
  for (int i = 0; i < 50000; ++i) first.push_back(*keys.KeyOf("Zettel " + std::to_string(i)));
  EXPECT_EQ(std::set<LineKey>(first.begin(), first.end()).size(), first.size());
  for (int i = 0; i < 50000; ++i) {
    ASSERT_EQ(*keys.KeyOf("Zettel " + std::to_string(i)), first[static_cast<std::size_t>(i)]) << i;
  }
}

TEST(LineKeys, FiveAnswersOnlyForSuchCodes) {
  LineKeys keys;
  const auto five = [&](const std::string& line) {
    const std::optional<LineKey> key = keys.KeyOf(line);
    EXPECT_TRUE(key);
    return key && HasFiveAnswers(*key);
  };
  EXPECT_TRUE(five("147238409"));
  EXPECT_TRUE(five("147 238 409"));
  EXPECT_FALSE(five("261720421"));  // the slip of typing-zweite.txt
  EXPECT_FALSE(five("12345"));
  EXPECT_FALSE(five("k.A."));
}

std::vector<std::string> LinesOf(TypingReader& reader) {
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.NextLine(line)) lines.emplace_back(line);
  return lines;
}

// The reader gives what the evaluation's reader gives, in every encoding, and long lines
// cut as it cuts them.
TEST(TypingReader, ReadsAsTheEvaluationReads) {
  const std::string utf16_le = std::string(
                                   "1\0"
                                   "4\0"
                                   "7\0\n\0"
                                   "k\0\xE4\0\x20\x20",
                                   14) +
                               "\n";
  for (const std::string& input : {std::string("147238409\r\n\n 261 720 420\nlast"),
                                   std::string("\xEF\xBB\xBF"
                                               "1\n2\n"),
                                   std::string("\xFF\xFE") + utf16_le, utf16_le,
                                   std::string("\xFE\xFF\0"
                                               "1\0\n\0"
                                               "2",
                                               8),
                                   std::string("\0"
                                               "1\0"
                                               "4\0\n\0"
                                               "2",
                                               7),
                                   std::string("\xFF\xFE", 2),
                                   std::string(2500, '7') + "\n" + std::string(3000, 'k') + "\n"}) {
    std::istringstream ours_in(input);
    std::istringstream theirs_in(input);
    TypingReader reader(ours_in, kSmallBlock);
    LineReader theirs(theirs_in, kSmallBlock);
    const std::vector<std::string> ours = LinesOf(reader);
    std::vector<std::string> expected;
    LineReader::Line line;
    while (theirs.Next(line)) expected.emplace_back(line.text);
    ASSERT_EQ(ours.size(), expected.size()) << input.substr(0, 20);
    EXPECT_EQ(ours, expected);
  }
}

// Every size of the last read at a block's edge, down to a single byte, is read whole.
TEST(TypingReader, EveryByteUpToTheEndWhereverTheLastReadStops) {
  for (std::size_t size = 2 * kSmallBlock - 12; size <= 3 * kSmallBlock + 12; ++size) {
    std::string input;
    while (input.size() < size) input += "12345678\n";
    input.resize(size);
    std::istringstream in(input);
    TypingReader reader(in, kSmallBlock);
    std::string joined;
    for (const std::string& line : LinesOf(reader)) joined += line + "\n";
    if (input.back() != '\n') joined.pop_back();
    EXPECT_EQ(joined, input) << size;
  }
}

// ReadBoth skips the shared head without keying it; what it reports must be what
// keying every line of each typing would give, wherever the head ends against the blocks.
TEST(ReadBoth, AgreesWithKeyingEveryLine) {
  std::mt19937 random(19);
  const std::vector<std::string> pieces = {"147238409", "261 720 420",          "",          "k.A.",
                                           " ",         std::string(1500, '5'), "58158110\r"};
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> a(random() % 600);
    for (auto& line : a) line = pieces[random() % pieces.size()];
    std::vector<std::string> b = a;
    for (int change = static_cast<int>(random() % 3); change > 0 && !b.empty(); --change) {
      b[random() % b.size()] = pieces[random() % pieces.size()];
    }
    if (round % 5 == 0 && !b.empty()) b.resize(random() % b.size());
    const auto joined = [&](const std::vector<std::string>& lines) {
      std::string text;
      for (const std::string& line : lines) text += line + "\n";
      if (round % 4 == 1 && !text.empty()) text.pop_back();  // a last line without LF
      return round % 3 == 2 ? Utf16(text) : text;
    };
    LineKeys keys;
    TypingLines lines[2];
    ASSERT_TRUE(ReadBoth(joined(a), joined(b), keys, lines));
    EXPECT_EQ(lines[0].head, lines[1].head);
    EXPECT_EQ(lines[0].head_number, lines[1].head_number);
    int side = 0;
    for (const std::vector<std::string>* typing : {&a, &b}) {
      std::vector<LineKey> all_keys;
      std::vector<std::uint64_t> all_numbers;
      for (std::size_t i = 0; i < typing->size(); ++i) {
        const std::optional<LineKey> key = keys.KeyOf((*typing)[i]);
        if (!key) continue;
        all_keys.push_back(*key);
        all_numbers.push_back(i + 1);
      }
      const TypingLines& got = lines[side++];
      ASSERT_EQ(got.count(), all_keys.size()) << "round " << round;
      EXPECT_EQ(got.keys,
                std::vector<LineKey>(all_keys.begin() + static_cast<std::ptrdiff_t>(got.head),
                                     all_keys.end()));
      EXPECT_EQ(got.numbers, std::vector<std::uint64_t>(
                                 all_numbers.begin() + static_cast<std::ptrdiff_t>(got.head),
                                 all_numbers.end()));
      EXPECT_EQ(got.head_number, got.head == 0 ? 0 : all_numbers[got.head - 1]);
    }
    if (HasFailure()) return;
  }
}

// Identical typings are counted and not keyed; a difference keys from the line before it.
TEST(ReadBoth, KeysOnlyFromTheLineBeforeTheFirstDifference) {
  std::string same;
  for (int i = 0; i < 5000; ++i) same += "147238409\n\n";
  std::string other = same;
  other.replace(other.size() - 22, 9, "261720420");  // the last but one code
  for (const auto& [second_text, head, keyed] :
       {std::tuple<std::string, std::uint64_t, std::size_t>{same, 4999, 1}, {other, 4997, 3}}) {
    LineKeys keys;
    TypingLines lines[2];
    ASSERT_TRUE(ReadBoth(same, second_text, keys, lines));
    EXPECT_EQ(lines[1].head, head);
    EXPECT_EQ(lines[1].keys.size(), keyed);
    EXPECT_EQ(lines[1].head_number, 2 * head - 1);
  }
}

// A stream that cannot go back to its start, as a pipe: its lines come once.
class OneWay : public std::streambuf {
 public:
  explicit OneWay(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 private:
  std::string text_;
};

TEST(TypingReader, SaysWhenItCannotGoBack) {
  OneWay bytes("147238409\nk.A.\n");
  std::istream in(&bytes);
  TypingReader reader(in, kSmallBlock);
  EXPECT_EQ(LinesOf(reader), (std::vector<std::string>{"147238409", "k.A."}));
  EXPECT_FALSE(reader.Rewind());
  std::map<std::uint64_t, std::string> shown;
  EXPECT_FALSE(ReadShownLines(reader, {2}, shown));
}

// Going back from the middle of a typing drops what was read ahead of the line given last.
TEST(TypingReader, RewindsFromAnyLine) {
  std::istringstream in("147238409\nk.A.\n58158110\n");
  TypingReader reader(in, kSmallBlock);
  std::string_view line;
  ASSERT_TRUE(reader.NextLine(line));
  ASSERT_TRUE(reader.Rewind());
  EXPECT_EQ(LinesOf(reader), (std::vector<std::string>{"147238409", "k.A.", "58158110"}));
  EXPECT_EQ(reader.number(), 3u);
}

TEST(ReadShownLines, ReadsTheWantedLinesAgain) {
  std::istringstream in("1\n\n  147 238 409  \n" + std::string(3000, 'x') + "\nk.A.\n");
  TypingReader reader(in, kSmallBlock);
  EXPECT_EQ(LinesOf(reader).size(), 5u);
  std::map<std::uint64_t, std::string> shown;
  ASSERT_TRUE(ReadShownLines(reader, {5, 3, 4, 3}, shown));
  EXPECT_EQ(shown, (std::map<std::uint64_t, std::string>{
                       {3, "147 238 409"}, {4, std::string(kMaxLineLength, 'x')}, {5, "k.A."}}));
  std::map<std::uint64_t, std::string> beyond;
  EXPECT_FALSE(ReadShownLines(reader, {9}, beyond));
  // Read again from its start, UTF-16 of an odd length is decoded as the first time.
  std::istringstream utf16(Utf16("k.A.\n\n147238409\n") + "\x01");
  TypingReader again(utf16, kSmallBlock);
  EXPECT_EQ(LinesOf(again), (std::vector<std::string>{"k.A.", "", "147238409"}));
  std::map<std::uint64_t, std::string> texts;
  ASSERT_TRUE(ReadShownLines(again, {1, 3}, texts));
  EXPECT_EQ(texts, (std::map<std::uint64_t, std::string>{{1, "k.A."}, {3, "147238409"}}));
}

// A line however long is its first kMaxLineLength bytes, the rest read past, whether it
// ends in an LF or at the end, and whatever block it lies across.
TEST(TypingReader, CutsALineLongerThanTheBound) {
  const std::string endless(std::size_t{3} * 1000 * 1000, '\0');
  for (const std::string& input : {endless, endless + "\n1\n", "1\n" + endless}) {
    std::istringstream in(input);
    TypingReader reader(in, kSmallBlock);
    std::vector<std::pair<std::string, bool>> lines;
    std::string_view line;
    while (reader.NextLine(line)) lines.emplace_back(line, reader.cut());
    std::vector<std::pair<std::string, bool>> expected;
    if (input[0] == '1') expected.emplace_back("1", false);
    expected.emplace_back(std::string(kMaxLineLength, '\0'), true);
    if (input.back() == '\n') expected.emplace_back("1", false);
    EXPECT_EQ(lines, expected);
  }
}

// The distinct texts stop at their bound, the keyed lines at theirs, and say which typing.
TEST(ReadBoth, StopsAtItsBounds) {
  constexpr std::size_t kText = LineKeys::kTextOverhead + 5;  // what a text of 5 bytes takes
  LineKeys small(2 * kText);
  EXPECT_TRUE(small.KeyOf("abcde"));
  EXPECT_TRUE(small.KeyOf("abcde"));  // known already: nothing more kept
  EXPECT_TRUE(small.KeyOf("fghij"));
  EXPECT_FALSE(small.full());
  EXPECT_TRUE(small.KeyOf("147238409"));  // codes take no room
  EXPECT_FALSE(small.KeyOf("k"));
  EXPECT_TRUE(small.full());

  const auto failure = [](const std::string& a, const std::string& b, std::size_t most_texts,
                          std::size_t most_lines) {
    std::istringstream first_in(a);
    std::istringstream second_in(b);
    TypingReader first(first_in, kSmallBlock);
    TypingReader second(second_in, kSmallBlock);
    LineKeys keys(most_texts);
    TypingLines lines[2];
    return TypingReader::ReadBoth(first, second, keys, lines[0], lines[1], most_lines);
  };
  const auto said = [](const ReadFailure& f) {
    return f.kind != ReadFailure::kNone ? std::to_string(f.kind) + "/" + std::to_string(f.side)
                                        : std::string("read");
  };
  EXPECT_EQ(said(failure("1\n2\n3\n", "9\n2\n3\n", 100, 3)), "read");
  EXPECT_EQ(said(failure("1\n2\n3\n4\n", "9\n2\n3\n", 100, 3)), "2/0");
  EXPECT_EQ(said(failure("1\n2\n3\n", "9\n2\n3\n\n\n4\n", 100, 3)), "2/1");
  constexpr std::size_t kTwoTexts = 2 * (LineKeys::kTextOverhead + 3);
  EXPECT_EQ(said(failure("1\nabc\n", "2\nabc\ndef\n", kTwoTexts, 10)), "read");
  EXPECT_EQ(said(failure("1\nabc\n", "2\nabc\ndefg\n", kTwoTexts, 10)), "3/1");
}

// The code with five answers one slip away, for numbers only, and none for such a code.
TEST(HintedKey, TheTypoHintOfANumber) {
  LineKeys keys;
  const auto key = [&](const std::string& line) { return *keys.KeyOf(line); };
  EXPECT_EQ(HintedKey(key("66484247")), key("66482447"));  // two digits swapped
  EXPECT_EQ(HintedKey(key("66482447")), std::nullopt);     // a code with five answers
  EXPECT_EQ(HintedKey(key("k.A.")), std::nullopt);
  EXPECT_EQ(HintedKey(key("-66484247")), std::nullopt);
}

}  // namespace
