/*
 * Picks the report for the chosen format and prepares the charset and status texts that reports
 * write with.
 */
#include "evaluation/report/report.h"

// UTF-8 becomes Latin-1 here, and every other charset stays as it is.
Charset StreamCharset(Charset user) { return user == Charset::kUtf8 ? Charset::kLatin1 : user; }

StatusTexts::StatusTexts(Charset charset) {
  for (int kind = 0; kind < kStatusKinds; ++kind) {
    // Each text is stored at the number of its kind, so the kinds must run from 0 without gaps.
    turned_[static_cast<std::size_t>(kind)] =
        InCharset(StatusText(static_cast<StatusKind>(kind)), charset);
  }
}

std::unique_ptr<Report> MakeReport(const EvaluationOptions& options, std::ostream& out,
                                   const ReportContext& context) {
  switch (options.format) {
    case Format::kList:
      return MakeListReport(out, context.charset);
    // If several are set, groups win over all pairs, and pairs over single cross tables; with
    // none, the rows are codes.
    case Format::kCsv:
      return MakeCsvReport(out, options.delimiter,
                           options.groups                ? CsvRows::kGroups
                           : options.all_pairs           ? CsvRows::kPairs
                           : !options.crosstabs.empty() ? CsvRows::kCrossTableCells
                                                         : CsvRows::kCodes,
                           options.file_column);
    case Format::kHtml:
      return MakeHtmlReport(out, context);
    case Format::kSpss:
      return MakeSpssReport(out, options, context);
    case Format::kR:
      return MakeRScriptReport(out, options, context);
    // The table is also what a value outside the enum gets.
    case Format::kTable:
      break;
  }
  return MakeTableReport(out, context);
}
