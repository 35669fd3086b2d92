/*
 * Probes the range tables behind IsInvisibleFormatting and ColumnsOf at their edges, where a bound
 * that is off by one shows. Each test walks a table of code points with the expected answer,
 * mostly a range's first and last character with the neighbour on either side. The two properties
 * are tested apart because neither follows from the other: U+FEFF counts as invisible in the first
 * table and still takes one column in the second. A range added to either function needs its edge
 * rows here.
 */
#include "core/unicode_properties.h"

#include <gtest/gtest.h>

namespace {

// The first and the last character of the table's ranges and their neighbours outside.
TEST(UnicodeProperties, InvisibleFormattingAtTheEdgesOfItsRanges) {
  // Both sides of an edge are listed: U+0605 is true and U+0606 false, so a range that is one too
  // long or too short fails. U+2065 must stay false between two ranges that are true, which keeps
  // them from being merged into one.
  const struct {
    char32_t code_point;
    bool invisible;
  } rows[] = {
      {0x00AC, false},   {0x00AD, true},   {0x00AE, false},  // the soft hyphen
      {0x05FF, false},   {0x0600, true},   {0x0605, true},   {0x0606, false},  {0x200A, false},
      {0x200B, true},    {0x200F, true},   {0x2010, false},  {0x2027, false},  {0x2028, true},
      {0x2029, true},    {0x202E, true},   {0x202F, false},  {0x205F, false},  {0x2060, true},
      {0x2064, true},    {0x2065, false},  {0x2066, true},   {0x206F, true},   {0x2070, false},
      {0xFEFE, false},   {0xFEFF, true},   {0xFF00, false},  {0xFFF8, false},  {0xFFF9, true},
      {0xFFFB, true},    {0xFFFC, false},  {0x1D172, false}, {0x1D173, true},  {0x1D17A, true},
      {0x1D17B, false},  {0xE0000, false}, {0xE0001, true},  {0xE0002, false}, {0xE001F, false},
      {0xE0020, true},   {0xE007F, true},  {0xE0080, false}, {0x0000, false},  {'a', false},
      {0x10FFFF, false},
  };
  for (const auto& row : rows) {
    // Printed in hexadecimal, the failing code point can be looked up among the rows as they are
    // written.
    EXPECT_EQ(IsInvisibleFormatting(row.code_point), row.invisible) << std::hex << row.code_point;
  }
}

// Marks inside a wide block must win over the block: U+3029, U+302A and U+302E expect 2, 0 and 2
// columns. The ideographic planes end before their last two code points, so U+2FFFD expects 2 and
// U+2FFFE 1.
TEST(UnicodeProperties, ColumnsAtTheEdgesOfTheirRanges) {
  const struct {
    char32_t code_point;
    // The type ColumnsOf returns, so the comparison below mixes no signed and unsigned numbers.
    std::size_t columns;
  } rows[] = {
      {'a', 1},
      {0x00FC, 1},
      {0x20AC, 1},  // ü, €
      // Combining diacritics, as macOS writes "ü" in a file name: u and U+0308.
      {0x02FF, 1},
      {0x0300, 0},
      {0x0308, 0},
      {0x036F, 0},
      {0x0370, 1},
      {0x1AAF, 1},
      {0x1AB0, 0},
      {0x1DFF, 0},
      {0x1E00, 1},
      {0x20CF, 1},
      {0x20D0, 0},
      {0x20FF, 0},
      {0x2100, 1},
      {0xFDFF, 1},
      {0xFE00, 0},
      {0xFE0F, 0},
      {0xFE10, 2},
      {0xFE19, 2},
      {0xFE1A, 1},
      {0xFE1F, 1},
      {0xFE20, 0},
      {0xFE2F, 0},
      {0xFE30, 2},
      {0xFE6F, 2},
      {0xFE70, 1},
      {0xE00FF, 1},
      {0xE0100, 0},
      {0xE01EF, 0},
      {0xE01F0, 1},
      // Hangul Jamo, the CJK blocks with the marks and the one narrow character among them.
      {0x10FF, 1},
      {0x1100, 2},
      {0x115F, 2},
      {0x1160, 1},
      {0x2E7F, 1},
      {0x2E80, 2},
      {0x3000, 2},
      {0x3029, 2},
      {0x302A, 0},
      {0x302D, 0},
      {0x302E, 2},
      {0x303E, 2},
      {0x303F, 1},
      {0x3040, 1},
      {0x3041, 2},
      {0x3098, 2},
      {0x3099, 0},
      {0x309A, 0},
      {0x309B, 2},
      {0x33FF, 2},
      {0x3400, 2},
      {0x4DBF, 2},
      {0x4DC0, 1},
      {0x4DFF, 1},
      {0x4E00, 2},
      {0x9FFF, 2},
      {0xA000, 2},
      {0xA4CF, 2},
      {0xA4D0, 1},
      {0xA95F, 1},
      {0xA960, 2},
      {0xA97F, 2},
      {0xA980, 1},  // a mark (Javanese) outside the blocks: one column, the safe side
      {0xABFF, 1},
      {0xAC00, 2},
      {0xD7A3, 2},
      {0xD7A4, 1},
      {0xF8FF, 1},
      {0xF900, 2},
      {0xFAFF, 2},
      {0xFB00, 1},
      {0xFEFF, 1},
      {0xFF00, 2},
      {0xFF21, 2},
      {0xFF60, 2},
      {0xFF61, 1},
      {0xFFDF, 1},
      {0xFFE0, 2},
      {0xFFE6, 2},
      {0xFFE7, 1},
      // Emoji: single ones of the BMP, the blocks beyond it.
      {0x2319, 1},
      {0x231A, 2},
      {0x231B, 2},
      {0x231C, 1},
      {0x2B54, 1},
      {0x2B55, 2},
      {0x2B56, 1},
      {0x1F003, 1},
      {0x1F004, 2},
      {0x1F005, 1},
      {0x1F1FF, 1},
      {0x1F200, 2},
      {0x1F2FF, 2},
      {0x1F300, 2},
      {0x1F600, 2},
      {0x1F64F, 2},
      {0x1F650, 1},
      {0x1F67F, 1},
      {0x1F680, 2},
      {0x1F6FF, 2},
      {0x1F700, 1},
      {0x1F7EF, 1},
      {0x1F7F0, 2},
      {0x1F7F1, 1},
      {0x1F90B, 1},
      {0x1F90C, 2},
      {0x1F9FF, 2},
      {0x1FA00, 1},
      {0x1FA6F, 1},
      {0x1FA70, 2},
      {0x1FAFF, 2},
      {0x1FB00, 1},
      {0x1FFFF, 1},
      {0x20000, 2},
      {0x2FFFD, 2},
      {0x2FFFE, 1},
      {0x2FFFF, 1},
      {0x30000, 2},
      {0x3FFFD, 2},
      {0x3FFFE, 1},
      {0x10FFFF, 1},
  };
  for (const auto& row : rows) {
    // A failing row does not stop the loop, so one run shows every edge that moved.
    EXPECT_EQ(ColumnsOf(row.code_point), row.columns) << std::hex << row.code_point;
  }
}

}  // namespace
