#include "evaluation/reading/text_decoder.h"

#include <algorithm>
#include <cstring>

std::size_t TextDecoder::Read(char* out, std::size_t size) {
  for (;;) {
    if (encoding_ == Encoding::kBytes) {
      in_.read(out, static_cast<std::streamsize>(size));
      return static_cast<std::size_t>(in_.gcount());
    }
    if (encoding_ == Encoding::kUnknown) {
      in_.read(out, static_cast<std::streamsize>(std::max(size, kDetectionBytes)));
      std::size_t got = static_cast<std::size_t>(in_.gcount());
      Detect(out, got);
      if (encoding_ == Encoding::kBytes) return got;
      if (got == 0) continue;  // only a byte order mark so far
      return FromUtf16(out, got, out);
    }
    // Two bytes a character: `size` of them give `size` bytes at most.
    if (raw_size_ < size) {
      raw_.reset(new char[size]);
      raw_size_ = size;
    }
    in_.read(raw_.get(), static_cast<std::streamsize>(size));
    const auto got = static_cast<std::size_t>(in_.gcount());
    if (got == 0) return 0;
    const std::size_t made = FromUtf16(raw_.get(), got, out);
    if (made != 0) return made;
  }
}

void TextDecoder::Restart() {
  encoding_ = Encoding::kUnknown;
  odd_byte_pending_ = false;
}

void TextDecoder::Detect(char* data, std::size_t& size) {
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

std::size_t TextDecoder::FromUtf16(const char* raw, std::size_t size, char* out) {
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
