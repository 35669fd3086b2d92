#include "core/participant_code.h"

#include <gtest/gtest.h>

#include <limits>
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
    std::istringstream in(c.text);
    std::int32_t value = 7;
    EXPECT_EQ(ReadInteger(in, value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ReadInteger, StopsBeforeTheFirstNonDigit) {
  std::istringstream in("12a45");
  std::int32_t value = 0;
  ASSERT_EQ(ReadInteger(in, value), IntegerRead::kNumber);
  EXPECT_EQ(in.get(), 'a');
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
