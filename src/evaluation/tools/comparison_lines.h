// The lines of two typings as their comparison needs them: each non-blank line as one number
// that is equal for equal lines, with its line number, and its text read again only where a
// difference is shown.
#ifndef UMFRAGE_EVALUATION_TOOLS_COMPARISON_LINES_H_
#define UMFRAGE_EVALUATION_TOOLS_COMPARISON_LINES_H_

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "evaluation/reading/text_decoder.h"

// Equal for two lines exactly when they hold the same code (written in groups or not) or
// the same text. A code, or any other integer written plainly, is its value as a uint32;
// every other text is numbered from kFirstTextKey on.
using LineKey = std::uint64_t;
inline constexpr LineKey kFirstTextKey = LineKey{1} << 32;

// Gives the lines of both typings their keys. The texts that are no integers are kept
// once each, in a table looked up by a hash of the whole text, the texts compared where
// the hashes match; such lines are few in a typing of codes.
class LineKeys {
 public:
  // None for a blank line, which has no key.
  std::optional<LineKey> KeyOf(std::string_view line);

 private:
  std::unordered_map<std::string, LineKey> texts_;
};

// Whether the line of this key is a code with five answers.
bool HasFiveAnswers(LineKey key);

// The bytes of a typing as the evaluation reads them (reading/text_decoder.h), from its
// start as often as asked. The stream must be able to go back to its start.
class TypingBytes {
 public:
  explicit TypingBytes(std::istream& in) : in_(in), start_(in.tellg()), decoder_(in) {}
  // Up to `size` bytes at `out`, `size` at least TextDecoder::kDetectionBytes; 0 at the end
  // or on a read error.
  std::size_t Read(char* out, std::size_t size) { return decoder_.Read(out, size); }
  // From the start again; false when the stream cannot go there.
  bool Rewind();
  bool failed() const { return decoder_.failed(); }

 private:
  std::istream& in_;
  std::streampos start_;
  TextDecoder decoder_;
};

// One typing's non-blank lines after the head it shares with the other, byte for byte.
struct TypingLines {
  std::uint64_t head = 0;         // lines of the shared head, not among those below
  std::uint64_t head_number = 0;  // the line number of the head's last line; 0: no head
  std::vector<LineKey> keys;
  std::vector<std::uint64_t> numbers;
  std::uint64_t count() const { return head + keys.size(); }
};

// A typing read in blocks, line by line, from its start or from where the common head
// of two typings ends.
class TypingReader {
 public:
  explicit TypingReader(std::istream& in, std::size_t block_size = kDefaultBlockSize);
  static constexpr std::size_t kDefaultBlockSize = 256 * 1024;

  // The next line without its LF, whole however long (a line longer than a block is
  // gathered in memory); valid until the next call. False at the end or on a read error.
  bool NextLine(std::string_view& line);
  // The line number of the line NextLine gave last.
  std::uint64_t number() const { return number_; }
  bool failed() const { return bytes_.failed(); }
  bool Rewind();

 private:
  friend std::optional<int> ReadTypings(TypingReader&, TypingReader&, LineKeys&, TypingLines&,
                                        TypingLines&);
  // Moves the bytes from `from` on to the front and reads more after them; false when
  // nothing more came.
  bool Refill(std::size_t from);

  TypingBytes bytes_;
  const std::size_t block_size_;
  std::unique_ptr<char[]> buffer_;  // two blocks: a line that began in the last one fits
  std::size_t begin_ = 0;           // the unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  bool ended_ = false;
  std::uint64_t number_ = 0;
  std::string long_line_;
};

// Reads both typings to their ends: the head they share byte for byte is only counted
// (apart from its last line, kept as a neighbour of the first difference), every later
// line keyed. The side, 0 or 1, of a typing that could not be read; none when both were.
std::optional<int> ReadTypings(TypingReader& first, TypingReader& second, LineKeys& keys,
                               TypingLines& first_lines, TypingLines& second_lines);

// The texts of the lines with these line numbers, read again from the start of the typing
// and shown as messages show lines; false on a read error.
bool ReadShownLines(TypingReader& reader, const std::vector<std::uint64_t>& numbers,
                    std::map<std::uint64_t, std::string>& shown);

#endif  // UMFRAGE_EVALUATION_TOOLS_COMPARISON_LINES_H_
