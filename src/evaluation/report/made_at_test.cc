#include "evaluation/report/made_at.h"

#include <gtest/gtest.h>

#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

TEST(MadeAt, SourceDateEpochIsADateOfTheYears1970To9999OrNothing) {
  const struct {
    const char* value;
    std::optional<std::int64_t> seconds;
  } rows[] = {
      {"0", 0},
      {"1798000000", 1798000000},
      {"253402300799", kLastDateSeconds},   // 31.12.9999, 23:59:59
      {"253402300800", std::nullopt},       // the year 10000
      {"67768036191676799", std::nullopt},  // the last second a 32-bit tm_year holds
      {"9223372036854775807", std::nullopt},
      {"9223372036854775808", std::nullopt},  // beyond 64 bits
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"12x", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const auto& row : rows) EXPECT_EQ(ReproducibleSeconds(row.value), row.seconds) << row.value;
  EXPECT_EQ(ReproducibleSeconds(nullptr), std::nullopt);
}

TEST(MadeAt, TheDateInUtcAtTheEdgesOfDaysMonthsAndLeapYears) {
  const struct {
    std::int64_t seconds;
    const char* shown;
  } rows[] = {
      {0, "01.01.1970, 00:00 Uhr"},          {59, "01.01.1970, 00:00 Uhr"},
      {60, "01.01.1970, 00:01 Uhr"},         {86399, "01.01.1970, 23:59 Uhr"},
      {86400, "02.01.1970, 00:00 Uhr"},      {946684799, "31.12.1999, 23:59 Uhr"},
      {951782400, "29.02.2000, 00:00 Uhr"},  {951868800, "01.03.2000, 00:00 Uhr"},
      {1798000000, "23.12.2026, 04:26 Uhr"}, {4107542399, "28.02.2100, 23:59 Uhr"},
      {4107542400, "01.03.2100, 00:00 Uhr"}, {kLastDateSeconds, "31.12.9999, 23:59 Uhr"},
  };
  for (const auto& row : rows) EXPECT_EQ(UtcDateAndTime(row.seconds), row.shown) << row.seconds;
}

// The same as the C library's gmtime, where it reaches, at a step that visits every day of
// the month and every minute of the day in turn.
TEST(MadeAt, AgreesWithGmtimeThroughTheYears) {
  for (std::int64_t seconds = 0; seconds <= kLastDateSeconds; seconds += 37 * 86400 + 4321) {
    const auto time = static_cast<std::time_t>(seconds);
    const std::tm* const when = std::gmtime(&time);
    if (when == nullptr) continue;  // beyond what this platform's gmtime reaches
    std::ostringstream expected;
    expected << std::put_time(when, "%d.%m.%Y, %H:%M Uhr");
    ASSERT_EQ(UtcDateAndTime(seconds), expected.str()) << seconds;
  }
}

}  // namespace
