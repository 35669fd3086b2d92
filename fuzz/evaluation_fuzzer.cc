// The evaluation over arbitrary file content, through every output: each line is counted
// or rejected (never both, never neither, blank lines aside), the HTML stays well formed,
// and the SPSS syntax and the R script hold one data row for each listed code, in UTF-8.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "evaluation/reading/line_reader.h"
#include "evaluation/report/report.h"
#include "evaluation/wording/german_numbers.h"
#include "evaluation/wording/rejection_message.h"
#include "testing/html_check.h"

namespace {

// A failed check names its line, for the finding's log.
void CheckAt(bool condition, int line) {
  if (condition) return;
  std::fprintf(stderr, "evaluation_fuzzer.cc:%d: check failed\n", line);
  std::abort();
}
#define Check(condition) CheckAt(condition, __LINE__)

struct Outcome {
  std::string out;
  std::vector<std::uint64_t> rejected;  // line numbers, from the error messages
  Tally tally;
};

Outcome Evaluate(std::string_view input, const EvaluationOptions& options) {
  Outcome outcome{"", {}, Tally(options.crosstabs)};
  std::ostringstream out;
  std::ostringstream errors;
  std::istringstream in{std::string(input)};
  const std::unique_ptr<Report> report = MakeReport(options, out);
  // Small blocks, so that lines straddle the reader's block edges.
  EvaluateInput(in, "f", outcome.tally, *report, errors, RejectionMessage, 7);
  report->Finish(outcome.tally);
  outcome.out = out.str();
  std::istringstream messages(errors.str());
  for (std::string line; std::getline(messages, line);) {
    const std::string_view prefix = "f: Zeile ";
    Check(line.compare(0, prefix.size(), prefix) == 0);
    outcome.rejected.push_back(std::stoull(line.substr(prefix.size())));
  }
  Check(outcome.rejected.size() == outcome.tally.rejected_lines());
  return outcome;
}

bool Blank(std::string_view line) {
  return line.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// Whether the bytes are UTF-8 throughout: no stray continuation byte, no sequence cut
// short, none longer than it must be, no surrogate and nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80   ? 1
                       : lead < 0xC2 ? 0
                       : lead < 0xE0 ? 2
                       : lead < 0xF0 ? 3
                       : lead < 0xF5 ? 4
                                     : 0;
    if (length == 0 || text.size() - at < static_cast<std::size_t>(length)) return false;
    std::uint32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
      const unsigned char next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return false;
      point = point << 6 | (next & 0x3F);
    }
    if ((length == 3 && (point < 0x800 || (point >= 0xD800 && point < 0xE000))) ||
        (length == 4 && (point < 0x10000 || point > 0x10FFFF))) {
      return false;
    }
    at += length;
  }
  return true;
}

// The data rows of an export, between the lines that open and close them: each holds the
// input's number when `file_column`, the code, the answers number, five answers and a
// status; the codes must be `codes`, in order.
void CheckDataRows(const std::string& out, const std::string& opening, const std::string& closing,
                   bool file_column, const std::vector<std::string>& codes) {
  Check(IsUtf8(out));
  const std::size_t begin = out.find(opening);
  Check(begin != std::string::npos);
  const std::size_t end = out.find(closing, begin + opening.size());
  Check(end != std::string::npos);
  std::istringstream rows(out.substr(begin + opening.size(), end - begin - opening.size()));
  std::size_t row_count = 0;
  for (std::string row; std::getline(rows, row); ++row_count) {
    Check(row_count < codes.size());
    std::istringstream fields(row);
    std::vector<std::string> field;
    for (std::string each; fields >> each;) field.push_back(each);
    Check(field.size() == (file_column ? 9u : 8u));
    if (file_column) Check(field[0] == "1");
    Check(field[file_column ? 1 : 0] == codes[row_count]);
  }
  Check(row_count == codes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The lines as the reader sees them in its usual blocks (a byte order mark or UTF-16
  // taken into account); the evaluation below reads the same input in small ones.
  std::vector<std::string> lines;
  std::vector<bool> too_long;
  {
    std::istringstream in{std::string(input)};
    LineReader reader(in);
    LineReader::Line line;
    while (reader.Next(line)) {
      lines.emplace_back(line.text);
      too_long.push_back(line.too_long);
    }
  }

  EvaluationOptions list;
  list.format = Format::kList;
  const Outcome listed = Evaluate(input, list);
  // Walk the lines with the rejected ones and the listed codes side by side.
  std::istringstream listed_lines(listed.out);
  std::size_t next_rejected = 0;
  std::uint64_t codes = 0;
  std::vector<std::string> listed_codes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::uint64_t number = i + 1;
    const bool rejected =
        next_rejected < listed.rejected.size() && listed.rejected[next_rejected] == number;
    if (rejected) ++next_rejected;
    if (too_long[i]) {
      Check(rejected);
      continue;
    }
    if (Blank(lines[i])) {
      Check(!rejected);
      continue;
    }
    if (rejected) continue;
    std::string shown;
    Check(static_cast<bool>(std::getline(listed_lines, shown)));
    ++codes;
    listed_codes.push_back(shown.substr(0, shown.find(' ')));
    // The listed code is the number on that line, written in groups or not.
    std::string digits;
    for (char c : lines[i]) {
      if (c == '+' || c == '-' || (c >= '0' && c <= '9')) digits += c;
    }
    Check(std::stoll(digits) == std::stoll(shown.substr(0, shown.find(' '))));
  }
  Check(next_rejected == listed.rejected.size());  // each rejected line exists, in order
  std::string extra;
  Check(!std::getline(listed_lines, extra));
  Check(listed.tally.codes() == codes);

  EvaluationOptions table;
  const Outcome tabled = Evaluate(input, table);
  Check(tabled.out.rfind("Eingabe f: " + Grouped(codes) + (codes == 1 ? " Code, " : " Codes, "),
                         0) == 0);
  Check(tabled.out.find("\nTeilnehmercodes gelesen: " + Grouped(codes) + "\n") !=
        std::string::npos);
  Check(tabled.rejected == listed.rejected);

  EvaluationOptions csv;
  csv.format = Format::kCsv;
  csv.delimiter = ';';
  const Outcome csved = Evaluate(input, csv);
  std::uint64_t rows = 0;
  for (std::size_t at = 0; (at = csved.out.find("\r\n", at)) != std::string::npos; at += 2) ++rows;
  Check(rows == codes + 1);

  EvaluationOptions html;
  html.format = Format::kHtml;
  html.crosstabs = {{0, 1}, {4, 2}};
  const Outcome reported = Evaluate(input, html);
  Check(HtmlProblem(reported.out).empty());
  Check(reported.rejected == listed.rejected);

  EvaluationOptions crosstab;
  crosstab.crosstabs = {{2, 3}};
  const Outcome crossed = Evaluate(input, crosstab);
  Check(crossed.out.find("Kreuztabelle Frage 3 (Zeilen) x Frage 4 (Spalten)\n") !=
        std::string::npos);

  EvaluationOptions spss;
  spss.format = Format::kSpss;
  const Outcome syntax = Evaluate(input, spss);
  CheckDataRows(syntax.out, "\nBEGIN DATA\n", "END DATA.\n", false, listed_codes);
  Check(syntax.rejected == listed.rejected);

  EvaluationOptions r;
  r.format = Format::kR;
  r.file_column = true;
  const Outcome script = Evaluate(input, r);
  CheckDataRows(script.out, "scan(text = \"\n", "\", what = integer()", true, listed_codes);
  Check(script.rejected == listed.rejected);
  return 0;
}
