// The lines of a code file, read in large blocks.
#ifndef UMFRAGE_EVALUATION_LINE_READER_H_
#define UMFRAGE_EVALUATION_LINE_READER_H_

#include <cstddef>
#include <istream>
#include <memory>
#include <string_view>

// No code is this long; longer lines are rejected without being held in memory.
inline constexpr std::size_t kMaxLineLength = 1024;

// Splits a stream into lines. A line ends at LF; a last line without one counts too.
// Lines longer than kMaxLineLength come back as too_long, empty.
class LineReader {
 public:
  explicit LineReader(std::istream& in);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  struct Line {
    std::string_view text;  // without its LF; valid until the next call
    bool too_long;
  };
  // False at the end of the input.
  bool Next(Line& line);

 private:
  bool Refill();

  std::istream& in_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  bool input_ended_ = false;
};

#endif  // UMFRAGE_EVALUATION_LINE_READER_H_
