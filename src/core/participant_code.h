// How the five stored answers become a number, and that number the participant code.
#ifndef UMFRAGE_CORE_PARTICIPANT_CODE_H_
#define UMFRAGE_CORE_PARTICIPANT_CODE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// code = answers number * kCodeMultiplier + kCodeAddend. Every answers number that five
// bytes can spell lies in [kLowestAnswersNumber, kHighestAnswersNumber]; with
// kNoAnswersNumber, the largest product is 99999 * 4711 = 471,095,289, far inside int32.
inline constexpr std::int32_t kCodeMultiplier = 4711;
inline constexpr std::int32_t kCodeAddend = 815;
inline constexpr std::int32_t kLowestAnswersNumber = -9999;   // "-9999"
inline constexpr std::int32_t kHighestAnswersNumber = 99999;  // "99999"
// Stands for "the stored bytes spell no number"; five bytes can never spell it.
inline constexpr std::int32_t kNoAnswersNumber = -10000;

// The classic locale's white space and decimal digits: what the questionnaire's number
// reading skips and reads, and what the evaluation must agree with.
constexpr bool IsClassicBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

enum class IntegerRead { kNumber, kNoNumber, kOutOfRange };

// The questionnaire's own reading of a number (a stream's formatted int32 extraction), over
// a view and never past its end: classic white space skipped, at most one sign that a
// digit must follow, then decimal digits, leading zeros included, up to the first
// non-digit. `stopped` is where reading ended, left as it was on kNoNumber; on kNoNumber
// and kOutOfRange `value` is left as it was. Inline: the evaluation reads every line with it.
inline IntegerRead ReadInteger(std::string_view text, std::int32_t& value, std::size_t& stopped);

// The answers number that `bytes` spell, or kNoAnswersNumber when they spell none.
std::int32_t AnswersNumberFromBytes(std::string_view bytes);

std::int32_t ParticipantCode(std::int32_t answers_number);

// The answers number a code was computed from, if any answers number gives this code.
// Inline: the evaluation asks this of every line it reads.
inline std::optional<std::int32_t> AnswersNumberFromCode(std::int32_t code) {
  const std::int64_t scaled = std::int64_t{code} - kCodeAddend;
  if (scaled % kCodeMultiplier != 0) return std::nullopt;
  return static_cast<std::int32_t>(scaled / kCodeMultiplier);
}

namespace integer_reading {

constexpr std::size_t kChunk = 8;

// The eight bytes at `at` as one number, the first in the lowest byte, on any platform.
inline std::uint64_t LoadChunk(const char* at) {
  std::uint64_t chunk = 0;
  for (std::size_t i = 0; i < kChunk; ++i) {
    chunk |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  }
  return chunk;
}

// Whether all eight bytes are decimal digits: no byte is below '0' or above '9'.
inline bool AllDigits(std::uint64_t chunk) {
  return (((chunk + 0x4646464646464646) | (chunk - 0x3030303030303030)) & 0x8080808080808080) == 0;
}

// The number eight digits spell, in three multiplications instead of eight steps.
inline std::uint64_t EightDigits(std::uint64_t chunk) {
  constexpr std::uint64_t kLowBytes = 0x000000FF000000FF;
  constexpr std::uint64_t kHundredAndMillion = 100 + (std::uint64_t{1000000} << 32);
  constexpr std::uint64_t kOneAndTenThousand = 1 + (std::uint64_t{10000} << 32);
  chunk -= 0x3030303030303030;
  chunk = chunk * 10 + (chunk >> 8);
  return (((chunk & kLowBytes) * kHundredAndMillion) +
          (((chunk >> 16) & kLowBytes) * kOneAndTenThousand)) >>
         32;
}

}  // namespace integer_reading

inline IntegerRead ReadInteger(std::string_view text, std::int32_t& value, std::size_t& stopped) {
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end && IsClassicBlank(*at)) ++at;
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '+' || *at == '-')) ++at;
  if (at == end || !IsDecimalDigit(*at)) return IntegerRead::kNoNumber;
  // The magnitude stops growing once it is past the limit, so that it never overflows
  // while the digits are read to their end, as a stream reads them. Eight at a time where
  // eight bytes are left before the end.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  std::uint64_t magnitude = 0;
  while (static_cast<std::size_t>(end - at) >= integer_reading::kChunk) {
    const std::uint64_t chunk = integer_reading::LoadChunk(at);
    if (!integer_reading::AllDigits(chunk)) break;
    if (magnitude <= limit) magnitude = magnitude * 100000000 + integer_reading::EightDigits(chunk);
    at += integer_reading::kChunk;
  }
  for (; at != end && IsDecimalDigit(*at); ++at) {
    if (magnitude <= limit) magnitude = magnitude * 10 + static_cast<std::uint64_t>(*at - '0');
  }
  stopped = static_cast<std::size_t>(at - text.data());
  if (magnitude > limit) return IntegerRead::kOutOfRange;
  value = negative ? static_cast<std::int32_t>(0 - static_cast<std::int64_t>(magnitude))
                   : static_cast<std::int32_t>(magnitude);
  return IntegerRead::kNumber;
}

#endif  // UMFRAGE_CORE_PARTICIPANT_CODE_H_
