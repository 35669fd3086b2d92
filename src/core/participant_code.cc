#include "core/participant_code.h"

#include <charconv>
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

IntegerRead ReadInteger(std::string_view text, std::int32_t& value, std::size_t& stopped) {
  std::size_t at = 0;
  while (at < text.size() && IsClassicBlank(text[at])) ++at;
  stopped = at;
  // from_chars takes a minus but no plus: a plus is stepped over, a minus handed on.
  std::size_t number = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (at + 1 >= text.size() || !IsDecimalDigit(text[at + 1])) return IntegerRead::kNoNumber;
    if (text[at] == '+') ++number;
  } else if (at >= text.size() || !IsDecimalDigit(text[at])) {
    return IntegerRead::kNoNumber;
  }
  const char* const first = text.data() + number;
  const char* const last = text.data() + text.size();
  std::int32_t read = 0;
  const std::from_chars_result result = std::from_chars(first, last, read);
  stopped = static_cast<std::size_t>(result.ptr - text.data());
  if (result.ec == std::errc::result_out_of_range) return IntegerRead::kOutOfRange;
  value = read;
  return IntegerRead::kNumber;
}

std::int32_t AnswersNumberFromBytes(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  in.imbue(std::locale::classic());
  std::int32_t number = kNoAnswersNumber;
  in >> number;
  return in.fail() ? kNoAnswersNumber : number;
}

std::int32_t ParticipantCode(std::int32_t answers_number) {
  return answers_number * kCodeMultiplier + kCodeAddend;
}
