// How the reports write: into a large buffer, with numbers and fixed-shape lines written
// in place.
#ifndef UMFRAGE_EVALUATION_REPORT_OUTPUT_BUFFER_H_
#define UMFRAGE_EVALUATION_REPORT_OUTPUT_BUFFER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>

// Collects output in a large buffer: a stream call per field costs more than the decoding.
class OutputBuffer {
 public:
  explicit OutputBuffer(std::ostream& out);
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  OutputBuffer& operator<<(std::string_view text);
  OutputBuffer& operator<<(char c) {
    if (used_ == kSize) Flush();
    buffer_[used_++] = c;
    return *this;
  }
  OutputBuffer& operator<<(std::int64_t number);
  OutputBuffer& operator<<(std::uint64_t number);
  OutputBuffer& operator<<(int number) { return *this << static_cast<std::int64_t>(number); }
  void Flush();

  // Room for up to `size` bytes (at most kSize), written in place and then committed with
  // where the writing ended: the fast way for a line of fixed shape.
  char* Reserve(std::size_t size) {
    if (size > kSize - used_) Flush();
    return buffer_.get() + used_;
  }
  void Commit(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

 private:
  static constexpr std::size_t kSize = std::size_t{64} << 10;
  std::ostream& out_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// Write a number's decimal digits at `out` and return where they end. They may write up
// to kNumberRoom bytes there, past the digits, which later writes then cover.
inline constexpr std::size_t kNumberRoom = 21;  // a sign and 20 digits
char* WriteNumber(char* out, std::int64_t number);
char* WriteUnsigned(char* out, std::uint64_t number);
// Writes the text at `out` and returns where it ends.
char* WriteText(char* out, std::string_view text);

#endif  // UMFRAGE_EVALUATION_REPORT_OUTPUT_BUFFER_H_
