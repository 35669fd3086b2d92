// CSV for spreadsheets (RFC 4180, CR LF line ends).
#include <string>

#include "report.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

// The mode is fixed at construction: either AddCode writes a row as each code arrives, or AddCode
// does nothing and Finish writes the cells from the tally.
class CsvReport : public Report {
 public:
  // The header goes out here, so it is there even when no code follows.
  CsvReport(std::ostream& out, char delimiter, bool cells_of_crosstabs)
      : out_(out), delimiter_(delimiter), cells_of_crosstabs_(cells_of_crosstabs) {
    const char* const header[] = {"code",   "antwortzahl", "frage1", "frage2",
                                  "frage3", "frage4",      "frage5", "status"};
    const char* const cell_header[] = {"frage_a", "antwort_a", "frage_b", "antwort_b", "anzahl"};
    if (cells_of_crosstabs_) {
      WriteRow(cell_header);
    } else {
      WriteRow(header);
    }
  }

  void AddCode(const DecodedCode& decoded) override {
    if (cells_of_crosstabs_) return;
    Field(std::to_string(decoded.code));
    Field(std::to_string(decoded.answers_number));
    for (int i = 0; i < kQuestionCount; ++i) {
      // Option 0 stands for no answer and becomes an empty field, so a code without five answers
      // still fills all eight columns.
      const int option =
          decoded.status == CodeStatus::kFiveAnswers ? OptionNumber(decoded.answers[i]) : 0;
      Field(option != 0 ? std::to_string(option) : std::string());
    }
    Field(StatusText(decoded));
    EndRow();
  }

  void Finish(const Tally& tally) override {
    if (cells_of_crosstabs_) {
      for (const CrossTable& table : tally.crosstabs()) {
        for (int row = 0; row < kOptionsPerQuestion; ++row) {
          for (int column = 0; column < kOptionsPerQuestion; ++column) {
            // Indices count from 0, the output from 1: questions 0 and 2 with row 1 and column 3
            // give 1, 2, 3, 4 and then the count.
            Field(std::to_string(table.pair().rows + 1));
            Field(std::to_string(row + 1));
            Field(std::to_string(table.pair().columns + 1));
            Field(std::to_string(column + 1));
            Field(std::to_string(table.counts()[row][column]));
            EndRow();
          }
        }
      }
    }
    out_.Flush();
  }

 private:
  template <std::size_t N>
  void WriteRow(const char* const (&fields)[N]) {
    for (const char* field : fields) Field(field);
    EndRow();
  }

  // A field that holds the delimiter, a quote or a line break is quoted, its quotes doubled.
  void Field(std::string_view text) {
    if (!first_field_) out_ << delimiter_;
    first_field_ = false;
    // The set has no terminator, so its size is passed along. With ';' as delimiter, the text a;"b
    // is written as "a;""b".
    const char special[] = {delimiter_, '"', '\r', '\n'};
    if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
      out_ << text;
      return;
    }
    out_ << '"';
    for (char c : text) {
      if (c == '"') out_ << '"';
      out_ << c;
    }
    out_ << '"';
  }

  void EndRow() {
    out_ << kLineEnd;
    first_field_ = true;
  }

  // Flushes to the caller's stream when destroyed, so that stream has to outlive the report.
  OutputBuffer out_;
  const char delimiter_;
  const bool cells_of_crosstabs_;
  // True at the start of a row: Field then leaves out the delimiter, and EndRow sets it again.
  bool first_field_ = true;
};

}  // namespace

std::unique_ptr<Report> MakeCsvReport(std::ostream& out, char delimiter, bool cells_of_crosstabs) {
  return std::make_unique<CsvReport>(out, delimiter, cells_of_crosstabs);
}
