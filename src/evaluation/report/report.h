// The forms the evaluation's results take: each sees every code in input order, then the
// totals once the input has ended.
#ifndef UMFRAGE_EVALUATION_REPORT_REPORT_H_
#define UMFRAGE_EVALUATION_REPORT_REPORT_H_

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/decode.h"
#include "evaluation/tally.h"

class Report {
 public:
  virtual ~Report() = default;
  virtual void AddCode(const DecodedCode& /*decoded*/) {}
  virtual void Finish(const Tally& tally) = 0;
};

// The result table: per question count, share and a bar per answer, then each cross-table.
std::unique_ptr<Report> MakeTableReport(std::ostream& out);
// One line per code: the code and its five answers.
std::unique_ptr<Report> MakeListReport(std::ostream& out);
// One row per code, or with cross-tables one row per cell of each.
std::unique_ptr<Report> MakeCsvReport(std::ostream& out, char delimiter, bool cells_of_crosstabs);
// One self-contained HTML document with charts, in UTF-8.
std::unique_ptr<Report> MakeHtmlReport(std::ostream& out);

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
  static constexpr std::size_t kSize = 64 * 1024;
  std::ostream& out_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// The lines of the codes whose five answers are all options, each made once: there are
// only 3,125 such answer sets, and a code's line is a function of its answers.
class FullAnswerLines {
 public:
  FullAnswerLines();
  // Where the line of this code's answers is kept, or -1 when one answer is no option.
  static int SlotOf(const DecodedCode& decoded);
  // The kept line of a slot, empty until Keep has been called for it.
  std::string_view Line(int slot) const {
    return std::string_view(&lines_[static_cast<std::size_t>(slot) * kLineRoom],
                            lengths_[static_cast<std::size_t>(slot)]);
  }
  // Keeps a line (at most kLineRoom bytes) for its slot.
  void Keep(int slot, std::string_view line);
  static constexpr std::size_t kLineRoom = 48;

 private:
  std::unique_ptr<char[]> lines_;
  std::unique_ptr<std::uint8_t[]> lengths_;
};

// Write a number's decimal digits at `out` and return where they end. They may write up
// to kNumberRoom bytes there, past the digits, which later writes then cover.
inline constexpr std::size_t kNumberRoom = 21;  // a sign and 20 digits
char* WriteNumber(char* out, std::int64_t number);
char* WriteUnsigned(char* out, std::uint64_t number);
// Writes the text at `out` and returns where it ends.
char* WriteText(char* out, std::string_view text);

#endif  // UMFRAGE_EVALUATION_REPORT_REPORT_H_
