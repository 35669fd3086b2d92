// Two typings of the same stack of slips, aligned line by line as diff aligns files, so
// that one slip skipped in one of them makes one difference and not one on every later line.
#ifndef UMFRAGE_EVALUATION_TOOLS_COMPARISON_H_
#define UMFRAGE_EVALUATION_TOOLS_COMPARISON_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

// A non-blank line of a typing.
struct TypedLine {
  std::uint64_t number;  // its line number in the file
  std::string text;      // without the white space around it
  std::int64_t key;      // equal for lines that hold the same code or the same text
  bool five_answers;     // whether it is a code with five answers
};

// The non-blank lines of a file; false when it could not be read to its end.
bool ReadTypedLines(std::istream& in, std::vector<TypedLine>& lines);

// Gives lines of both typings the keys they are compared by: a code's value (written in
// groups or not), or for any other text one number per distinct text.
class LineKeys {
 public:
  std::int64_t KeyOf(const std::string& text, bool& five_answers);

 private:
  // Above every code, which is an int32.
  static constexpr std::int64_t kFirstTextKey = std::int64_t{1} << 32;
  std::unordered_map<std::string, std::int64_t> texts_;
};

// One difference: a line of the first typing changed into one of the second, or a line in
// one typing only. `first`/`second` index the lines; -1 where that side has none, and then
// `after` is the index of the line that side's missing line would follow (-1: at the start).
struct Difference {
  std::ptrdiff_t first;
  std::ptrdiff_t second;
  std::ptrdiff_t after;
};

// Beyond this many removed and added lines, two files are no typings of one stack, and the
// search, whose time grows with the lines times the edits, stops.
inline constexpr std::ptrdiff_t kMostEdits = 2000;

// A shortest edit between the two key sequences (Myers' algorithm, in linear space), with
// each run of removed lines paired with the run of added lines beside it. False when it
// takes more than about kMostEdits edits.
bool CompareTypings(const std::vector<std::int64_t>& first, const std::vector<std::int64_t>& second,
                    std::vector<Difference>& differences);

// Writes the comparison of two typings for the operator: each difference with both files'
// line numbers and texts, and where one side is a code with five answers and the other is
// not, which holds the slip. False when they differ (or were too different to compare).
bool WriteComparison(const std::string& first_name, const std::vector<TypedLine>& first,
                     const std::string& second_name, const std::vector<TypedLine>& second,
                     std::ostream& out);

#endif  // UMFRAGE_EVALUATION_TOOLS_COMPARISON_H_
