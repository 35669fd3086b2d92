/*
 * Gathers text in memory and passes it to the stream in large blocks. Numbers become text first,
 * so each insertion ends in the same check for a full buffer; Flush sends the remainder.
 */
#include "report.h"

#include <charconv>
#include <cstdio>

OutputBuffer& OutputBuffer::operator<<(std::string_view text) {
  buffer_.append(text);
  FlushIfFull();
  return *this;
}

OutputBuffer& OutputBuffer::operator<<(char c) {
  buffer_.push_back(c);
  FlushIfFull();
  return *this;
}

OutputBuffer& OutputBuffer::operator<<(std::int64_t number) {
  // The longest 64-bit values take 20 characters, sign included, so to_chars cannot run out of
  // room.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

OutputBuffer& OutputBuffer::operator<<(std::uint64_t number) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  return *this << std::string_view(digits, static_cast<std::size_t>(result.ptr - digits));
}

void OutputBuffer::Flush() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
}

std::string Percent(std::uint64_t part, std::uint64_t whole) {
  // 1 of 8 gives " 12.5 %", padded to line up with "100.0 %"; an empty whole counts as 0.0.
  char text[16];
  std::snprintf(text, sizeof text, "%5.1f %%",
                whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}
