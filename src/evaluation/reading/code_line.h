// One line of a code file: a participant code, a blank line, or why it is neither.
#ifndef UMFRAGE_EVALUATION_READING_CODE_LINE_H_
#define UMFRAGE_EVALUATION_READING_CODE_LINE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/participant_code.h"
#include "evaluation/reading/decoded_code.h"

enum class LineResult { kCode, kBlank, kNotAnInteger, kOutOfRange, kNotACode, kTooLong };

// Reads one input line: a decimal integer with optional surrounding white space, which
// for kCode is a code and comes back decoded.
LineResult ParseCodeLine(std::string_view line, DecodedCode& decoded);

// Why a rejected line is no code, said of the line, in UTF-8: "liegt außerhalb ...".
const char* LineErrorText(LineResult result);

// The line without the classic locale's white space around it; inline, as the comparison
// keys every line through it and most have none.
inline std::string_view TrimmedLine(std::string_view line) {
  std::size_t begin = 0;
  std::size_t end = line.size();
  while (begin < end && IsClassicBlank(line[begin])) ++begin;
  while (end > begin && IsClassicBlank(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

// A number as people write long ones: a sign, then digits split by one kind of separator
// (' ', '.', '\''), as in "147 238 409", "147.238.409" or "14 7238409".
struct DigitGroups {
  std::string_view sign;   // "+", "-" or ""
  std::string digits;      // all of them, in order
  bool in_threes = false;  // groups of three from the right, one separator between each
};

// Nullopt when the text holds more than that.
std::optional<DigitGroups> ReadDigitGroups(std::string_view text);

// So much of a line a message shows, enough to find it on its slip.
inline constexpr std::size_t kShownLineLength = 40;

// A line as messages show it: trimmed, its first kShownLineLength characters, escaped.
std::string ShownLine(std::string_view line);

#endif  // UMFRAGE_EVALUATION_READING_CODE_LINE_H_
