#include "evaluation/reading/code_line.h"

#include <cstdint>
#include <string>

#include "core/participant_code.h"
#include "evaluation/reading/printable.h"

std::string_view TrimmedLine(std::string_view line) {
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && IsClassicBlank(line[begin])) ++begin;
  while (end > begin && IsClassicBlank(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

std::string ShownLine(std::string_view line) {
  return Printable(TrimmedLine(line), kShownLineLength);
}

namespace {

// "147 238 409", "147.238.409", "147'238'409": groups of three digits from the right, one
// separator throughout, as people write long numbers; its digits alone, or "" when the
// text is not of that form.
std::string GroupedDigits(std::string_view text) {
  std::string digits;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    digits += text.front();
    text.remove_prefix(1);
  }
  std::size_t group = 0;
  while (group < text.size() && IsDecimalDigit(text[group])) ++group;
  if (group == 0 || group > 3 || group == text.size()) return "";
  const char separator = text[group];
  if (separator != ' ' && separator != '.' && separator != '\'') return "";
  digits.append(text.substr(0, group));
  for (std::size_t at = group; at < text.size(); at += 4) {
    if (text.size() - at < 4 || text[at] != separator || !IsDecimalDigit(text[at + 1]) ||
        !IsDecimalDigit(text[at + 2]) || !IsDecimalDigit(text[at + 3])) {
      return "";
    }
    digits.append(text.substr(at + 1, 3));
  }
  return digits;
}

// One integer alone on the line, read as the questionnaire reads numbers.
LineResult ParseInteger(std::string_view line, DecodedCode& decoded) {
  std::int32_t value = 0;
  std::size_t stopped = 0;
  const IntegerRead read = ReadInteger(line, value, stopped);
  if (read == IntegerRead::kNoNumber) return LineResult::kNotAnInteger;
  if (!TrimmedLine(line.substr(stopped)).empty()) return LineResult::kNotAnInteger;
  if (read == IntegerRead::kOutOfRange) return LineResult::kOutOfRange;
  return DecodeInto(value, decoded) ? LineResult::kCode : LineResult::kNotACode;
}

}  // namespace

LineResult ParseCodeLine(std::string_view line, DecodedCode& decoded) {
  const LineResult result = ParseInteger(line, decoded);
  if (result != LineResult::kNotAnInteger) return result;
  const std::string_view text = TrimmedLine(line);
  if (text.empty()) return LineResult::kBlank;
  const std::string grouped = GroupedDigits(text);
  return grouped.empty() ? result : ParseInteger(grouped, decoded);
}

const char* LineErrorText(LineResult result) {
  switch (result) {
    case LineResult::kNotAnInteger:
      return "ist keine ganze Zahl";
    case LineResult::kOutOfRange:
      return "liegt ausserhalb des Bereichs der Teilnehmercodes";
    case LineResult::kNotACode:
      return "ist kein Teilnehmercode: keine fuenf Antworten ergeben diese Zahl";
    case LineResult::kTooLong:
      return "ist zu lang fuer einen Teilnehmercode";
    case LineResult::kCode:
    case LineResult::kBlank:
      break;
  }
  return "";
}
