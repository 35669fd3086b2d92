// CSV for spreadsheets (RFC 4180, CR LF line ends).
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "evaluation/report/export_data.h"
#include "evaluation/report/full_answer_lines.h"
#include "evaluation/report/output_buffer.h"
#include "evaluation/report/report.h"
#include "evaluation/wording/crosstab_summary.h"
#include "evaluation/wording/pair_overview.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

// The first characters that make a spreadsheet take a field for a formula (=1+41, +5,
// -A1, @SUM(...)), and the apostrophe that marks a field as text instead, which is one of
// them here so that a name beginning with it stays apart from one it was put before.
constexpr std::string_view kFormulaStarts = "=+-@'";
constexpr char kTextMark = '\'';

class CsvReport : public Report {
 public:
  CsvReport(std::ostream& out, char delimiter, CsvRows rows, bool file_column)
      : out_(out),
        delimiter_(delimiter),
        rows_(rows),
        file_column_(file_column && rows == CsvRows::kCodes),
        plain_numbers_(std::string_view("+-0123456789").find(delimiter) == std::string_view::npos) {
    const char* const header[] = {"code",   "antwortzahl", "frage1", "frage2",
                                  "frage3", "frage4",      "frage5", "status"};
    const char* const cell_header[] = {"frage_a", "antwort_a", "frage_b", "antwort_b", "anzahl"};
    const char* const pair_header[] = {"frage_a",     "frage_b",        "codes",
                                       "chi_quadrat", "freiheitsgrade", "p",
                                       "p_methode",   "p_holm",         "cramers_v"};
    const char* const group_header[] = {"gruppe", "frage", "antwort", "anzahl", "anteil"};
    if (rows_ == CsvRows::kGroups) {
      WriteRow(group_header);
    } else if (rows_ == CsvRows::kCrossTableCells) {
      WriteRow(cell_header);
    } else if (rows_ == CsvRows::kPairs) {
      WriteRow(pair_header);
    } else {
      if (file_column_) Field("datei");
      WriteRow(header);
    }
  }

  void StartInput(const InputName& name) override {
    file_field_ = TextField(NameAsData(name.given)) + delimiter_;
  }

  void AddCode(const DecodedCode& decoded) override {
    if (rows_ != CsvRows::kCodes) return;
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
    if (rows_ == CsvRows::kPairs) WritePairs(tally);
    if (rows_ == CsvRows::kGroups) WriteGroups(tally);
    if (rows_ == CsvRows::kCrossTableCells) {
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
    constexpr std::size_t kLongestRow = 2 * kNumberRoom + std::size_t{2} * kQuestionCount + 2 + 100;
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

  // Per pair of questions in kAllPairs' order its test, plain numbers; the figures of a pair
  // without a test are empty.
  void WritePairs(const Tally& tally) {
    for (const CrossTableSummary& pair : SummarizeCrossTables(tally).pairs) {
      Field(pair.pair.rows + 1);
      Field(pair.pair.columns + 1);
      Field(static_cast<std::int64_t>(pair.total));
      if (pair.test.tested) {
        Field(pair.test.statistic);
        Field(pair.test.degrees_of_freedom);
        Field(pair.p_value);
        Field(std::string_view(PValueMethodName(pair.source)));
        Field(pair.adjusted_p_value);
        Field(pair.test.cramers_v);
      } else {
        constexpr int kTestFields = 6;  // chi_quadrat to cramers_v
        for (int i = 0; i < kTestFields; ++i) Field(std::string_view());
      }
      EndRow();
    }
  }

  // Per group, question and option 1 to 5 the count and its share of the group's codes
  // with an option to that question (0 for a group without any).
  void WriteGroups(const Tally& tally) {
    for (const Tally::Input& input : tally.inputs()) {
      for (int question = 0; question < kQuestionCount; ++question) {
        std::uint64_t whole = 0;
        for (std::uint64_t count : input.options[question]) whole += count;
        for (int option = 0; option < kOptionsPerQuestion; ++option) {
          const std::uint64_t count = input.options[question][option];
          out_ << TextField(NameAsData(input.group_given));  // as the datei column's
          first_field_ = false;
          Field(question + 1);
          Field(option + 1);
          Field(static_cast<std::int64_t>(count));
          Field(whole == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(whole));
          EndRow();
        }
      }
    }
  }

  // The shortest digits that read back as the same double, as R's and a spreadsheet's
  // readers take them; the same on every platform.
  void Field(double number) {
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    Field(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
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

  void Field(int number) { Field(static_cast<std::int64_t>(number)); }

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
  const CsvRows rows_;
  const bool file_column_;
  std::string file_field_;    // the current input's name as a field, and a delimiter
  const bool plain_numbers_;  // no number can hold the delimiter, so none is quoted
  bool first_field_ = true;
  std::vector<std::pair<const char*, std::string>> status_endings_;
  FullAnswerLines kept_;
};

}  // namespace

std::unique_ptr<Report> MakeCsvReport(std::ostream& out, char delimiter, CsvRows rows,
                                      bool file_column) {
  return std::make_unique<CsvReport>(out, delimiter, rows, file_column);
}
