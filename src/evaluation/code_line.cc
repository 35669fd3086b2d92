#include "evaluation/code_line.h"

#include <cstdint>

#include "core/participant_code.h"

namespace {

// The classic locale's white space, as the questionnaire's own number reading skips it.
constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view TrimmedLine(std::string_view line) {
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && IsBlank(line[begin])) ++begin;
  while (end > begin && IsBlank(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

// The same rules as the questionnaire's stream extraction (white space, one optional sign
// that a digit must follow, leading zeros), over the line in place.
LineResult ParseCodeLine(std::string_view line, DecodedCode& decoded) {
  // Nearly every line is a code's digits alone, read here in one short loop.
  constexpr std::size_t kMostInt32Digits = 10;
  if (!line.empty() && line.size() <= kMostInt32Digits) {
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
      const auto digit = static_cast<unsigned char>(line[i] - '0');
      if (digit > 9) break;
      value = value * 10 + digit;
    }
    if (i == line.size()) {
      if (value > INT32_MAX) return LineResult::kOutOfRange;
      return DecodeInto(static_cast<std::int32_t>(value), decoded) ? LineResult::kCode
                                                                   : LineResult::kNotACode;
    }
  }
  const std::string_view text = TrimmedLine(line);
  if (text.empty()) return LineResult::kBlank;
  const char* first = text.data();
  const char* const last = first + text.size();
  const bool negative = *first == '-';
  if (*first == '+' || *first == '-') {
    ++first;
    if (first == last || !IsDigit(*first)) return LineResult::kNotAnInteger;
  }
  std::uint64_t magnitude = 0;  // wraps beyond 19 digits, which are looked at again below
  for (const char* digit = first; digit != last; ++digit) {
    const auto value = static_cast<unsigned char>(*digit - '0');
    if (value > 9) return LineResult::kNotAnInteger;
    magnitude = magnitude * 10 + value;
  }
  if (last - first > static_cast<std::ptrdiff_t>(kMostInt32Digits)) {
    // Leading zeros count for nothing; extraction reports an overflow once every digit
    // is read, as here.
    while (*first == '0') ++first;
    if (last - first > static_cast<std::ptrdiff_t>(kMostInt32Digits))
      return LineResult::kOutOfRange;
    magnitude = 0;
    for (const char* digit = first; digit != last; ++digit)
      magnitude = magnitude * 10 + (*digit - '0');
  }
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) return LineResult::kOutOfRange;
  return DecodeInto(static_cast<std::int32_t>(value), decoded) ? LineResult::kCode
                                                               : LineResult::kNotACode;
}

const char* LineErrorText(LineResult result) {
  switch (result) {
    case LineResult::kNotAnInteger:
      return "keine ganze Zahl";
    case LineResult::kOutOfRange:
      return "Zahl ausserhalb des Bereichs der Teilnehmercodes";
    case LineResult::kNotACode:
      return "kein Teilnehmercode: keine fuenf Antworten ergeben diese Zahl";
    case LineResult::kTooLong:
      return "Zeile zu lang fuer einen Teilnehmercode";
    case LineResult::kCode:
    case LineResult::kBlank:
      break;
  }
  return "";
}
