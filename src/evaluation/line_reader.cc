/*
 * Cuts a stream into lines out of one fixed buffer. Next looks for an LF in the unread bytes;
 * finding none, it has Refill move them to the front and read on behind them. The views handed out
 * point into that buffer, so a later call may overwrite them.
 */
#include "evaluation/line_reader.h"

#include <cstring>

namespace {
constexpr std::size_t kBlockSize = 256 * 1024;
// Next refills with at most kMaxLineLength bytes unread, so a read always has room for kBlockSize
// + 1 bytes or more.
constexpr std::size_t kBufferSize = kBlockSize + kMaxLineLength + 1;
}  // namespace

LineReader::LineReader(std::istream& in) : in_(in), buffer_(new char[kBufferSize]) {}
LineReader::~LineReader() = default;

bool LineReader::Refill() {
  if (input_ended_) return false;
  // What is left of a line moves to the front, so every line lies in one piece.
  std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  in_.read(buffer_.get() + end_, static_cast<std::streamsize>(kBufferSize - end_));
  const auto got = static_cast<std::size_t>(in_.gcount());
  end_ += got;
  // A read cut short by the end of the input sets the fail state but may still have delivered
  // bytes, which count.
  if (got == 0 || !in_) input_ended_ = true;
  return got != 0;
}

bool LineReader::Next(Line& line) {
  for (;;) {
    char* const begin = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    auto* const newline = static_cast<char*>(std::memchr(begin, '\n', available));
    if (newline != nullptr || (input_ended_ && available != 0)) {
      const std::size_t length =
          newline != nullptr ? static_cast<std::size_t>(newline - begin) : available;
      begin_ += length + (newline != nullptr ? 1 : 0);
      line.too_long = length > kMaxLineLength;
      line.text = line.too_long ? std::string_view() : std::string_view(begin, length);
      return true;
    }
    if (available > kMaxLineLength) {
      // Too long for a code: drop what is read of it and read on to its end.
      for (;;) {
        begin_ = end_;
        if (!Refill()) break;
        auto* const end_of_line =
            static_cast<char*>(std::memchr(buffer_.get(), '\n', end_ - begin_));
        if (end_of_line != nullptr) {
          begin_ = static_cast<std::size_t>(end_of_line - buffer_.get()) + 1;
          break;
        }
      }
      line = {std::string_view(), true};
      return true;
    }
    // If bytes remain when the input ends, the next round returns them as the last line.
    if (!Refill() && end_ == begin_) return false;
  }
}
