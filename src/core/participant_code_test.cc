#include "core/participant_code.h"

#include <gtest/gtest.h>

#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

namespace {

struct BytesCase {
  std::string bytes;
  std::int32_t answers_number;
};

TEST(AnswersNumberFromBytes, ReadsTheLeadingDecimalInteger) {
  const BytesCase cases[] = {
      {"31254", 31254},
      {"00012", 12},
      {"12a45", 12},
      {"-1234", -1234},
      {"+5555", 5555},
      {"a1234", kNoAnswersNumber},
      {"-a123", kNoAnswersNumber},
      {"+-123", kNoAnswersNumber},
      {"", kNoAnswersNumber},
      {"-9999", kLowestAnswersNumber},
      {"99999", kHighestAnswersNumber},
      {std::string("1\0"
                   "23",
                   4),
       1},
      {"\xb9"
       "2345",
       kNoAnswersNumber},  // no byte from 0x80 up is a digit or white space
  };
  for (const BytesCase& c : cases) {
    EXPECT_EQ(AnswersNumberFromBytes(c.bytes), c.answers_number) << '"' << c.bytes << '"';
  }
}

// `text` as a view into a buffer that goes on with more digits, so that reading one byte
// past the view's end changes the result.
IntegerRead ReadFromView(const std::string& text, std::int32_t& value, std::size_t& stopped) {
  const std::string buffer = text + "9876543210";
  return ReadInteger(std::string_view(buffer.data(), text.size()), value, stopped);
}

TEST(ReadInteger, FailureLeavesTheValueAndReportsWhy) {
  struct Case {
    const char* text;
    IntegerRead read;
    std::int32_t value;
  } cases[] = {
      {"  -2147483648", IntegerRead::kNumber, std::numeric_limits<std::int32_t>::min()},
      {"2147483647x", IntegerRead::kNumber, std::numeric_limits<std::int32_t>::max()},
      {"2147483648", IntegerRead::kOutOfRange, 7},
      {"-99999999999", IntegerRead::kOutOfRange, 7},
      {"x1", IntegerRead::kNoNumber, 7},
      {"", IntegerRead::kNoNumber, 7},
  };
  for (const Case& c : cases) {
    std::int32_t value = 7;
    std::size_t stopped = 0;
    EXPECT_EQ(ReadFromView(c.text, value, stopped), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ReadInteger, StopsBeforeTheFirstNonDigit) {
  std::int32_t value = 0;
  std::size_t stopped = 0;
  ASSERT_EQ(ReadFromView("12a45", value, stopped), IntegerRead::kNumber);
  EXPECT_EQ(value, 12);
  EXPECT_EQ(stopped, 2u);
}

// What a stream's extraction makes of the text: the reading the questionnaire does.
struct Extracted {
  IntegerRead read;
  std::int32_t value;
  std::size_t stopped;
};

Extracted ByStream(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  std::int32_t value = 7;
  in >> value;
  if (!in.fail()) {
    in.clear();
    const auto at = in.tellg();
    return {IntegerRead::kNumber, value, at < 0 ? text.size() : static_cast<std::size_t>(at)};
  }
  // Extraction stores the nearest limit on overflow and 0 when no digit came.
  const bool overflow = value == std::numeric_limits<std::int32_t>::max() ||
                        value == std::numeric_limits<std::int32_t>::min();
  return {overflow ? IntegerRead::kOutOfRange : IntegerRead::kNoNumber, 7, 0};
}

void ExpectAsStream(const std::string& text) {
  const Extracted expected = ByStream(text);
  std::int32_t value = 7;
  std::size_t stopped = 0;
  const IntegerRead read = ReadFromView(text, value, stopped);
  ASSERT_EQ(read, expected.read) << testing::PrintToString(text);
  ASSERT_EQ(value, expected.value) << testing::PrintToString(text);
  if (read == IntegerRead::kNumber) {
    ASSERT_EQ(stopped, expected.stopped) << testing::PrintToString(text);
  }
}

TEST(ReadInteger, ReadsAsTheStreamDoes) {
  const std::string table[] = {"0",
                               "-0",
                               "+0",
                               "000000000000000000000000147238409",
                               "0000000147238409",  // a first chunk of eight above 0
                               "147238409",
                               " \t\r\n\v\f42 ",
                               "+",
                               "-",
                               "+-1",
                               "-+1",
                               "- 1",
                               "+ 1",
                               "2147483647",
                               "2147483648",
                               "-2147483648",
                               "-2147483649",
                               "21474836470",  // one digit more once at the limit
                               "-21474836480",
                               "000000214748364700000000",  // a chunk more once at the limit
                               "-000000214748364800000000",
                               "99999999999999999999999",
                               "00000000000000000000",
                               "12 34",
                               "1.5",
                               std::string("1\0"
                                           "2",
                                           3),
                               "\xE4"  // NOLINT(bugprone-suspicious-missing-comma): one string
                               "1",
                               "1\xE4",
                               "\x85"
                               "1",
                               "0x1F",
                               "1e5"};
  for (const std::string& text : table) ExpectAsStream(text);
  // Random runs of digits, signs and blanks, the bytes where the fault hides.
  std::mt19937 random(20261222);
  const char alphabet[] = "0000123456789+- \t\rx";
  for (int i = 0; i < 100000; ++i) {
    std::string text(random() % 24, ' ');
    for (char& c : text) c = alphabet[random() % (sizeof alphabet - 1)];
    ExpectAsStream(text);
  }
}

// Codes already handed out must stay decodable: the constants are part of the format.
TEST(ParticipantCode, IsPinned) {
  EXPECT_EQ(ParticipantCode(31254), 147238409);
  EXPECT_EQ(ParticipantCode(0), 815);
  EXPECT_EQ(ParticipantCode(kNoAnswersNumber), -47109185);
}

// Every number five bytes can spell, and the no-number value, gives a code of its own
// that leads back to it (and, under the sanitizer build, without signed overflow).
TEST(ParticipantCode, IsInvertibleForEveryAnswersNumber) {
  for (std::int32_t n = kLowestAnswersNumber; n <= kHighestAnswersNumber; ++n) {
    ASSERT_EQ(AnswersNumberFromCode(ParticipantCode(n)), n);
  }
  EXPECT_EQ(AnswersNumberFromCode(ParticipantCode(kNoAnswersNumber)), kNoAnswersNumber);
  EXPECT_EQ(AnswersNumberFromCode(ParticipantCode(31254) + 1), std::nullopt);
  EXPECT_EQ(AnswersNumberFromCode(std::numeric_limits<std::int32_t>::min()), std::nullopt);
}

}  // namespace
