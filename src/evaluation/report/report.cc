#include "evaluation/report/report.h"

std::unique_ptr<Report> MakeReport(const EvaluationOptions& options, std::ostream& out,
                                   const ReportContext& context) {
  switch (options.format) {
    case Format::kList:
      return MakeListReport(out);
    case Format::kCsv:
      return MakeCsvReport(out, options.delimiter, !options.crosstabs.empty(), options.file_column);
    case Format::kHtml:
      return MakeHtmlReport(out, context);
    case Format::kSpss:
      return MakeSpssReport(out, options, context);
    case Format::kR:
      return MakeRScriptReport(out, options, context);
    case Format::kTable:
      break;
  }
  return MakeTableReport(out, context);
}
