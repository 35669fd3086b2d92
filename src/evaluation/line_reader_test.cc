/*
 * Checks the reader over strings held in memory: empty input, CR and NUL bytes kept in the text,
 * both sides of the length limit, and lines that span refills. LinesOf puts a marker where a line
 * was too long.
 */
#include "evaluation/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> LinesOf(const std::string& input) {
  std::istringstream in(input);
  LineReader reader(in);
  LineReader::Line line;
  std::vector<std::string> lines;
  while (reader.Next(line)) lines.push_back(line.too_long ? "<too long>" : std::string(line.text));
  return lines;
}

TEST(LineReader, SplitsAtLineFeedsAcrossBlocks) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(LinesOf(""), Lines{});
  EXPECT_EQ(LinesOf("\n"), Lines{""});
  EXPECT_EQ(LinesOf("a\r\nb"), (Lines{"a\r", "b"}));
  // The length is given because a NUL would otherwise end the literal after "a".
  EXPECT_EQ(LinesOf(std::string("a\0b\n", 4)), Lines{std::string("a\0b", 3)});
  const std::string longest(kMaxLineLength, '7');
  const std::string too_long(kMaxLineLength + 1, '7');
  EXPECT_EQ(LinesOf(longest + "\n" + too_long + "\nx"), (Lines{longest, "<too long>", "x"}));
  EXPECT_EQ(LinesOf(too_long), Lines{"<too long>"});
  // Many blocks' worth: lines that straddle a block end come back whole.
  std::string many;
  Lines expected;
  // The largest product, 199999 * 7919 = 1583792081, still fits a 32-bit int; the lines come to
  // about 2 MB.
  for (int i = 0; i < 200000; ++i) {
    expected.push_back(std::to_string(i * 7919));
    many += expected.back() + '\n';
  }
  many += std::string(3 << 20, 'x') + "\nend";  // a line longer than any block
  expected.push_back("<too long>");
  expected.push_back("end");
  EXPECT_EQ(LinesOf(many), expected);
}

}  // namespace
