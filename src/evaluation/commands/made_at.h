// When an evaluation was made, as its reader writes dates: "22.12.2026, 11:30 Uhr".
#ifndef UMFRAGE_EVALUATION_COMMANDS_MADE_AT_H_
#define UMFRAGE_EVALUATION_COMMANDS_MADE_AT_H_

#include <cstdint>
#include <optional>
#include <string>

// The last second a date of four-digit years has, 31.12.9999, 23:59:59 UTC.
inline constexpr std::int64_t kLastDateSeconds = 253402300799;

// The seconds since 1970 that a value of SOURCE_DATE_EPOCH names: a whole number from 0
// to kLastDateSeconds, digits only; nothing for anything else (a sign, blanks, letters, a
// time beyond the year 9999), which is then ignored.
std::optional<std::int64_t> ReproducibleSeconds(const char* source_date_epoch);

// That second in UTC, "31.12.9999, 23:59 Uhr", reckoned alike on every platform, whatever
// its gmtime reaches.
std::string UtcDateAndTime(std::int64_t seconds);

// The time SOURCE_DATE_EPOCH names, in UTC, so that a report can be made again byte for
// byte; the local time where it names none; "" where even that is not known.
std::string MadeAt();

#endif  // UMFRAGE_EVALUATION_COMMANDS_MADE_AT_H_
