#include "evaluation/reading/text_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Everything the decoder gives, read `size` bytes at a time into room for the first read.
std::string DecodedIn(TextDecoder& decoder, std::size_t size) {
  std::vector<char> room(std::max(size, TextDecoder::kDetectionBytes));
  std::string decoded;
  for (std::size_t got; (got = decoder.Read(room.data(), size)) != 0;) {
    EXPECT_LE(got, decoded.empty() ? room.size() : size);
    decoded.append(room.data(), got);
  }
  return decoded;
}

// A literal's bytes, NULs included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
  return std::string(literal, N - 1);
}

std::string Utf16(const std::string& text, bool big_endian) {
  std::string out;
  for (char c : text) out += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
  return out;
}

struct DecoderCase {
  const char* name;
  std::string input;
  std::string decoded;
  bool utf16;
};

void PrintTo(const DecoderCase& c, std::ostream* os) { *os << c.name; }

class TextDecoderTest : public testing::TestWithParam<DecoderCase> {};

// Every read size puts a read's end at every place of the input once, a UTF-16 unit split
// between two reads among them; and the input read again from its start gives the same.
TEST_P(TextDecoderTest, DecodesAtEveryReadSize) {
  const DecoderCase& c = GetParam();
  for (std::size_t size = 1; size <= c.input.size() + 1; ++size) {
    std::istringstream in(c.input);
    TextDecoder decoder(in);
    ASSERT_EQ(DecodedIn(decoder, size), c.decoded) << "reads of " << size;
    EXPECT_EQ(decoder.utf16(), c.utf16);
    EXPECT_FALSE(decoder.failed());
    in.clear();
    in.seekg(0);
    decoder.Restart();
    ASSERT_EQ(DecodedIn(decoder, size), c.decoded) << "again, reads of " << size;
  }
}

const std::string kLines = "147238409\r\n58158110\r\nL\xE4nder\r\n";
// Beyond the first read, which takes kDetectionBytes at least.
const std::string kLong = [] {
  std::string text;
  while (text.size() <= 2 * TextDecoder::kDetectionBytes) text += kLines;
  return text;
}();

INSTANTIATE_TEST_SUITE_P(
    Encodings, TextDecoderTest,
    testing::Values(
        DecoderCase{"Empty", "", "", false}, DecoderCase{"Bytes", kLines, kLines, false},
        DecoderCase{"BytesBeyondTheFirstRead", kLong, kLong, false},
        DecoderCase{"Utf8Mark", "\xEF\xBB\xBF" + kLines, kLines, false},
        DecoderCase{"Utf8MarkAlone", "\xEF\xBB\xBF", "", false},
        DecoderCase{"Utf8MarkNotAtTheStart", "1\xEF\xBB\xBF", "1\xEF\xBB\xBF", false},
        DecoderCase{"LittleEndianMark", "\xFF\xFE" + Utf16(kLong, false), kLong, true},
        DecoderCase{"BigEndianMark", "\xFE\xFF" + Utf16(kLong, true), kLong, true},
        DecoderCase{"LittleEndianMarkAlone", "\xFF\xFE", "", true},
        DecoderCase{"LittleEndianWithoutMark", Utf16(kLong, false), kLong, true},
        DecoderCase{"BigEndianWithoutMark", Utf16(kLong, true), kLong, true},
        DecoderCase{"LittleEndianOneLineNoEnd", Utf16("147238409", false), "147238409", true},
        // The shortest first line that tells, two characters.
        DecoderCase{"LittleEndianShortestFirstLine",
                    Bytes("1\0"
                          "2\0"
                          "\n\0"),
                    "12\n", true},
        DecoderCase{"BigEndianShortestFirstLine",
                    Bytes("\0"
                          "1\0"
                          "2\0\n"),
                    "12\n", true},
        // Beyond a byte: '?'; an odd last byte is no character.
        DecoderCase{"BeyondAByte",
                    Bytes("\xFF\xFE"
                          "1\0\x03\x26\xE4\0\xFF\0"
                          "9"),
                    "1?\xE4\xFF", true},
        // The first character beyond a byte, so that only the mark tells the order.
        DecoderCase{"BigEndianBeyondAByte",
                    Bytes("\xFE\xFF"
                          "\x26\x03"
                          "\0"
                          "1"
                          "\0\xE4"
                          "\0\xFF"),
                    "?1\xE4\xFF", true},
        DecoderCase{"BigEndianMarkAlone", "\xFE\xFF", "", true},
        // Too short a first line to tell, and NULs that do not pair up: bytes as they are.
        DecoderCase{"ShortFirstLine",
                    Bytes("1\0\n\0"
                          "2\0"),
                    Bytes("1\0\n\0"
                          "2\0"),
                    false},
        DecoderCase{"NulsOutOfStep", Bytes("a\0b\n1\0\n"), Bytes("a\0b\n1\0\n"), false},
        DecoderCase{"NulPairs", Bytes("\0\0\0\0\n"), Bytes("\0\0\0\0\n"), false}),
    [](const testing::TestParamInfo<DecoderCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST(TextDecoder, SaysWhenReadingFails) {
  std::istringstream in(kLong);
  TextDecoder decoder(in);
  std::vector<char> room(TextDecoder::kDetectionBytes);
  ASSERT_NE(decoder.Read(room.data(), 16), 0u);
  EXPECT_FALSE(decoder.failed());
  in.setstate(std::ios::badbit);
  EXPECT_EQ(decoder.Read(room.data(), 16), 0u);
  EXPECT_TRUE(decoder.failed());
}

}  // namespace
