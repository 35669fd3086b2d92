// SPSS syntax that builds the labelled data set: the cases inline, then the labels, for
// SPSS in Unicode mode and PSPP.
#include <algorithm>
#include <string>

#include "core/text_encoding.h"
#include "evaluation/report/export_data.h"
#include "evaluation/report/report.h"
#include "evaluation/wording/answer_label.h"
#include "evaluation/wording/crosstab_summary.h"
#include "evaluation/wording/subgroup_text.h"

namespace {

// Writes the data set as one stream of syntax in three stages: construction puts out the header
// and opens the inline data, the base class's rows follow as codes arrive, and Finish closes the
// data and adds the variables' texts and labels. The statements build on each other, so their
// order matters. Data lines carry numbers for status and input, and Finish turns these into string
// variables from the lists gathered in rows(). Whether there is an input column must be answered
// alike in every stage, or columns and names no longer match.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// A comment line: "*" to the period that ends the line; a text of ours holds no line break.
std::string Comment(const std::string& text) { return "* " + text + ".\n"; }

// A line of VARIABLE LABELS: the variable's name and its label as a literal.
std::string Label(const char* variable, const char* utf8, const char* end = "\n") {
  return std::string("  ") + variable + ' ' + SpssLiteral(ExportWords(utf8)) + end;
}

class SpssReport : public ExportRowsReport {
 public:
  SpssReport(std::ostream& out, const EvaluationOptions& options, const ReportContext& context)
      : ExportRowsReport(out, options.file_column) {
    OutputBuffer& buffer = rows().out();
    // The mark has to be the very first bytes of the output, so nothing may be written before it.
    buffer << kByteOrderMark << Comment("Encoding: UTF-8");
    buffer << Comment(DataSetComment("SPSS", context.version, context.made_at));
    const std::string subgroup = SubgroupComment(SubgroupText(options.filters));
    if (!subgroup.empty()) buffer << Comment(subgroup);
    buffer << Comment(
        ExportWords("Ausführen legt den Datensatz an; die letzte Zeile zeigt, wie er "
                    "als .sav bleibt"));
    // The variables stand in the order of the values on a data line, with the input's number first
    // if there is one. A change here needs the same change in the rows.
    buffer << "DATA LIST LIST /" << (rows().input_column() ? "dateinummer (F6.0) " : "")
           << "code (F11.0) antwortzahl (F7.0) frage1 TO frage5 (F1.0) zustand (F2.0).\n"
           << "BEGIN DATA\n";
  }

  void Finish(const Tally& tally) override {
    OutputBuffer& buffer = rows().out();
    // Ends the inline data, so no code may be added after this.
    buffer << "END DATA.\n\n";
    // The texts are built from numbers, so that no name can break a data line.
    WriteTexts("status", "zustand", rows().status_values());
    if (rows().input_column()) WriteTexts("datei", "dateinummer", rows().inputs());
    // KEEP drops the helper numbers zustand and dateinummer by not naming them and sets the final
    // column order. It must follow both WriteTexts calls, which still read those numbers.
    buffer << "ADD FILES /FILE=* /KEEP=" << (rows().input_column() ? "datei " : "")
           << "code antwortzahl frage1 TO frage5 status.\n\n";

    buffer << "VARIABLE LABELS\n";
    if (rows().input_column()) buffer << Label("datei", kInputLabel);
    buffer << Label("code", kCodeLabel) << Label("antwortzahl", kAnswersNumberLabel);
    for (int question = 0; question < kQuestionCount; ++question) {
      buffer << "  frage" << question + 1 << ' '
             << SpssLiteral(Latin1ToUtf8(kQuestions[question].text)) << '\n';
    }
    // Status comes last because its label carries the period that ends VARIABLE LABELS.
    buffer << Label("status", kStatusLabel, ".\n");

    buffer << "VALUE LABELS\n";
    for (int question = 0; question < kQuestionCount; ++question) {
      // A slash separates one variable's labels from the next, so frage1 goes without and frage2
      // to frage5 have one.
      buffer << (question == 0 ? "  " : "  /") << "frage" << question + 1 << '\n';
      for (int option = 0; option < kOptionsPerQuestion; ++option) {
        buffer << "    " << option + 1 << ' '
               << SpssLiteral(Latin1ToUtf8(OptionText(question, option))) << '\n';
      }
      // Both codes get a label as well as being declared missing below: they stay readable in the
      // data but are left out of statistics.
      buffer << "    " << kInvalidCode << ' '
             << SpssLiteral(AnswerLabel(question, Answer::kInvalid, kExportCharset)) << '\n'
             << "    " << kUnansweredCode << ' '
             << SpssLiteral(AnswerLabel(question, Answer::kUnanswered, kExportCharset)) << '\n';
    }
    buffer << ".\n"
           << "MISSING VALUES frage1 TO frage5 (" << kInvalidCode << ", " << kUnansweredCode
           << ").\n"
           << "VARIABLE LEVEL frage1 TO frage5 status" << (rows().input_column() ? " datei" : "")
           << " (NOMINAL).\n"
           << "EXECUTE.\n\n";
    if (tally.left_out() != 0) {
      buffer << Comment(LeftOutComment(tally.left_out()));
    }
    // The leading asterisk makes the SAVE line a comment until the user removes it.
    buffer << Comment(ExportWords("Zum Speichern als SPSS-Datei das Sternchen der nächsten Zeile "
                                  "entfernen"))
           << "* SAVE OUTFILE=\"umfrage.sav\".\n";
    rows().Flush();
  }

 private:
  // A string variable `name` with the text of each number of `numbers`, from 1.
  void WriteTexts(const char* name, const char* numbers, const std::vector<std::string>& texts) {
    OutputBuffer& buffer = rows().out();
    std::vector<std::string> literals;
    // Starts at 1 because a string variable cannot have width 0: without texts this declares A1.
    // The text ok gives a literal of four bytes with its quotes, so A4.
    std::size_t width = 1;
    for (const std::string& text : texts) {
      literals.push_back(SpssLiteral(text));
      width = std::max(width, literals.back().size());  // the quotes make room to spare
    }
    buffer << "STRING " << name << " (A" << static_cast<std::uint64_t>(width) << ").\n";
    // A RECODE without any value pairs would be invalid syntax, so only the declaration remains.
    if (literals.empty()) return;
    buffer << "RECODE " << numbers;
    for (std::size_t i = 0; i < literals.size(); ++i) {
      // Position 0 in the list belongs to number 1 in the data, hence i + 1.
      buffer << "\n  (" << static_cast<std::uint64_t>(i + 1) << " = " << literals[i] << ')';
    }
    buffer << "\n  INTO " << name << ".\n";
  }
};

}  // namespace

// The header is written during construction, and the options and context are read only then.
std::unique_ptr<Report> MakeSpssReport(std::ostream& out, const EvaluationOptions& options,
                                       const ReportContext& context) {
  return std::make_unique<SpssReport>(out, options, context);
}
