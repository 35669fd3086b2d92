#include "evaluation/report/output_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Texts of every size around the buffer's, numbers and fixed-shape lines, in order and
// whole: what goes in comes out, a text longer than the whole buffer too.
TEST(OutputBuffer, PassesEverythingOnInOrder) {
  std::ostringstream out;
  std::string expected;
  {
    OutputBuffer buffer(out);
    for (const std::size_t size : {1u, 1000u, 65535u, 65536u, 65537u, 300000u, 7u}) {
      const std::string text(size, static_cast<char>('a' + size % 26));
      buffer << text << '\n';
      expected += text + '\n';
      buffer << std::int64_t{-42} << std::uint64_t{7};
      expected += "-427";
      char* const line = buffer.Reserve(kNumberRoom + 1);
      char* const end = WriteText(WriteNumber(line, 1234), ";");
      buffer.Commit(end);
      expected += "1234;";
    }
  }  // flushed when it ends
  EXPECT_EQ(out.str(), expected);
}

TEST(OutputBuffer, WritesNumbersWhole) {
  const struct {
    std::int64_t number;
    const char* digits;
  } cases[] = {
      {0, "0"},
      {9, "9"},
      {10, "10"},
      {99, "99"},
      {100, "100"},
      {-7, "-7"},
      {147238409, "147238409"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  // What follows the room is left alone.
  const std::string past(8, '#');
  for (const auto& c : cases) {
    char room[kNumberRoom + 8];
    past.copy(room + kNumberRoom, past.size());
    const char* const end = WriteNumber(room, c.number);
    EXPECT_EQ(std::string(static_cast<const char*>(room), end), c.digits);
    EXPECT_EQ(std::string(room + kNumberRoom, past.size()), past) << c.digits;
  }
  char room[kNumberRoom + 8];
  past.copy(room + kNumberRoom, past.size());
  const char* const end = WriteUnsigned(room, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(std::string(static_cast<const char*>(room), end), "18446744073709551615");
  EXPECT_EQ(std::string(room + kNumberRoom, past.size()), past);
}

}  // namespace
