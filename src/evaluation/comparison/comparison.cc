/*
 * Compares two typings in two passes over each stream. The first pass turns lines into keys, the
 * alignment then works on those keys, and the second pass goes back for the texts of the lines
 * that the differences show. A stream that cannot report its position is copied into memory
 * beforehand, because the second pass has to return to the start. A failed read or a passed bound
 * returns before WriteComparison is reached.
 */
#include "evaluation/comparison/comparison.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <sstream>

#include "evaluation/comparison/comparison_text.h"

// Appends without clearing, sorting or removing duplicates; ReadShownLines does the last two.
// Indices count keyed lines after the shared head, so `numbers` turns them into real line numbers:
// a swap at index 3 adds numbers[3] and numbers[4].
void ShownNumbers(const std::vector<Difference>& differences, const TypingLines& first,
                  const TypingLines& second, std::vector<std::uint64_t>& first_numbers,
                  std::vector<std::uint64_t>& second_numbers) {
  const auto add = [](const TypingLines& lines, std::ptrdiff_t index, std::size_t count,
                      std::vector<std::uint64_t>& numbers) {
    // A negative index adds nothing for that side.
    for (std::size_t k = 0; index >= 0 && k < count; ++k) {
      numbers.push_back(lines.numbers[static_cast<std::size_t>(index) + k]);
    }
  };
  for (const Difference& d : differences) {
    const std::size_t count = d.kind == Difference::kSwapped ? 2 : 1;
    add(first, d.first, count, first_numbers);
    add(second, d.second, count, second_numbers);
  }
}

std::unique_ptr<std::istream> Rereadable(std::istream& in, std::size_t most_bytes, bool& too_long) {
  too_long = false;
  if (in.tellg() != std::streampos(-1)) return nullptr;
  auto copy = std::make_unique<std::stringstream>();
  std::size_t held = 0;
  char block[64 * 1024];
  do {
    in.read(block, sizeof block);
    const auto got = static_cast<std::size_t>(in.gcount());
    // `held` never exceeds `most_bytes`, so the subtraction cannot wrap. With a bound of 100 and
    // 90 held, 10 more bytes pass and 11 do not.
    if (got > most_bytes - held) {
      too_long = true;
      return nullptr;
    }
    held += got;
    // The last, short read already fails the stream, yet its bytes count; hence the loop tests
    // only after writing.
    copy->write(block, in.gcount());
  } while (in);
  return copy;  // a read error stays in the stream's state
}

namespace {

ComparisonOutcome Compare(const std::string& first_name, std::istream& first,
                          const std::string& second_name, std::istream& second, std::ostream& out) {
  // Declared before the readers, which keep references to these streams, and so destroyed after
  // them.
  std::array<std::unique_ptr<std::istream>, 2> copies;
  const std::array<std::istream*, 2> streams = {&first, &second};
  for (int side = 0; side < 2; ++side) {
    bool too_long = false;
    copies[side] = Rereadable(*streams[side], kMostHeldPipeBytes, too_long);
    if (too_long) return {ComparisonOutcome::kPipeTooLong, side};
    // A read error ends the copying just as the end does; unchecked, a truncated copy would pass
    // for the whole typing.
    if (streams[side]->bad()) return {ComparisonOutcome::kUnreadable, side};
  }
  TypingReader readers[2] = {TypingReader(copies[0] ? *copies[0] : first),
                             TypingReader(copies[1] ? *copies[1] : second)};
  // One table for both sides: a text's key is its place in this table, so keys from separate
  // tables could not be compared.
  LineKeys keys;
  TypingLines lines[2];
  const ReadFailure failure =
      TypingReader::ReadBoth(readers[0], readers[1], keys, lines[0], lines[1]);
  switch (failure.kind) {
    case ReadFailure::kNone:
      break;
    case ReadFailure::kTooManyLines:
      return {ComparisonOutcome::kTooManyLines, failure.side};
    case ReadFailure::kTooManyTexts:
      return {ComparisonOutcome::kTooManyTexts, failure.side};
    case ReadFailure::kUnreadable:
      return {ComparisonOutcome::kUnreadable, failure.side};
  }
  std::vector<Difference> differences;
  const bool compared = CompareTypings(lines[0].keys, lines[1].keys, differences, HintedKey);
  ComparedTyping typings[2] = {{first_name, lines[0], {}}, {second_name, lines[1], {}}};
  std::vector<std::uint64_t> numbers[2];
  ShownNumbers(differences, lines[0], lines[1], numbers[0], numbers[1]);
  for (int side = 0; side < 2; ++side) {
    if (!ReadShownLines(readers[side], numbers[side], typings[side].shown)) {
      return {ComparisonOutcome::kUnreadable, side};
    }
  }
  WriteComparison(typings[0], typings[1], compared, differences, out);
  // Without `compared`, an empty list of differences still does not count as the same.
  return {compared && differences.empty() ? ComparisonOutcome::kSame
                                          : ComparisonOutcome::kDifferent};
}

}  // namespace

const char* BoundPassedText(ComparisonOutcome::Kind kind) {
  switch (kind) {
    case ComparisonOutcome::kPipeTooLong:
      return kPipeTooLongText;
    case ComparisonOutcome::kTooManyLines:
      return kTooManyLinesText;
    case ComparisonOutcome::kTooManyTexts:
      return kTooManyTextsText;
    default:
      return "";
  }
}

ComparisonOutcome CompareTypingFiles(const std::string& first_name, std::istream& first,
                                     const std::string& second_name, std::istream& second,
                                     std::ostream& out) {
  try {
    return Compare(first_name, first, second_name, second, out);
  } catch (const std::bad_alloc&) {
    return {ComparisonOutcome::kOutOfMemory};
  }
}
