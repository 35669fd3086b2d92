// CSV for spreadsheets (RFC 4180, CR LF line ends).
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "evaluation/report/export_data.h"
#include "evaluation/report/full_answer_lines.h"
#include "evaluation/report/output_buffer.h"
#include "evaluation/report/report.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

// The first characters that make a spreadsheet take a field for a formula (=1+41, +5,
// -A1, @SUM(...)), and the apostrophe that marks a field as text instead, which is one of
// them here so that a name beginning with it stays apart from one it was put before.
constexpr std::string_view kFormulaStarts = "=+-@'";
constexpr char kTextMark = '\'';

class CsvReport : public Report {
 public:
  CsvReport(std::ostream& out, char delimiter, bool cells_of_crosstabs, bool file_column)
      : out_(out),
        delimiter_(delimiter),
        cells_of_crosstabs_(cells_of_crosstabs),
        file_column_(file_column && !cells_of_crosstabs),
        plain_numbers_(std::string_view("+-0123456789").find(delimiter) == std::string_view::npos) {
    const char* const header[] = {"code",   "antwortzahl", "frage1", "frage2",
                                  "frage3", "frage4",      "frage5", "status"};
    const char* const cell_header[] = {"frage_a", "antwort_a", "frage_b", "antwort_b", "anzahl"};
    if (cells_of_crosstabs_) {
      WriteRow(cell_header);
    } else {
      if (file_column_) Field("datei");
      WriteRow(header);
    }
  }

  void StartInput(const InputName& name) override {
    file_field_ = TextField(NameAsData(name.given)) + delimiter_;
  }

  void AddCode(const DecodedCode& decoded) override {
    if (cells_of_crosstabs_) return;
    if (file_column_) out_ << file_field_;  // with its delimiter: the code is no first field
    if (plain_numbers_) {
      AddPlainRow(decoded);
      return;
    }
    Field(decoded.code);
    Field(decoded.answers_number);
    for (int i = 0; i < kQuestionCount; ++i) {
      const int option =
          decoded.status == CodeStatus::kFiveAnswers ? OptionNumber(decoded.answers[i]) : 0;
      if (option != 0) {
        Field(option);
      } else {
        Field(std::string_view());
      }
    }
    Field(InCharset(StatusText(decoded), Charset::kAscii));
    EndRow();
  }

  void Finish(const Tally& tally) override {
    if (cells_of_crosstabs_) {
      for (const CrossTable& table : tally.crosstabs()) {
        for (int row = 0; row < kOptionsPerQuestion; ++row) {
          for (int column = 0; column < kOptionsPerQuestion; ++column) {
            Field(table.pair().rows + 1);
            Field(row + 1);
            Field(table.pair().columns + 1);
            Field(column + 1);
            Field(static_cast<std::int64_t>(table.counts()[row][column]));
            EndRow();
          }
        }
      }
    }
    out_.Flush();
  }

 private:
  // The same row in one go, where no number can hold the delimiter.
  void AddPlainRow(const DecodedCode& decoded) {
    // Two numbers, five answers and their delimiters, the status quoted, the line end.
    constexpr std::size_t kLongestRow = 2 * kNumberRoom + 2 * kQuestionCount + 2 + 100;
    kept_.WriteLine(out_, decoded, kLongestRow, [&](char* out) {
      out = WriteNumber(out, decoded.code);
      *out++ = delimiter_;
      out = WriteNumber(out, decoded.answers_number);
      for (int i = 0; i < kQuestionCount; ++i) {
        *out++ = delimiter_;
        const int option =
            decoded.status == CodeStatus::kFiveAnswers ? OptionNumber(decoded.answers[i]) : 0;
        if (option != 0) *out++ = static_cast<char>('0' + option);
      }
      *out++ = delimiter_;
      return WriteText(out, StatusEnding(StatusText(decoded)));
    });
  }

  // The status field as it is written, in ASCII, with the line end: there are only a few
  // texts, so each is turned and quoted, where it needs quoting, once.
  std::string_view StatusEnding(const char* status) {
    for (const auto& [text, ending] : status_endings_) {
      if (text == status) return ending;
    }
    std::string ending = Quoted(InCharset(status, Charset::kAscii)) + kLineEnd;
    return status_endings_.emplace_back(status, std::move(ending)).second;
  }

  // An outside text as a field a spreadsheet shows as text, never as a formula: one that
  // begins as a formula would is quoted, an apostrophe before it (LibreOffice Calc then
  // shows the text '=1+41, not 42).
  std::string TextField(const std::string& text) const {
    if (text.empty() || kFormulaStarts.find(text.front()) == std::string_view::npos) {
      return Quoted(text);
    }
    return Quoted(kTextMark + text, true);
  }

  std::string Quoted(std::string_view text, bool always = false) const {
    const auto special = [this](char c) {
      return c == delimiter_ || c == '"' || c == '\r' || c == '\n';
    };
    if (!always && std::none_of(text.begin(), text.end(), special)) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
      if (c == '"') quoted += '"';
      quoted += c;
    }
    return quoted + '"';
  }

  template <std::size_t N>
  void WriteRow(const char* const (&fields)[N]) {
    for (const char* field : fields) Field(field);
    EndRow();
  }

  void Field(std::int64_t number) {
    char digits[kNumberRoom];
    Field(std::string_view(digits, static_cast<std::size_t>(WriteNumber(digits, number) - digits)));
  }

  // A field that holds the delimiter, a quote or a line break is quoted, its quotes doubled.
  void Field(std::string_view text) {
    if (!first_field_) out_ << delimiter_;
    first_field_ = false;
    out_ << Quoted(text);
  }

  void EndRow() {
    out_ << kLineEnd;
    first_field_ = true;
  }

  OutputBuffer out_;
  const char delimiter_;
  const bool cells_of_crosstabs_;
  const bool file_column_;
  std::string file_field_;    // the current input's name as a field, and a delimiter
  const bool plain_numbers_;  // no number can hold the delimiter, so none is quoted
  bool first_field_ = true;
  std::vector<std::pair<const char*, std::string>> status_endings_;
  FullAnswerLines kept_;
};

}  // namespace

std::unique_ptr<Report> MakeCsvReport(std::ostream& out, char delimiter, bool cells_of_crosstabs,
                                      bool file_column) {
  return std::make_unique<CsvReport>(out, delimiter, cells_of_crosstabs, file_column);
}
