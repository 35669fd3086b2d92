// What the exports share: the rule for an input's name as a data value (all three), the
// cases as lines of plain numbers, the report of SPSS and R around them, and texts made
// safe as string literals of SPSS and R.
#ifndef UMFRAGE_EVALUATION_REPORT_EXPORT_DATA_H_
#define UMFRAGE_EVALUATION_REPORT_EXPORT_DATA_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/output_charset.h"
#include "evaluation/reading/decoded_code.h"
#include "evaluation/report/output_buffer.h"
#include "evaluation/report/report.h"

// The codes that stand for an answer that is no option; undecodable codes have no answers
// at all and get the missing mark.
inline constexpr int kInvalidCode = 8;
inline constexpr int kUnansweredCode = 9;
inline constexpr char kMissingMark = '.';

// The exports' own words, labels and comments, are written in UTF-8 and shown in ASCII, as
// their data values are, so that every SPSS, PSPP and R in every locale reads them alike.
inline constexpr Charset kExportCharset = Charset::kAscii;
inline std::string ExportWords(std::string_view utf8) { return InCharset(utf8, kExportCharset); }

// The labels of the variables the SPSS syntax and the R script hold beside the questions.
inline constexpr char kInputLabel[] = "Eingabedatei";
inline constexpr char kCodeLabel[] = "Teilnehmercode";
inline constexpr char kAnswersNumberLabel[] = "Antwortzahl (die fünf Antworten als eine Zahl)";
inline constexpr char kStatusLabel[] = "Zustand des Codes (ok, oder warum Antworten fehlen)";

// The comments both write, each in its own comment syntax, without the period:
// "Teilnehmercodes der Umfrage als SPSS-Datensatz, von umfrage-auswertung 1.4 am
// 22.12.2026, 11:30 Uhr" (`made_at` "" leaves out its part);
std::string DataSetComment(std::string_view data_set, std::string_view version,
                           std::string_view made_at);
// "Die Daten zeigen nur Teilnehmer mit Frage 2: Balkangebiet", the subgroup (SubgroupText,
// ISO 8859-1) in UTF-8 as the question texts are; "" without a subgroup;
std::string SubgroupComment(const std::string& subgroup);
// "12 gelesene Codes gehoeren nicht zur Teilgruppe und fehlen hier".
std::string LeftOutComment(std::uint64_t left_out);

// An input's name as the exports hold it, the same value in the CSV, the SPSS syntax and
// the R script, whatever the locale: printable ASCII as it is but for the backslash,
// written \\, and every other byte (control bytes, UTF-8 letters, invisible formatting,
// bytes that are no UTF-8) as the text \xNN. So the value is ASCII, as the CSV is, and
// two names never give the same value: "a<LF>b.txt" is a\x0Ab.txt, a file named
// "a\x0Ab.txt" is a\\x0Ab.txt.
std::string NameAsData(std::string_view name);

// Writes one case per code: "[INPUT] CODE ANSWERS_NUMBER A1 A2 A3 A4 A5 STATUS\n", where
// INPUT (with several inputs) and STATUS number the inputs and the status texts from 1 in
// the order met, so that no outside text ever stands in a data line.
class ExportRows {
 public:
  ExportRows(std::ostream& out, bool input_column) : out_(out), input_column_(input_column) {}

  // `name` as given; it is kept as NameAsData has it.
  void StartInput(std::string_view name) { inputs_.push_back(NameAsData(name)); }
  void Add(const DecodedCode& decoded);
  void Flush() { out_.Flush(); }
  OutputBuffer& out() { return out_; }

  bool input_column() const { return input_column_; }
  // The names of the inputs (as data) and the status texts, each at its number less one.
  const std::vector<std::string>& inputs() const { return inputs_; }
  const std::vector<const char*>& statuses() const { return statuses_; }
  // The same status texts as the exports' data values: ASCII, as the CSV has them.
  std::vector<std::string> status_values() const;
  std::uint64_t cases() const { return cases_; }

 private:
  OutputBuffer out_;
  const bool input_column_;
  std::vector<std::string> inputs_;
  std::vector<const char*> statuses_;
  // Each status kind's number less one in statuses_, or kNotMet.
  static constexpr std::uint8_t kNotMet = 0xFF;
  std::array<std::uint8_t, kStatusKinds> status_numbers_ = MakeNotMet();
  static constexpr std::array<std::uint8_t, kStatusKinds> MakeNotMet() {
    std::array<std::uint8_t, kStatusKinds> numbers{};
    for (std::uint8_t& number : numbers) number = kNotMet;
    return numbers;
  }
  std::uint64_t cases_ = 0;
};

// The reports whose data lines are the rows, the SPSS syntax and the R script: every code
// is a case, and what they write around the cases is their own.
class ExportRowsReport : public Report {
 public:
  ExportRowsReport(std::ostream& out, bool input_column) : rows_(out, input_column) {}
  void StartInput(const InputName& name) final { rows_.StartInput(name.given); }
  void AddCode(const DecodedCode& decoded) final { rows_.Add(decoded); }

 protected:
  ExportRows& rows() { return rows_; }

 private:
  ExportRows rows_;
};

// The longest piece of a string literal on one line, in bytes: long names are split into
// pieces joined in the language's own way, so that every line of the file stays short.
inline constexpr std::size_t kLiteralPiece = 64;

// A text of bytes as SPSS syntax quotes it, UTF-8 in the file: in double quotes, a quote
// doubled; control bytes and bytes that are no UTF-8 written as the text \xNN (as the
// messages show them); longer texts as pieces joined by " +" and a line break.
std::string SpssLiteral(std::string_view utf8);
// The same as an R string literal of ASCII only: \" and \\, every other character
// outside printable ASCII as \uXXXX or \U{XXXXXX}, bytes that are no UTF-8 as the text
// \xNN; longer texts as paste0() of pieces.
std::string RLiteral(std::string_view utf8);

#endif  // UMFRAGE_EVALUATION_REPORT_EXPORT_DATA_H_
