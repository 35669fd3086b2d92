// The forms the evaluation's results take: each sees every code in input order, then the
// totals once the input has ended.
#ifndef UMFRAGE_EVALUATION_REPORT_REPORT_H_
#define UMFRAGE_EVALUATION_REPORT_REPORT_H_

#include <memory>
#include <ostream>

#include "evaluation/evaluation.h"
#include "evaluation/options.h"
#include "evaluation/tally.h"

class Report : public CodeSink {
 public:
  virtual void Finish(const Tally& tally) = 0;
};

// The report the options ask for, written to `out`.
std::unique_ptr<Report> MakeReport(const EvaluationOptions& options, std::ostream& out);

// The result table: per question count, share and a bar per answer, then each cross-table.
std::unique_ptr<Report> MakeTableReport(std::ostream& out);
// One line per code: the code and its five answers.
std::unique_ptr<Report> MakeListReport(std::ostream& out);
// One row per code, or with cross-tables one row per cell of each.
std::unique_ptr<Report> MakeCsvReport(std::ostream& out, char delimiter, bool cells_of_crosstabs);
// One self-contained HTML document with charts, in UTF-8.
std::unique_ptr<Report> MakeHtmlReport(std::ostream& out);

#endif  // UMFRAGE_EVALUATION_REPORT_REPORT_H_
