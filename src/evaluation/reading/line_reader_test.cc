#include "evaluation/reading/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const std::string& input,
                                 std::size_t block_size = LineReader::kDefaultBlockSize) {
  std::istringstream in(input);
  LineReader reader(in, block_size);
  LineReader::Line line;
  std::vector<std::string> lines;
  while (reader.Next(line)) {
    lines.push_back(line.too_long ? "<too long>" + std::string(line.text) : std::string(line.text));
  }
  return lines;
}

TEST(LineReader, SplitsAtLineFeedsAcrossBlocks) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(LinesOf(""), Lines{});
  EXPECT_EQ(LinesOf("\n"), Lines{""});
  EXPECT_EQ(LinesOf("a\r\nb"), (Lines{"a\r", "b"}));
  EXPECT_EQ(LinesOf(std::string("a\0b\n", 4)), Lines{std::string("a\0b", 3)});
  const std::string longest(kMaxLineLength, '7');
  const std::string too_long(kMaxLineLength + 1, '7');
  // A too long line keeps its start, for the message, whether it fits a block or not.
  const std::string kept_start = "<too long>" + longest;
  EXPECT_EQ(LinesOf(longest + "\n" + too_long + "\nx"), (Lines{longest, kept_start, "x"}));
  EXPECT_EQ(LinesOf(too_long), Lines{kept_start});
  EXPECT_EQ(LinesOf(std::string(100000, '7') + "\nx", 4096), (Lines{kept_start, "x"}));
  EXPECT_EQ(LinesOf(too_long + "\nx", 16), (Lines{kept_start, "x"}));
  EXPECT_EQ(LinesOf(too_long + "\nx", 1), (Lines{kept_start, "x"}));
  // Lines that lie whole in the buffer after the first: the longest and one byte more.
  EXPECT_EQ(LinesOf("x\n" + longest + "\n" + too_long + "\n"), (Lines{"x", longest, kept_start}));
  // As the README says: 1,024 bytes are read, a longer line is too long.
  EXPECT_EQ(LinesOf("\n" + std::string(1024, '0') + "\n" + std::string(1025, '0') + "\n"),
            (Lines{"", std::string(1024, '0'), "<too long>" + std::string(1024, '0')}));
  // A longest line still unended when a block ends fills the buffer to its last byte.
  EXPECT_EQ(LinesOf(longest + "\n" + std::string(kMaxLineLength, '8') + "\n", kMaxLineLength),
            (Lines{longest, std::string(kMaxLineLength, '8')}));
  // Many blocks' worth: lines that straddle a block end come back whole.
  std::string many;
  Lines expected;
  for (int i = 0; i < 200000; ++i) {
    expected.push_back(std::to_string(i * 7919));
    many += expected.back() + '\n';
  }
  many += std::string(3 << 20, 'x') + "\nend";  // a line longer than any block
  expected.push_back("<too long>" + std::string(kMaxLineLength, 'x'));
  expected.push_back("end");
  EXPECT_EQ(LinesOf(many), expected);
}

// What Notepad and Excel save: UTF-8 with a mark, UTF-16 with a mark either way round, and
// UTF-16 without one. Every block size puts a block's end at every place once.
TEST(LineReader, ReadsWhatEditorsWrite) {
  using Lines = std::vector<std::string>;
  Lines codes;
  std::string text;
  for (int i = 0; i < 60; ++i) {  // beyond the first read, which takes a line's worth at least
    for (const char* line : {"147238409", "261720420", "L\xE4nder?"}) {
      codes.push_back(line);
      text += std::string(line) + "\r\n";
    }
  }
  const auto utf16 = [](const std::string& plain, bool big_endian) {
    std::string out;
    for (char c : plain) {
      const char high = c == '?' ? '\x26' : '\0';  // '?' stands for U+2603, beyond a byte
      const char low = c == '?' ? '\x03' : c;
      out += big_endian ? std::string{high, low} : std::string{low, high};
    }
    return out;
  };
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"plain", text},
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + text},
      {"UTF-16 LE with a mark", "\xFF\xFE" + utf16(text, false)},
      {"UTF-16 BE with a mark", "\xFE\xFF" + utf16(text, true)},
      {"UTF-16 LE without a mark", utf16(text, false)},
      {"UTF-16 BE without a mark", utf16(text, true)},
  };
  for (const auto& file : files) {
    for (std::size_t block = 1; block <= file.bytes.size() + 1; ++block) {
      Lines lines = LinesOf(file.bytes, block);
      for (std::string& line : lines) line = line.substr(0, line.find('\r'));
      ASSERT_EQ(lines, codes) << file.name << ", blocks of " << block;
    }
  }
  // A NUL or two in a file of bytes does not make it UTF-16.
  EXPECT_EQ(LinesOf(std::string("a\0b\n1\0\n", 7)),
            (Lines{std::string("a\0b", 3), std::string("1\0", 2)}));
}

// Whether each line ended with an LF, which tells the code entry to end the file's last line
// before it adds codes: found in the buffer, after a refill, or after a too long line.
TEST(LineReader, SaysWhichLinesEndWithALineFeed) {
  const std::string too_long(kMaxLineLength + 1, '7');
  const struct {
    std::string input;
    std::size_t block_size;
    std::vector<bool> ended;
  } cases[] = {
      {"a\nb\nc", LineReader::kDefaultBlockSize, {true, true, false}},
      {"a\nb\n", LineReader::kDefaultBlockSize, {true, true}},
      {"a\nb\nc", 1, {true, true, false}},
      {"a\n" + too_long, LineReader::kDefaultBlockSize, {true, false}},
      {"a\n" + too_long + "\n", LineReader::kDefaultBlockSize, {true, true}},
      {"a\n" + too_long, 16, {true, false}},
      {"a\n" + too_long + "\nb", 16, {true, true, false}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.input);
    LineReader reader(in, c.block_size);
    LineReader::Line line;
    std::vector<bool> ended;
    while (reader.Next(line)) ended.push_back(line.ended);
    EXPECT_EQ(ended, c.ended) << c.input.substr(0, 8) << ", blocks of " << c.block_size;
  }
}

TEST(LineReader, SaysWhenReadingFails) {
  std::istringstream in("147238409\n");
  LineReader reader(in);
  LineReader::Line line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_FALSE(reader.failed());
  in.setstate(std::ios::badbit);
  EXPECT_FALSE(reader.Next(line));
  EXPECT_TRUE(reader.failed());
}

}  // namespace
