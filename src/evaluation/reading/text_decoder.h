// The bytes of a text file as the evaluation reads them, whatever an editor saved it as.
#ifndef UMFRAGE_EVALUATION_READING_TEXT_DECODER_H_
#define UMFRAGE_EVALUATION_READING_TEXT_DECODER_H_

#include <cstddef>
#include <istream>
#include <optional>

// Reads a stream as bytes: a UTF-8 byte order mark is skipped, and UTF-16 (with a byte
// order mark, or plainly so by the NUL beside every character of its first line) comes
// back as bytes, a character above 0xFF as '?'.
class TextDecoder {
 public:
  // What the first read takes at least, to see a mark and a first line long enough to tell.
  static constexpr std::size_t kDetectionBytes = 1024;

  explicit TextDecoder(std::istream& in) : in_(in) {}

  // Up to `size` bytes at `out`, the first call up to max(size, kDetectionBytes); 0 at the
  // end of the input or on a read error.
  std::size_t Read(char* out, std::size_t size);
  // Tells the encoding anew, for a stream that was set back to its start.
  void Restart();
  // Whether reading failed (an I/O error, not the end of the input).
  bool failed() const { return in_.bad(); }
  // Whether the input is UTF-16, which the bytes come back converted from.
  bool utf16() const {
    return encoding_ == Encoding::kUtf16LittleEndian || encoding_ == Encoding::kUtf16BigEndian;
  }

 private:
  enum class Encoding { kUnknown, kBytes, kUtf16LittleEndian, kUtf16BigEndian };
  // Looks at the start of the input, and takes a byte order mark off it.
  void Detect(char* data, std::size_t& size);
  // A byte for each UTF-16 unit of the `size` bytes at `raw`, one or more; `out` may be `raw`.
  std::size_t FromUtf16(const char* raw, std::size_t size, char* out);

  std::istream& in_;
  Encoding encoding_ = Encoding::kUnknown;
  std::optional<char> odd_byte_;  // of a UTF-16 unit split by a read's end
};

#endif  // UMFRAGE_EVALUATION_READING_TEXT_DECODER_H_
