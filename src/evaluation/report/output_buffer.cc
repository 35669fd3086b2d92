#include "evaluation/report/output_buffer.h"

#include <cstring>

OutputBuffer::OutputBuffer(std::ostream& out) : out_(out), buffer_(new char[kSize]) {}

OutputBuffer& OutputBuffer::operator<<(std::string_view text) {
  if (text.empty()) return *this;  // an empty view's data may be null, which memcpy must not see
  if (text.size() > kSize - used_) {
    Flush();
    if (text.size() > kSize) {
      out_.write(text.data(), static_cast<std::streamsize>(text.size()));
      return *this;
    }
  }
  std::memcpy(buffer_.get() + used_, text.data(), text.size());
  used_ += text.size();
  return *this;
}

OutputBuffer& OutputBuffer::operator<<(std::int64_t number) {
  Commit(WriteNumber(Reserve(kNumberRoom), number));
  return *this;
}

OutputBuffer& OutputBuffer::operator<<(std::uint64_t number) {
  Commit(WriteUnsigned(Reserve(kNumberRoom), number));
  return *this;
}

void OutputBuffer::Flush() {
  out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

// Two digits at a time from the right into a scratch field, whose 20 bytes from the
// leading digit then go out whole: a fixed-size copy is a few moves, where std::to_chars
// costs some three times as much here.
char* WriteUnsigned(char* out, std::uint64_t number) {
  static const char kDigitPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char scratch[2 * kNumberRoom] = {};
  char* first = scratch + kNumberRoom;
  while (number >= 100) {
    const std::size_t pair = 2 * static_cast<std::size_t>(number % 100);
    number /= 100;
    *--first = kDigitPairs[pair + 1];
    *--first = kDigitPairs[pair];
  }
  if (number >= 10) {
    *--first = kDigitPairs[2 * number + 1];
    *--first = kDigitPairs[2 * number];
  } else {
    *--first = static_cast<char>('0' + number);
  }
  const auto count = static_cast<std::size_t>(scratch + kNumberRoom - first);
  std::memcpy(out, first, kNumberRoom - 1);  // with a sign, kNumberRoom in all
  return out + count;
}

char* WriteNumber(char* out, std::int64_t number) {
  auto magnitude = static_cast<std::uint64_t>(number);
  if (number < 0) {
    *out++ = '-';
    magnitude = 0 - magnitude;
  }
  return WriteUnsigned(out, magnitude);
}

char* WriteText(char* out, std::string_view text) {
  if (text.empty()) return out;
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}
