#include "evaluation/report/formats.h"

namespace {

// The CSV's rows, as its options ask: groups, the pairs' overview, cells or codes.
CsvRows CsvRowsOf(const EvaluationOptions& options) {
  return options.groups                ? CsvRows::kGroups
         : options.all_pairs           ? CsvRows::kPairs
         : !options.crosstabs.empty() ? CsvRows::kCrossTableCells
                                       : CsvRows::kCodes;
}

}  // namespace

const std::vector<FormatRow>& FormatRows() {
  static const std::vector<FormatRow> rows = {
      {Format::kTable, "", ".txt", "Ergebnistabelle", true, false,
       [](const EvaluationOptions&, std::ostream& out, const ReportContext& context) {
         return MakeTableReport(out, context);
       }},
      {Format::kList, "--list", ".txt", "Liste", true, true,
       [](const EvaluationOptions&, std::ostream& out, const ReportContext& context) {
         return MakeListReport(out, context.charset);
       }},
      {Format::kCsv, "--csv", ".csv", "CSV-Tabelle", false, false,
       [](const EvaluationOptions& options, std::ostream& out, const ReportContext&) {
         return MakeCsvReport(out, options.delimiter, CsvRowsOf(options), options.file_column);
       }},
      {Format::kHtml, "--html", ".html", "Bericht", false, false,
       [](const EvaluationOptions&, std::ostream& out, const ReportContext& context) {
         return MakeHtmlReport(out, context);
       }},
      {Format::kSpss, "--spss", ".sps", "SPSS-Syntax", false, true,
       [](const EvaluationOptions& options, std::ostream& out, const ReportContext& context) {
         return MakeSpssReport(out, options, context);
       }},
      {Format::kR, "--r", ".R", "R-Skript", false, true,
       [](const EvaluationOptions& options, std::ostream& out, const ReportContext& context) {
         return MakeRScriptReport(out, options, context);
       }},
  };
  return rows;
}

const FormatRow& FormatRowOf(Format format) {
  for (const FormatRow& row : FormatRows()) {
    if (row.format == format) return row;
  }
  return FormatRows().front();  // every format has its row: formats_test checks each
}

bool IsTextFormat(Format format) { return FormatRowOf(format).text; }
