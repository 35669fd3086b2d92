// Two typings of the same stack of slips, aligned line by line as diff aligns files, so
// that one slip skipped in one of them makes one difference and not one on every later line.
#ifndef UMFRAGE_EVALUATION_COMPARISON_COMPARISON_H_
#define UMFRAGE_EVALUATION_COMPARISON_COMPARISON_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/comparison/comparison_lines.h"
#include "evaluation/comparison/differences.h"

// The line numbers whose texts these differences show.
void ShownNumbers(const std::vector<Difference>& differences, const TypingLines& first,
                  const TypingLines& second, std::vector<std::uint64_t>& first_numbers,
                  std::vector<std::uint64_t>& second_numbers);

// The most bytes of a typing that cannot go back to its start (a pipe) held in memory.
inline constexpr std::size_t kMostHeldPipeBytes = std::size_t{128} << 20;

// A typing that cannot go back to its start, as a pipe, held in memory so that its shown
// lines can be read again; null when the stream itself can, or when it holds more than
// `most_bytes` (then `too_long`). The copy's reading starts at its start.
std::unique_ptr<std::istream> Rereadable(std::istream& in, std::size_t most_bytes, bool& too_long);

// What became of a comparison; a typing unreadable or past a bound is named by its side.
struct ComparisonOutcome {
  enum Kind {
    kSame,
    kDifferent,
    kUnreadable,
    kPipeTooLong,
    kTooManyLines,
    kTooManyTexts,
    kOutOfMemory
  };
  Kind kind;
  int side = 0;  // 0 the first typing, 1 the second
};

// What is said when the comparison runs out of memory.
inline constexpr char kComparisonNoMemory[] = "zu wenig Arbeitsspeicher für den Vergleich";
// What is said of a typing that passes a bound of the comparison, after its name.
inline constexpr char kPipeTooLongText[] =
    "mehr als 128 MiB aus einer Pipe, zu viel für den Vergleich; bitte als Datei angeben";
inline constexpr char kTooManyLinesText[] =
    "mehr als 4.000.000 Zeilen nach dem gemeinsamen Anfang, zu viele für den Vergleich";
inline constexpr char kTooManyTextsText[] =
    "mehr als 64 MiB für die verschiedenen Zeilen, die keine Codes sind, zu viel für den "
    "Vergleich";
static_assert(kMostHeldPipeBytes == std::size_t{128} << 20 && kMostKeyedLines == 4'000'000 &&
                  LineKeys::kDefaultMostTextBytes == std::size_t{64} << 20,
              "the messages name the bounds");

// The words for a bound a typing passed (kPipeTooLong, kTooManyLines, kTooManyTexts), in
// UTF-8; "" for any other outcome.
const char* BoundPassedText(ComparisonOutcome::Kind kind);

// Reads and compares two typings and writes the comparison; nothing is written when one
// cannot be read or is too large. A typing that cannot go back to its start (a pipe) is
// held in memory.
ComparisonOutcome CompareTypingFiles(const std::string& first_name, std::istream& first,
                                     const std::string& second_name, std::istream& second,
                                     std::ostream& out);

#endif  // UMFRAGE_EVALUATION_COMPARISON_COMPARISON_H_
