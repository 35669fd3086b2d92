/*
 * Gives the moment of making as German text, such as "23.12.2026, 04:26 Uhr". MadeAt takes a valid
 * SOURCE_DATE_EPOCH first and shows it in UTC, so the same setting gives the same text in every
 * time zone; otherwise it shows the clock in local time.
 */
#include "evaluation/report/made_at.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

}  // namespace

std::optional<std::int64_t> ReproducibleSeconds(const char* source_date_epoch) {
  if (source_date_epoch == nullptr) return std::nullopt;
  const char* const end = source_date_epoch + std::strlen(source_date_epoch);
  std::int64_t seconds = 0;
  const std::from_chars_result read = std::from_chars(source_date_epoch, end, seconds);
  // from_chars takes neither a plus sign nor leading blanks, and the check against end refuses
  // trailing text such as "12x". The upper bound keeps the year to four digits.
  if (read.ec != std::errc() || read.ptr != end || seconds < 0 || seconds > kLastDateSeconds) {
    return std::nullopt;
  }
  return seconds;
}

std::string UtcDateAndTime(std::int64_t seconds) {
  // The civil date of a day count from 1970 (Howard Hinnant's days-to-civil), in eras of
  // 400 years from 1 March 0000; every figure here is at least 0.
  const std::int64_t days = seconds / kSecondsPerDay + 719468;
  const std::int64_t era = days / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  // Taking out the leap days first makes every year 365 days long. For 951782400, days is 730484,
  // era 4 and day_of_era 146096; that gives year_of_era 399, day_of_year 365 and month_from_march
  // 11, hence 29.02.2000.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const std::int64_t day = day_of_year - (153 * month_from_march + 2) / 5 + 1;
  const std::int64_t month = month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  // January and February end a year counted from March, so they belong to the next civil year.
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  const std::int64_t second_of_day = seconds % kSecondsPerDay;
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d, %02d:%02d Uhr", static_cast<int>(day),
                static_cast<int>(month), static_cast<int>(year),
                static_cast<int>(second_of_day / 3600), static_cast<int>(second_of_day / 60 % 60));
  return text;
}

std::string MadeAt() {
  if (const std::optional<std::int64_t> fixed =
          ReproducibleSeconds(std::getenv("SOURCE_DATE_EPOCH"))) {
    return UtcDateAndTime(*fixed);
  }
  const std::time_t now = std::time(nullptr);
  const std::tm* const when = std::localtime(&now);
  if (when == nullptr) return "";
  std::ostringstream text;
  text << std::put_time(when, "%d.%m.%Y, %H:%M Uhr");
  return text.str();
}
