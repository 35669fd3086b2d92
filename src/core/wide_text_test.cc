#include "core/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names Windows holds, each with its UTF-8 form: both ways, byte for byte.
TEST(WideText, NamesGoThereAndBack) {
  const struct {
    std::u16string utf16;
    std::string utf8;
  } rows[] = {
      {u"", ""},
      {u"codes.txt", "codes.txt"},
      {u"Y\u0131lmaz.txt", "Y\xC4\xB1lmaz.txt"},
      {u"\u015Een.txt",
       "\xC5\x9E"
       "en.txt"},
      {u"\u0110or\u0111evi\u0107.txt",
       "\xC4\x90or\xC4\x91"
       "evi\xC4\x87.txt"},
      {u"\u65E5\u672C.txt", "\xE6\x97\xA5\xE6\x9C\xAC.txt"},
      {u"M\u00FCller", "M\xC3\xBCller"},
      {u"\u007F\u0080\u07FF\u0800\uFFFF", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {u"a\u2028b\u200Bc\uFEFF",
       "a\xE2\x80\xA8"
       "b\xE2\x80\x8B"
       "c\xEF\xBB\xBF"},
      {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
      // A pair: one character beyond the first plane, in four bytes.
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
      {u"\U00010000\U0010FFFF", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"},
      // Surrogates without their partner, which NTFS names may hold.
      {std::u16string(1, u'\xD800'), "\xED\xA0\x80"},
      {std::u16string(1, u'\xDFFF'), "\xED\xBF\xBF"},
      {u"x" + std::u16string(1, u'\xDC00') + u"\xD83D", "x\xED\xB0\x80\xED\xA0\xBD"},
      {std::u16string(1, u'\xDBFF') + u"y", "\xED\xAF\xBFy"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Utf8OfUtf16(row.utf16), row.utf8);
    std::u16string back = u"left over";
    EXPECT_TRUE(Utf16OfUtf8(row.utf8, back)) << row.utf8;
    EXPECT_EQ(back, row.utf16) << row.utf8;
  }
}

// Bytes that no UTF-16 text gives: the name is refused rather than guessed at.
TEST(WideText, NoUtf8IsRefused) {
  for (const std::string bad : {
           "\xFF",
           "caf\xE9.txt",
           "\xC3",
           "ab\xC3",
           "\x80",
           "\xC0\xAF",
           "\xE0\x80\xAF",
           "\xF4\x90\x80\x80",
           "\xF8\x88\x80\x80\x80",
           // A pair written as two surrogates: its one form has four bytes.
           "\xED\xA0\xBD\xED\xB8\x80",
           "\xED\xA0",
           "\xED\xC0\x80",
           "\xED\xA0\x7F",
           "x\xED\x9F",
       }) {
    std::u16string wide = u"left over";
    EXPECT_FALSE(Utf16OfUtf8(bad, wide)) << bad;
    EXPECT_TRUE(wide.empty()) << bad;
  }
  // A trail before a lead is no pair.
  std::u16string wide;
  EXPECT_TRUE(Utf16OfUtf8("\xED\xB0\x80\xED\xA0\x80", wide));
  EXPECT_EQ(wide, std::u16string(u"\xDC00\xD800", 2));
}

}  // namespace
