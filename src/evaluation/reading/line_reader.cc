#include "evaluation/reading/line_reader.h"

#include <algorithm>
#include <cstring>

// The buffer holds a block after what is left of a line, at most kMaxLineLength bytes; that
// room also holds the decoder's first, longer read.
static_assert(TextDecoder::kDetectionBytes <= kMaxLineLength);

LineReader::LineReader(std::istream& in, std::size_t block_size)
    : decoder_(in),
      block_size_(block_size == 0 ? 1 : block_size),
      buffer_(new char[block_size_ + kMaxLineLength]) {}
LineReader::~LineReader() = default;

bool LineReader::Refill() {
  if (input_ended_) return false;
  // What is left of a line moves to the front, so every line lies in one piece.
  std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  const std::size_t got = decoder_.Read(buffer_.get() + end_, block_size_);
  end_ += got;
  if (got == 0) input_ended_ = true;
  return got != 0;
}

bool LineReader::NextAfterRefill(Line& line) {
  for (;;) {
    char* const begin = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    auto* const newline = static_cast<char*>(std::memchr(begin, '\n', available));
    if (newline != nullptr || (input_ended_ && available != 0)) {
      const std::size_t length =
          newline != nullptr ? static_cast<std::size_t>(newline - begin) : available;
      begin_ += length + (newline != nullptr ? 1 : 0);
      line.too_long = length > kMaxLineLength;
      line.text = std::string_view(begin, std::min(length, kMaxLineLength));
      line.ended = newline != nullptr;
      return true;
    }
    if (available > kMaxLineLength) {
      // Too long for a code: keep its start, drop the rest and read on to its end.
      long_line_start_.assign(begin, kMaxLineLength);
      bool ended = false;
      while (!ended) {
        begin_ = end_;
        if (!Refill()) break;
        auto* const end_of_line = static_cast<char*>(std::memchr(buffer_.get(), '\n', end_));
        if (end_of_line != nullptr) {
          begin_ = static_cast<std::size_t>(end_of_line - buffer_.get()) + 1;
          ended = true;
        }
      }
      line = {long_line_start_, true, ended};
      return true;
    }
    if (!Refill() && end_ == begin_) return false;
  }
}
