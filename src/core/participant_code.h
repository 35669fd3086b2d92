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
// non-digit. `stopped` is where reading ended; on kNoNumber and kOutOfRange `value` is
// left as it was.
IntegerRead ReadInteger(std::string_view text, std::int32_t& value, std::size_t& stopped);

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

#endif  // UMFRAGE_CORE_PARTICIPANT_CODE_H_
