// The forms the evaluation's results take: each sees every code in input order, then the
// totals once the input has ended.
#ifndef UMFRAGE_REPORT_H_
#define UMFRAGE_REPORT_H_

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "decode.h"
#include "tally.h"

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
  explicit OutputBuffer(std::ostream& out) : out_(out) { buffer_.reserve(kFlushSize + 256); }
  ~OutputBuffer() { Flush(); }
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  OutputBuffer& operator<<(std::string_view text);
  OutputBuffer& operator<<(char c);
  OutputBuffer& operator<<(std::int64_t number);
  OutputBuffer& operator<<(std::uint64_t number);
  OutputBuffer& operator<<(int number) { return *this << static_cast<std::int64_t>(number); }
  void Flush();

 private:
  void FlushIfFull() {
    if (buffer_.size() >= kFlushSize) Flush();
  }
  static constexpr std::size_t kFlushSize = 64 * 1024;
  std::ostream& out_;
  std::string buffer_;
};

// "12.5 %" style shares, with the decimal point, for the text outputs.
std::string Percent(std::uint64_t part, std::uint64_t whole);

#endif  // UMFRAGE_REPORT_H_
