// The comparison of two typings in words, for the operator who looks the slips up.
#ifndef UMFRAGE_EVALUATION_COMPARISON_COMPARISON_TEXT_H_
#define UMFRAGE_EVALUATION_COMPARISON_COMPARISON_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/output_charset.h"
#include "evaluation/comparison/comparison_lines.h"
#include "evaluation/comparison/differences.h"

// The comparison's sentences are broken at blanks into lines of at most this many
// columns, so that a console window never breaks one inside a word.
inline constexpr std::size_t kComparisonColumns = 80;

// One typing as its comparison is written: its name as given (shown once, in the heading),
// its lines and the texts (trimmed, as read) of the lines a difference shows, by line number.
struct ComparedTyping {
  std::string name;
  const TypingLines& lines;
  std::map<std::uint64_t, std::string> shown;
};

// The names the typings go by after the heading: each file's own name without its folders,
// with as many of its folders as tell the two apart where both have the same name, and
// "(erste)"/"(zweite)" after them where nothing does.
std::pair<std::string, std::string> ShortNames(std::string_view first, std::string_view second);

// A blank that a line is not broken at; it is written as a blank. No shown name or text
// holds it, as Printable escapes control bytes.
inline constexpr char kKeptBlank = '\x1F';

// `line` broken at blanks into lines of at most kComparisonColumns columns (characters of
// `charset`, a wide one two, a combining mark none), each after the first indented by two
// blanks more than the first; a word longer than a line stays whole. Each line ends with LF.
std::string BrokenLine(std::string_view line, Charset charset);

// Writes the comparison for the operator: each difference with both files' line numbers
// and texts; where one side is a code a slip away from the other, the code it was meant
// to be; else where one side is a code with five answers and the other is not, which holds
// the slip. `compared` is false when they were too different to compare.
void WriteComparison(const ComparedTyping& first, const ComparedTyping& second, bool compared,
                     const std::vector<Difference>& differences, std::ostream& out);

#endif  // UMFRAGE_EVALUATION_COMPARISON_COMPARISON_TEXT_H_
