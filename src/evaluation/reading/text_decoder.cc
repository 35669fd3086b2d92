/*
 * Turns a stream of unknown encoding into plain bytes, chunk by chunk, in the caller's own buffer.
 * The first read settles the encoding, and later reads go by it until a restart. Bytes pass
 * through as read, while UTF-16 is narrowed in place, with a unit cut by a read's end carried over
 * to the next read.
 */
#include "evaluation/reading/text_decoder.h"

#include <algorithm>
#include <cstring>

std::size_t TextDecoder::Read(char* out, std::size_t size) {
  for (;;) {
    const bool detecting = encoding_ == Encoding::kUnknown;
    // While the encoding is unknown, `out` needs room for kDetectionBytes even if `size` is
    // smaller: a first call with 16 may write 1024 bytes.
    in_.read(out, static_cast<std::streamsize>(detecting ? std::max(size, kDetectionBytes) : size));
    std::size_t got = static_cast<std::size_t>(in_.gcount());
    if (detecting) Detect(out, got);
    if (encoding_ == Encoding::kBytes || got == 0) return got;
    // Two bytes a character, made into one in place.
    const std::size_t made = FromUtf16(out, got, out);
    // A one-byte read may only fill odd_byte_; returning 0 then would look like the end of the
    // input, so read on.
    if (made != 0) return made;
  }
}

void TextDecoder::Restart() {
  encoding_ = Encoding::kUnknown;
  // A byte kept from the old position would pair with the new first byte and shift every unit
  // after it.
  odd_byte_.reset();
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
      if (length < 4 || length % 2 != 0) return false;
      for (std::size_t i = 0; i < length; i += 2) {
        const char nul = nul_second ? data[i + 1] : data[i];
        const char other = nul_second ? data[i] : data[i + 1];
        if (nul != '\0' || other == '\0') return false;
      }
      return true;
    };
    // An LF is 0A 00 in little endian, so "12\n" has it at offset 4 and the four bytes before it
    // are whole units. In big endian it is 00 0A, at offset 5, and only with the LF itself is the
    // length even, 6.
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
  const auto put = [&](char first, char second) {
    const char high = big_endian ? first : second;
    const char low = big_endian ? second : first;
    // 0x00E4 gives the byte E4, 0x2603 gives '?'. One byte is written for two taken, so in place
    // the output never overtakes unread input.
    out[made++] = high == '\0' ? low : '?';
  };
  if (odd_byte_) {
    put(*odd_byte_, raw[0]);
    odd_byte_.reset();
    at = 1;
  }
  for (; at + 1 < size; at += 2) put(raw[at], raw[at + 1]);
  if (at < size) odd_byte_ = raw[at];
  return made;
}
