// An input looked at before it is read: what its start shows it to be, with the bytes taken
// for the look given again before the rest, so that a pipe is judged and still read whole.
#ifndef UMFRAGE_EVALUATION_READING_INPUT_PROBE_H_
#define UMFRAGE_EVALUATION_READING_INPUT_PROBE_H_

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

// What an input is, by the start each of the evaluator's outputs has (its byte order mark
// and blanks looked past), or by the bytes of a file that is no text.
enum class InputKind {
  kCodes,   // anything else: code lines, rejected lines, or nothing
  kHtml,    // "<!DOCTYPE html" or "<html"
  kCsv,     // "code,antwortzahl,...", "datei,code,...", "frage_a,antwort_a,..." (any delimiter)
  kSpss,    // "* Encoding: UTF-8." or the syntax's comment on what it holds
  kR,       // "# Teilnehmercodes der Umfrage als R-Datensatz ..."
  kTable,   // "Auswertung vom ..."
  kList,    // "147238409 3 1 2 5 4", "12345  (status)": a line of --list
  kBinary,  // a NUL byte, or the magic of an executable, an archive (.xlsx, .docx) or a PDF
};

// So many bytes the look takes at most: blanks beyond them begin no report.
inline constexpr std::size_t kLongestLook = std::size_t{64} << 10;

// Whether the input of this name is a pipe or a device rather than a file: it can be
// opened only once, for its reading, since whatever an earlier open took from it is gone.
bool IsStream(const std::string& name);

// Takes from `in` its leading blanks and its first line after them, with its line end, at
// most kLongestLook bytes in all.
std::string TakeStart(std::istream& in);

// What an input beginning with `start`, as TakeStart took it, is.
InputKind KindOfStart(std::string_view start);

// The output an input of this kind was written as, for "ist ein Bericht (HTML)"; nullptr
// for a kind that is read as lines: codes, a list (each line a rejected one) or bytes.
const char* ReportKindName(InputKind kind);

// What a whole file is, read to its end: kBinary when a NUL byte stands anywhere in it,
// else what its start shows. `read_error` is set when it could not be read to its end.
InputKind KindOfWholeFile(std::istream& in, bool& read_error);

// What an input whose start was taken gives: that start, then the rest of its source.
class StartThenRest : public std::streambuf {
 public:
  StartThenRest(std::streambuf& rest, std::string start);

 protected:
  int_type underflow() override;

 private:
  std::streambuf& rest_;
  std::string start_;
  char block_[64 * 1024];
};

#endif  // UMFRAGE_EVALUATION_READING_INPUT_PROBE_H_
