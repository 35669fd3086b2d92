// The forms the evaluation's results take: each sees every code in input order, then the
// totals once the input has ended.
#ifndef UMFRAGE_EVALUATION_REPORT_REPORT_H_
#define UMFRAGE_EVALUATION_REPORT_REPORT_H_

#include <array>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/output_charset.h"
#include "evaluation/counting/evaluation.h"
#include "evaluation/counting/tally.h"
#include "evaluation/report/report_options.h"

// Where a report comes from, for its reader: when and by which version it was made, and
// the character set its file names and lines are shown in (Printable's).
struct ReportContext {
  std::string made_at;  // "22.12.2026, 11:30 Uhr"; "" leaves the line out
  std::string version;
  Charset charset = UserCharset();
};

// The character set the table and the list write their own texts in. Under a UTF-8 locale
// their stream turns ISO 8859-1, the catalogue's, into UTF-8 (ConsoleText), so they take
// ISO 8859-1.
Charset StreamCharset(Charset user);

// The codes' statuses (StatusText) in one character set, each turned once. The texts stay
// where they are, so a view Of gives holds as long as the StatusTexts.
class StatusTexts {
 public:
  explicit StatusTexts(Charset charset);
  // A copy or a move would take the texts from under the views given out.
  StatusTexts(const StatusTexts&) = delete;
  StatusTexts& operator=(const StatusTexts&) = delete;
  std::string_view Of(const DecodedCode& decoded) const {
    return turned_[static_cast<std::size_t>(StatusKindOf(decoded))];
  }

 private:
  std::array<std::string, kStatusKinds> turned_;
};

class Report : public CodeSink {
 public:
  virtual void Finish(const Tally& tally) = 0;
};

// The report the options ask for, written to `out`.
std::unique_ptr<Report> MakeReport(const EvaluationOptions& options, std::ostream& out,
                                   const ReportContext& context = {});

// The result table: per question count, share and a bar per answer, then each cross-table
// and the rejected lines.
std::unique_ptr<Report> MakeTableReport(std::ostream& out, const ReportContext& context = {});
// One line per code: the code and its five answers.
std::unique_ptr<Report> MakeListReport(std::ostream& out, Charset charset = UserCharset());
// What the CSV's rows are.
enum class CsvRows {
  kCodes,            // one per code
  kCrossTableCells,  // one per cell of each cross-table asked for
  kPairs,            // one per pair of questions, with its test (--crosstab alle)
  kGroups,           // one per group, question and option (--gruppen)
};
// With `file_column`, each row of a code begins with the name of its input.
std::unique_ptr<Report> MakeCsvReport(std::ostream& out, char delimiter, CsvRows rows,
                                      bool file_column = false);
// One self-contained HTML document with charts, in UTF-8.
std::unique_ptr<Report> MakeHtmlReport(std::ostream& out, const ReportContext& context = {});
// SPSS syntax with the cases inline and every label (UTF-8 with a byte order mark); an R
// script that builds the data frame `umfrage` with labelled factors. Each takes the
// subgroup from the options' filters and a file column from their file_column.
std::unique_ptr<Report> MakeSpssReport(std::ostream& out, const EvaluationOptions& options,
                                       const ReportContext& context = {});
std::unique_ptr<Report> MakeRScriptReport(std::ostream& out, const EvaluationOptions& options,
                                          const ReportContext& context = {});

#endif  // UMFRAGE_EVALUATION_REPORT_REPORT_H_
