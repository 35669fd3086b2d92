#include "evaluation/reading/code_line.h"

#include <cstdint>
#include <string>

#include "core/participant_code.h"
#include "evaluation/reading/printable.h"

std::string ShownLine(std::string_view line) {
  return Printable(TrimmedLine(line), kShownLineLength);
}

std::optional<DigitGroups> ReadDigitGroups(std::string_view text) {
  DigitGroups groups;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    groups.sign = text.substr(0, 1);
    text.remove_prefix(1);
  }
  char separator = '\0';
  std::size_t separators = 0;
  std::size_t group = 0;  // digits since the last separator
  bool in_threes = true;
  for (const char c : text) {
    if (IsDecimalDigit(c)) {
      groups.digits += c;
      ++group;
      continue;
    }
    if ((c != ' ' && c != '.' && c != '\'') || (separator != '\0' && c != separator)) {
      return std::nullopt;
    }
    separator = c;
    // The first group holds one to three digits, every later one three.
    in_threes = in_threes && group != 0 && group <= 3 && (separators == 0 || group == 3);
    ++separators;
    group = 0;
  }
  groups.in_threes = in_threes && separators != 0 && group == 3;
  return groups;
}

namespace {

// One integer alone on the line, read as the questionnaire reads numbers.
LineResult ParseInteger(std::string_view line, DecodedCode& decoded) {
  std::int32_t value = 0;
  std::size_t stopped = 0;
  const IntegerRead read = ReadInteger(line, value, stopped);
  if (read == IntegerRead::kNoNumber) return LineResult::kNotAnInteger;
  for (std::size_t at = stopped; at < line.size(); ++at) {
    if (!IsClassicBlank(line[at])) return LineResult::kNotAnInteger;
  }
  if (read == IntegerRead::kOutOfRange) return LineResult::kOutOfRange;
  return DecodeInto(value, decoded) ? LineResult::kCode : LineResult::kNotACode;
}

// A line that is no integer as it stands: blank, or one written in groups. Rare, and kept
// out of the way of the lines that are codes.
[[gnu::cold]] LineResult ParseOtherLine(std::string_view line, DecodedCode& decoded) {
  const std::string_view text = TrimmedLine(line);
  if (text.empty()) return LineResult::kBlank;
  const std::optional<DigitGroups> groups = ReadDigitGroups(text);
  if (!groups || !groups->in_threes) return LineResult::kNotAnInteger;
  // Its sign and digits alone are an integer as it stands.
  return ParseCodeLine(std::string(groups->sign) + groups->digits, decoded);
}

}  // namespace

LineResult ParseCodeLine(std::string_view line, DecodedCode& decoded) {
  const LineResult result = ParseInteger(line, decoded);
  return result != LineResult::kNotAnInteger ? result : ParseOtherLine(line, decoded);
}

const char* LineErrorText(LineResult result) {
  switch (result) {
    case LineResult::kNotAnInteger:
      return "ist keine ganze Zahl";
    case LineResult::kOutOfRange:
      return "liegt außerhalb des Bereichs der Teilnehmercodes";
    case LineResult::kNotACode:
      return "ist kein Teilnehmercode: keine fünf Antworten ergeben diese Zahl";
    case LineResult::kTooLong:
      return "ist zu lang für einen Teilnehmercode";
    case LineResult::kCode:
    case LineResult::kBlank:
      break;
  }
  return "";
}
