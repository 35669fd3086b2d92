// Two typings of the same stack of slips, aligned line by line as diff aligns files, so
// that one slip skipped in one of them makes one difference and not one on every later line.
#ifndef UMFRAGE_EVALUATION_TOOLS_COMPARISON_H_
#define UMFRAGE_EVALUATION_TOOLS_COMPARISON_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/tools/comparison_lines.h"

// One difference. `first`/`second` index the lines; -1 where that side has none, and then
// `after` is the index of the line that side's missing line would follow (-1: before all).
//   kChanged: line `first` was typed as line `second`;
//   kMissing: a line in one typing only;
//   kDoubled: a line in one typing only that is a second copy of the line `like` beside it;
//   kSwapped: lines `first`, `first` + 1 stand in the other order at `second`, `second` + 1.
struct Difference {
  enum Kind { kChanged, kMissing, kDoubled, kSwapped };
  std::ptrdiff_t first;
  std::ptrdiff_t second;
  std::ptrdiff_t after;
  Kind kind = kChanged;
  std::ptrdiff_t like = -1;
};

using Keys = std::vector<LineKey>;

// Beyond this many removed and added lines, two files are no typings of one stack, and the
// search, whose time grows with the lines times the edits, stops.
inline constexpr std::ptrdiff_t kMostEdits = 2000;

// A shortest edit between the two key sequences (Myers' algorithm, in linear space), with
// each run of removed lines paired with the run of added lines beside it, a line beside a
// copy of itself named doubled and two lines in the other order named a swap. False when it
// takes more than kMostEdits removed and added lines.
bool CompareTypings(const Keys& first, const Keys& second, std::vector<Difference>& differences);

// One typing as its comparison is written: its name, its lines and the texts of the lines
// a difference shows, by line number.
struct ComparedTyping {
  std::string name;
  const TypingLines& lines;
  std::map<std::uint64_t, std::string> shown;
};

// The line numbers whose texts these differences show.
void ShownNumbers(const std::vector<Difference>& differences, const TypingLines& first,
                  const TypingLines& second, std::vector<std::uint64_t>& first_numbers,
                  std::vector<std::uint64_t>& second_numbers);

// Writes the comparison for the operator: each difference with both files' line numbers
// and texts, and where one side is a code with five answers and the other is not, which
// holds the slip. `compared` is false when they were too different to compare.
void WriteComparison(const ComparedTyping& first, const ComparedTyping& second, bool compared,
                     const std::vector<Difference>& differences, std::ostream& out);

enum class ComparisonResult { kSame, kDifferent, kFirstUnreadable, kSecondUnreadable, kNoMemory };

// What is said when the comparison runs out of memory.
inline constexpr char kComparisonNoMemory[] = "zu wenig Arbeitsspeicher für den Vergleich";

// Reads and compares two typings and writes the comparison; nothing is written when one
// cannot be read. A typing that cannot go back to its start (a pipe) is held in memory.
ComparisonResult CompareTypingFiles(const std::string& first_name, std::istream& first,
                                    const std::string& second_name, std::istream& second,
                                    std::ostream& out);

#endif  // UMFRAGE_EVALUATION_TOOLS_COMPARISON_H_
