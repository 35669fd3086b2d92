// The lines of a code file, read in large blocks.
#ifndef UMFRAGE_EVALUATION_READING_LINE_READER_H_
#define UMFRAGE_EVALUATION_READING_LINE_READER_H_

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "evaluation/reading/text_decoder.h"

// No code is this long; longer lines are rejected without being held in memory.
inline constexpr std::size_t kMaxLineLength = 1024;

// Splits a stream into lines, reading it in blocks of `block_size` bytes. A line ends at
// LF; a last line without one counts too. Lines longer than kMaxLineLength come back as
// too_long, with only their first kMaxLineLength bytes. What editors write is read as what it
// holds, through a TextDecoder (byte order marks, UTF-16).
class LineReader {
 public:
  static constexpr std::size_t kDefaultBlockSize = std::size_t{256} << 10;
  explicit LineReader(std::istream& in, std::size_t block_size = kDefaultBlockSize);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  struct Line {
    std::string_view text;  // without its LF; valid until the next call
    bool too_long;
    bool ended;  // false for a last line without an LF
  };
  // False at the end of the input, or when it could not be read. Inline for a line that
  // lies whole in the buffer, as all but one a block do.
  bool Next(Line& line) {
    const char* const begin = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const void* const newline = std::memchr(begin, '\n', available);
    if (newline == nullptr) return NextAfterRefill(line);
    const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - begin);
    begin_ += length + 1;
    line = {std::string_view(begin, std::min(length, kMaxLineLength)), length > kMaxLineLength,
            true};
    return true;
  }
  // Whether reading failed (an I/O error, not the end of the input).
  bool failed() const { return decoder_.failed(); }
  // Whether the input is UTF-16, which the lines come back converted from.
  bool utf16() const { return decoder_.utf16(); }

 private:
  bool NextAfterRefill(Line& line);
  bool Refill();

  TextDecoder decoder_;
  const std::size_t block_size_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  bool input_ended_ = false;
  std::string long_line_start_;  // of a too long line that did not fit in the buffer
};

#endif  // UMFRAGE_EVALUATION_READING_LINE_READER_H_
