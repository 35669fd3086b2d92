// An R script that builds the data frame `umfrage` with labelled factors, in base R; the
// script is ASCII throughout, so that R reads it alike under every locale.
#include <iterator>
#include <string>
#include <vector>

#include "core/text_encoding.h"
#include "evaluation/report/export_data.h"
#include "evaluation/report/report.h"
#include "evaluation/wording/crosstab_summary.h"
#include "evaluation/wording/subgroup_text.h"

namespace {

// A comment line of ours, in UTF-8.
std::string Comment(const std::string& text) { return "# " + text + '\n'; }

// The line that gives the column `column` of umfrage its label.
std::string Label(const char* column, const char* utf8) {
  // The label passes through ExportWords before RLiteral quotes it as an R string.
  return std::string("  attr(umfrage$") + column + ", \"label\") <- " +
         RLiteral(ExportWords(utf8)) + '\n';
}

// The R vector c("...", ...) of the texts, one a line; character(0) of none.
template <typename Texts, typename Text>
std::string Vector(const Texts& texts, Text text, const std::string& indent = "    ") {
  // In R an empty c() is NULL, not a text vector, so no texts need a form of their own.
  if (std::begin(texts) == std::end(texts)) return "character(0)";
  std::string vector = "c(";
  bool first = true;
  for (const auto& each : texts) {
    vector += (first ? "\n" : ",\n") + indent + RLiteral(text(each));
    first = false;
  }
  return vector + ")";
}

// Writes the script around the rows: the constructor ends inside an open R string, the rows follow
// as that string's text, and Finish closes it and adds the code that reads it. Anything else
// written between the two would be scanned as data.
class RScriptReport : public ExportRowsReport {
 public:
  RScriptReport(std::ostream& out, const EvaluationOptions& options, const ReportContext& context)
      : ExportRowsReport(out, options.file_column) {
    OutputBuffer& buffer = rows().out();
    buffer << Comment(DataSetComment("R", context.version, context.made_at));
    const std::string subgroup = SubgroupComment(SubgroupText(options.filters));
    if (!subgroup.empty()) buffer << Comment(subgroup);
    buffer << Comment(ExportWords(
                  "source(\"umfrage.R\") legt den Datensatz umfrage an (nur Basis-R); die"))
           << Comment(ExportWords(
                  "Fragetexte stehen im Attribut \"label\" der Spalten frage1 bis frage5."))
           << "umfrage <- local({\n"
           << "  werte <- scan(text = \"\n";
  }

  // Everything that depends on the rows as a whole, such as the status values, the input names and
  // the tally, is written here, after the data it explains.
  void Finish(const Tally& tally) override {
    OutputBuffer& buffer = rows().out();
    // The columns are the input if asked for, the code, the number of answers, the five answers
    // and the status: 8 without the input column, 9 with it.
    const int columns = kQuestionCount + 3 + (rows().input_column() ? 1 : 0);
    // This is the column just before the answers, because R's i starts at 1. Without an input
    // column it is 2: the code stands in column 1, the number of answers in 2, the answers in 3 to
    // 7 and the status in 8.
    const int first_answer = rows().input_column() ? 3 : 2;
    const auto same = [](const std::string& text) { return text; };
    // The first quote ends the string opened in the constructor. scan returns one flat vector,
    // which matrix must fill by row to restore the lines; a wrong column count would shift every
    // value after the first row.
    buffer << "\", what = integer(), na.strings = \"" << kMissingMark << "\", quiet = TRUE)\n"
           << "  werte <- matrix(werte, ncol = " << columns << "L, byrow = TRUE)\n"
           << "  fragen <- "
           << Vector(kQuestions, [](const Question& q) { return Latin1ToUtf8(q.text); }) << "\n"
           << "  optionen <- list(";
    // One vector of option texts per question, in question order, since the R loop picks the
    // labels with optionen[[i]].
    for (int question = 0; question < kQuestionCount; ++question) {
      std::vector<std::string> options;
      options.reserve(kOptionsPerQuestion);
      for (int option = 0; option < kOptionsPerQuestion; ++option) {
        options.push_back(Latin1ToUtf8(OptionText(question, option)));
      }
      buffer << (question == 0 ? "\n    " : ",\n    ") << Vector(options, same, "      ");
    }
    buffer << ")\n"
           << "  zustaende <- " << Vector(rows().status_values(), same) << "\n"
           << "  umfrage <- data.frame(";
    // The rows hold a number for the input, counted from 1 as R indexes, and this vector turns it
    // back into the name.
    if (rows().input_column()) {
      buffer << "\n    datei = " << Vector(rows().inputs(), same, "      ") << "[werte[, 1L]],";
    }
    // The columns are made in the order they should have in umfrage: the loop appends frage1 to
    // frage5, then status follows. Only the values from 1 to the number of options are factor
    // levels, so any other becomes NA. The closing umfrage is the value of local, which keeps
    // werte, fragen and the other helpers out of the user's workspace.
    buffer << "\n    code = werte[, " << first_answer - 1 << "L],"
           << "\n    antwortzahl = werte[, " << first_answer << "L],"
           << "\n    stringsAsFactors = FALSE)\n"
           << "  for (i in seq_len(" << kQuestionCount << "L)) {\n"
           << "    # " << kInvalidCode << ExportWords(" (ungültig), ") << kUnansweredCode
           << ExportWords(" (nicht beantwortet) und ") << kMissingMark
           << ExportWords(" (nicht entschlüsselbar) sind keine Stufe: NA\n")
           << "    antworten <- factor(werte[, " << first_answer << "L + i], levels = seq_len("
           << kOptionsPerQuestion << "L),\n"
           << "                        labels = optionen[[i]])\n"
           << "    attr(antworten, \"label\") <- fragen[i]\n"
           << "    umfrage[[paste0(\"frage\", i)]] <- antworten\n"
           << "  }\n"
           << "  umfrage$status <- zustaende[werte[, " << columns << "L]]\n"
           << (rows().input_column() ? Label("datei", kInputLabel) : "")
           << Label("code", kCodeLabel) << Label("antwortzahl", kAnswersNumberLabel)
           << Label("status", kStatusLabel) << "  umfrage\n"
           << "})\n";
    // This follows the closing bracket of local, as a plain R comment, and appears only if
    // something was left out.
    if (tally.left_out() != 0) {
      buffer << Comment(LeftOutComment(tally.left_out()) + ".");
    }
    rows().Flush();
  }
};

}  // namespace

std::unique_ptr<Report> MakeRScriptReport(std::ostream& out, const EvaluationOptions& options,
                                          const ReportContext& context) {
  return std::make_unique<RScriptReport>(out, options, context);
}
