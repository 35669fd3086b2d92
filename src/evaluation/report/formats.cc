/*
 * Ties each output format to one row holding its option, file ending, German texts and a function
 * that makes its report. Lookups by format go through the one table, and a caller gets from the
 * row both the format's properties and the report writing to the given stream. The CSV alone has
 * its options turned into a choice of rows first.
 */
#include "evaluation/report/formats.h"

namespace {

// The CSV's rows, as its options ask: groups, the pairs' overview, cells or codes.
CsvRows CsvRowsOf(const EvaluationOptions& options) {
  // The first match wins, so options set together do not clash here: with groups and crosstabs
  // both given, the CSV holds groups.
  return options.groups               ? CsvRows::kGroups
         : options.all_pairs          ? CsvRows::kPairs
         : !options.crosstabs.empty() ? CsvRows::kCrossTableCells
                                      : CsvRows::kCodes;
}

}  // namespace

const std::vector<FormatRow>& FormatRows() {
  // Built once, on the first call, and never changed, so references to its rows stay valid between
  // calls.
  static const std::vector<FormatRow> rows = {
      {Format::kTable, "", ".txt", "Ergebnistabelle",
       "Ergebnistabelle: je Frage Anzahl, Anteil und Balken\n", true, false,
       [](const EvaluationOptions&, std::ostream& out, const ReportContext& context) {
         return MakeTableReport(out, context);
       }},
      {Format::kList, "--list", ".txt", "Liste",
       "je Code eine Zeile: der Code und seine fünf Antworten\n"
       "(- nicht beantwortet, ? keine gültige Antwort)\n",
       true, true,
       [](const EvaluationOptions&, std::ostream& out, const ReportContext& context) {
         return MakeListReport(out, context.charset);
       }},
      {Format::kCsv, "--csv", ".csv", "CSV-Tabelle", "CSV-Tabelle für eine Tabellenkalkulation\n",
       false, false,
       [](const EvaluationOptions& options, std::ostream& out, const ReportContext&) {
         // The file column may be asked for with any rows; CsvReport drops it unless they are
         // kCodes.
         return MakeCsvReport(out, options.delimiter, CsvRowsOf(options), options.file_column);
       }},
      {Format::kHtml, "--html", ".html", "Bericht",
       "Bericht als HTML-Dokument mit Diagrammen (zum Ansehen und\n"
       "Drucken)\n",
       false, false,
       [](const EvaluationOptions&, std::ostream& out, const ReportContext& context) {
         return MakeHtmlReport(out, context);
       }},
      {Format::kSpss, "--spss", ".sps", "SPSS-Syntax",
       "SPSS-Syntax mit den Daten und allen Beschriftungen (.sps)\n", false, true,
       [](const EvaluationOptions& options, std::ostream& out, const ReportContext& context) {
         return MakeSpssReport(out, options, context);
       }},
      {Format::kR, "--r", ".R", "R-Skript",
       "R-Skript, das den Datensatz umfrage mit Faktoren anlegt\n", false, true,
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
  // The fallback is whichever row stands first, now kTable, so reordering the rows changes it.
  return FormatRows().front();  // every format has its row: formats_test checks each
}

bool IsTextFormat(Format format) { return FormatRowOf(format).text; }
