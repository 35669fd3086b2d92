// The evaluation's output formats, a row each: what the command line, the desktop window
// and the report factory know of a format. A new format is its report's file and its row.
#ifndef UMFRAGE_EVALUATION_REPORT_FORMATS_H_
#define UMFRAGE_EVALUATION_REPORT_FORMATS_H_

#include <memory>
#include <ostream>
#include <vector>

#include "evaluation/report/report.h"
#include "evaluation/report/report_options.h"

struct FormatRow {
  Format format;
  const char* option;     // on the command line, "--html"; "" for the table, which needs none
  const char* extension;  // of a file named for it, ".html"
  const char* called;     // what its file is, as the desktop window says: "SPSS-Syntax"
  // What --help says of it, in UTF-8, a line end after each of its lines.
  const char* help;
  bool text;              // text for people, in the user's character set and line ends
  bool one_row_per_code;  // a row per code, which leaves no room for cross-tables or groups
  // Its report of the options, written to `out`.
  std::unique_ptr<Report> (*make)(const EvaluationOptions& options, std::ostream& out,
                                  const ReportContext& context);
};

// Every format once, the table first, then in the order the command line lists them.
const std::vector<FormatRow>& FormatRows();

// The row of `format`.
const FormatRow& FormatRowOf(Format format);

#endif  // UMFRAGE_EVALUATION_REPORT_FORMATS_H_
