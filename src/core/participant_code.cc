/*
 * Reads the number leading the stored bytes and scales it to a code; compile-time checks keep the
 * result within int32.
 */
#include "core/participant_code.h"

#include <limits>
#include <locale>
#include <sstream>
#include <string>

static_assert(std::int64_t{kHighestAnswersNumber} * kCodeMultiplier + kCodeAddend <=
                  std::numeric_limits<std::int32_t>::max(),
              "codes must fit int32");
static_assert(std::int64_t{kNoAnswersNumber} * kCodeMultiplier + kCodeAddend >=
                  std::numeric_limits<std::int32_t>::min(),
              "codes must fit int32");
static_assert(kNoAnswersNumber < kLowestAnswersNumber || kNoAnswersNumber > kHighestAnswersNumber,
              "the no-number value must be one that five bytes cannot spell");

std::int32_t AnswersNumberFromBytes(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  // Keeps the global locale's digit grouping out of the reading.
  in.imbue(std::locale::classic());
  std::int32_t number = kNoAnswersNumber;
  in >> number;
  // A failed extraction overwrites the number, with 0 for "a1234", which would pass for the
  // answers "00000".
  return in.fail() ? kNoAnswersNumber : number;
}

std::int32_t ParticipantCode(std::int32_t answers_number) {
  return answers_number * kCodeMultiplier + kCodeAddend;
}
