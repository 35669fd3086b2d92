#include "evaluation/reading/line_reader.h"

#include <algorithm>
#include <cstring>

LineReader::LineReader(std::istream& in, std::size_t block_size)
    : in_(in),
      block_size_(block_size == 0 ? 1 : block_size),
      buffer_(new char[block_size_ + kMaxLineLength + 1]) {}
LineReader::~LineReader() = default;

bool LineReader::Refill() {
  if (input_ended_) return false;
  // What is left of a line moves to the front, so every line lies in one piece.
  std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  const std::size_t got = ReadDecoded(buffer_.get() + end_, block_size_);
  end_ += got;
  if (got == 0) input_ended_ = true;
  return got != 0;
}

std::size_t LineReader::ReadDecoded(char* out, std::size_t size) {
  for (;;) {
    if (encoding_ == Encoding::kBytes) {
      in_.read(out, static_cast<std::streamsize>(size));
      return static_cast<std::size_t>(in_.gcount());
    }
    if (encoding_ == Encoding::kUnknown) {
      // Enough for a mark and a first line, whatever the block size: the buffer has room.
      in_.read(out, static_cast<std::streamsize>(std::max(size, kMaxLineLength)));
      std::size_t got = static_cast<std::size_t>(in_.gcount());
      DetectEncoding(out, got);
      if (encoding_ == Encoding::kBytes) return got;
      if (got == 0) continue;  // only a byte order mark so far
      return FromUtf16(out, got, out);
    }
    // Two bytes a character: a block of them gives a block's worth of bytes at most.
    if (!raw_) raw_.reset(new char[size]);
    in_.read(raw_.get(), static_cast<std::streamsize>(size));
    const auto got = static_cast<std::size_t>(in_.gcount());
    if (got == 0) return 0;
    const std::size_t made = FromUtf16(raw_.get(), got, out);
    if (made != 0) return made;
  }
}

// Looks at the start of the input, and takes a byte order mark off it.
void LineReader::DetectEncoding(char* data, std::size_t& size) {
  const auto starts = [&](const char* mark, std::size_t length) {
    return size >= length && std::memcmp(data, mark, length) == 0;
  };
  std::size_t mark = 0;
  if (starts("\xEF\xBB\xBF", 3)) {
    encoding_ = Encoding::kBytes;
    mark = 3;
  } else if (starts("\xFF\xFE", 2)) {
    encoding_ = Encoding::kUtf16LittleEndian;
    mark = 2;
  } else if (starts("\xFE\xFF", 2)) {
    encoding_ = Encoding::kUtf16BigEndian;
    mark = 2;
  } else {
    // Without a mark: a NUL beside every character of the first line, which in UTF-16
    // ends after the first unit that holds an LF.
    const void* newline = std::memchr(data, '\n', size);
    const std::size_t line =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - data)
                           : size;
    const auto pairs_with_nul = [&](std::size_t length, bool nul_second) {
      if (length < 4 || length % 2 != 0 || length > size) return false;
      for (std::size_t i = 0; i < length; i += 2) {
        const char nul = nul_second ? data[i + 1] : data[i];
        const char other = nul_second ? data[i] : data[i + 1];
        if (nul != '\0' || other == '\0') return false;
      }
      return true;
    };
    encoding_ = pairs_with_nul(line, true) ? Encoding::kUtf16LittleEndian
                : pairs_with_nul(newline != nullptr ? line + 1 : line, false)
                    ? Encoding::kUtf16BigEndian
                    : Encoding::kBytes;
  }
  std::memmove(data, data + mark, size - mark);
  size -= mark;
}

std::size_t LineReader::FromUtf16(const char* raw, std::size_t size, char* out) {
  const bool big_endian = encoding_ == Encoding::kUtf16BigEndian;
  std::size_t made = 0;
  std::size_t at = 0;
  const auto put = [&](unsigned char first, unsigned char second) {
    const unsigned unit = big_endian ? (first << 8U) | second : (second << 8U) | first;
    out[made++] = unit <= 0xFF ? static_cast<char>(unit) : '?';
  };
  if (odd_byte_pending_ && size > 0) {
    put(static_cast<unsigned char>(odd_byte_), static_cast<unsigned char>(raw[0]));
    odd_byte_pending_ = false;
    at = 1;
  }
  for (; at + 1 < size; at += 2) {
    put(static_cast<unsigned char>(raw[at]), static_cast<unsigned char>(raw[at + 1]));
  }
  if (at < size) {
    odd_byte_ = raw[at];
    odd_byte_pending_ = true;
  }
  return made;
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
        auto* const end_of_line =
            static_cast<char*>(std::memchr(buffer_.get(), '\n', end_ - begin_));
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
