// The lines of two typings as their comparison needs them: each non-blank line as one number
// that is equal for equal lines, with its line number, and its text read again only where a
// difference is shown.
#ifndef UMFRAGE_EVALUATION_COMPARISON_COMPARISON_LINES_H_
#define UMFRAGE_EVALUATION_COMPARISON_COMPARISON_LINES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/reading/line_reader.h"
#include "evaluation/reading/text_decoder.h"

// Equal for two lines exactly when they hold the same code (written in groups or not) or
// the same text. A code, or any other integer written plainly, is its value as a uint32;
// every other text is numbered from kFirstTextKey on.
using LineKey = std::uint64_t;
inline constexpr LineKey kFirstTextKey = LineKey{1} << 32;

// Gives the lines of both typings their keys. The texts that are no codes are kept
// once each, one after the other in one string, and found again by a hash of the whole text
// in a table of their places, the texts compared where the hashes match; such lines are
// few in a typing of codes. A line longer than kMaxLineLength is keyed, as the evaluation
// and the entry read it, by its first kMaxLineLength bytes, and as such a line: not equal to
// a line of those bytes alone.
class LineKeys {
 public:
  // The most bytes the distinct texts may take, beyond which a typing is too large to
  // compare: each its own bytes and kTextOverhead for its place in the table.
  static constexpr std::size_t kDefaultMostTextBytes = std::size_t{64} << 20;
  static constexpr std::size_t kTextOverhead = 64;
  explicit LineKeys(std::size_t most_text_bytes = kDefaultMostTextBytes);

  // None for a blank line, which has no key, and where the texts would pass their bound
  // (then `full()` says so). `cut`: the line went on past what is given.
  std::optional<LineKey> KeyOf(std::string_view line, bool cut = false);
  bool full() const { return full_; }

 private:
  // A text's key is kFirstTextKey plus where it starts in texts_, as no two start there.
  struct Slot {
    std::uint64_t hash;
    std::uint32_t at;      // in texts_
    std::uint32_t length;  // 0: an empty slot (no text is empty)
  };
  std::optional<LineKey> TextKey(std::string_view text);
  void Grow();

  const std::size_t most_text_bytes_;
  std::string texts_;
  std::vector<Slot> slots_;  // a power of two of them, at most half in use
  std::size_t used_ = 0;
  std::size_t held_ = 0;  // counted against most_text_bytes_
  bool full_ = false;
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

// Why the lines of two typings were not all read: kNone when they were.
struct ReadFailure {
  enum Kind { kNone, kUnreadable, kTooManyLines, kTooManyTexts };
  Kind kind = kNone;
  int side = 0;  // 0 or 1
};

// The most non-blank lines after the shared head a typing may have: 16 bytes each are kept.
inline constexpr std::size_t kMostKeyedLines = 4'000'000;

// A typing read in blocks, line by line, from its start or from where the common head
// of two typings ends.
class TypingReader {
 public:
  explicit TypingReader(std::istream& in, std::size_t block_size = kDefaultBlockSize);
  static constexpr std::size_t kDefaultBlockSize = std::size_t{256} << 10;

  // The next line without its LF, at most its first kMaxLineLength bytes (the rest is read
  // past, and cut() says so); valid until the next call. False at the end or on a read error.
  // Inline for a line that lies whole in the buffer, as all but one a block do.
  bool NextLine(std::string_view& line) {
    const char* const begin = buffer_.get() + begin_;
    const void* const newline = std::memchr(begin, '\n', end_ - begin_);
    if (newline != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - begin);
      if (length <= kMaxLineLength) {
        begin_ += length + 1;
        ++number_;
        cut_ = false;
        line = std::string_view(begin, length);
        return true;
      }
    }
    return NextLineAfterRefill(line);
  }
  // Reads past `count` lines; false when the typing ends before.
  bool SkipLines(std::uint64_t count);
  // Whether the line NextLine gave last went on past what it gave.
  bool cut() const { return cut_; }
  // The line number of the line NextLine gave last.
  std::uint64_t number() const { return number_; }
  bool failed() const { return bytes_.failed(); }
  bool Rewind();

  // Reads both typings to their ends: the head they share byte for byte is only counted
  // (apart from its last line, kept as a neighbour of the first difference), every later
  // line keyed, at most `most_lines` of each.
  static ReadFailure ReadBoth(TypingReader& first, TypingReader& second, LineKeys& keys,
                              TypingLines& first_lines, TypingLines& second_lines,
                              std::size_t most_lines = kMostKeyedLines);

 private:
  bool NextLineAfterRefill(std::string_view& line);
  // Moves the bytes from `from` on to the front and reads more after them; false when
  // nothing more came.
  bool Refill(std::size_t from);
  // Reads past the rest of a line cut short, up to its LF or the end.
  void SkipRestOfLine();
  // Keys every later line.
  ReadFailure KeyRest(LineKeys& keys, TypingLines& lines, std::size_t most_lines, int side);

  TypingBytes bytes_;
  const std::size_t block_size_;
  std::unique_ptr<char[]> buffer_;  // two blocks: a line that began in the last one fits
  std::size_t begin_ = 0;           // the unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  bool ended_ = false;
  bool cut_ = false;
  std::uint64_t number_ = 0;
  std::string cut_line_;  // the start of a line cut short that did not lie whole in the buffer
};

// The texts (trimmed, at most kMaxLineLength bytes) of the lines with these line numbers,
// read again from the start of the typing; false on a read error.
bool ReadShownLines(TypingReader& reader, const std::vector<std::uint64_t>& numbers,
                    std::map<std::uint64_t, std::string>& shown);

// The key of the code with five answers that the typo hint (reading/typo_hint.h) takes
// the line of this key for, where it is a number that is no such code.
std::optional<LineKey> HintedKey(LineKey key);

#endif  // UMFRAGE_EVALUATION_COMPARISON_COMPARISON_LINES_H_
