// SPSS syntax that builds the labelled data set: the cases inline, then the labels, for
// SPSS in Unicode mode and PSPP.
#include <algorithm>
#include <string>

#include "core/text_encoding.h"
#include "evaluation/wording/crosstab_summary.h"
#include "evaluation/report/export_data.h"
#include "evaluation/report/report.h"
#include "evaluation/wording/subgroup_text.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// A comment line: "*" to the period that ends the line; a text of ours holds no line break.
std::string Comment(const std::string& text) { return "* " + text + ".\n"; }

// A line of VARIABLE LABELS: the variable's name and its label as a literal.
std::string Label(const char* variable, const char* utf8, const char* end = "\n") {
  return std::string("  ") + variable + ' ' + SpssLiteral(ExportWords(utf8)) + end;
}

class SpssReport : public Report {
 public:
  SpssReport(std::ostream& out, const EvaluationOptions& options, const ReportContext& context)
      : rows_(out, options.file_column) {
    OutputBuffer& o = rows_.out();
    o << kByteOrderMark << Comment("Encoding: UTF-8");
    o << Comment(DataSetComment("SPSS", context.version, context.made_at));
    const std::string subgroup = SubgroupComment(SubgroupText(Tally({}, options.filters)));
    if (!subgroup.empty()) o << Comment(subgroup);
    o << Comment(
        ExportWords("Ausführen legt den Datensatz an; die letzte Zeile zeigt, wie er "
                    "als .sav bleibt"));
    o << "DATA LIST LIST /" << (rows_.input_column() ? "dateinummer (F6.0) " : "")
      << "code (F11.0) antwortzahl (F7.0) frage1 TO frage5 (F1.0) zustand (F2.0).\n"
      << "BEGIN DATA\n";
  }

  void StartInput(const InputName& name) override { rows_.StartInput(name.given); }
  void AddCode(const DecodedCode& decoded) override { rows_.Add(decoded); }

  void Finish(const Tally& tally) override {
    OutputBuffer& o = rows_.out();
    o << "END DATA.\n\n";
    // The texts are built from numbers, so that no name can break a data line.
    WriteTexts("status", "zustand", rows_.status_values());
    if (rows_.input_column()) WriteTexts("datei", "dateinummer", rows_.inputs());
    o << "ADD FILES /FILE=* /KEEP=" << (rows_.input_column() ? "datei " : "")
      << "code antwortzahl frage1 TO frage5 status.\n\n";

    o << "VARIABLE LABELS\n";
    if (rows_.input_column()) o << Label("datei", kInputLabel);
    o << Label("code", kCodeLabel) << Label("antwortzahl", kAnswersNumberLabel);
    for (int question = 0; question < kQuestionCount; ++question) {
      o << "  frage" << question + 1 << ' ' << SpssLiteral(Latin1ToUtf8(kQuestions[question].text))
        << '\n';
    }
    o << Label("status", kStatusLabel, ".\n");

    o << "VALUE LABELS\n";
    for (int question = 0; question < kQuestionCount; ++question) {
      o << (question == 0 ? "  " : "  /") << "frage" << question + 1 << '\n';
      for (int option = 0; option < kOptionsPerQuestion; ++option) {
        o << "    " << option + 1 << ' ' << SpssLiteral(Latin1ToUtf8(OptionText(question, option)))
          << '\n';
      }
      o << "    " << kInvalidCode << ' '
        << SpssLiteral(AnswerLabel(question, Answer::kInvalid, kExportCharset)) << '\n'
        << "    " << kUnansweredCode << ' '
        << SpssLiteral(AnswerLabel(question, Answer::kUnanswered, kExportCharset)) << '\n';
    }
    o << ".\n"
      << "MISSING VALUES frage1 TO frage5 (" << kInvalidCode << ", " << kUnansweredCode << ").\n"
      << "VARIABLE LEVEL frage1 TO frage5 status" << (rows_.input_column() ? " datei" : "")
      << " (NOMINAL).\n"
      << "EXECUTE.\n\n";
    if (tally.left_out() != 0) {
      o << Comment(LeftOutComment(tally.left_out()));
    }
    o << Comment(ExportWords("Zum Speichern als SPSS-Datei das Sternchen der nächsten Zeile "
                             "entfernen"))
      << "* SAVE OUTFILE=\"umfrage.sav\".\n";
    rows_.Flush();
  }

 private:
  // A string variable `name` with the text of each number of `numbers`, from 1.
  void WriteTexts(const char* name, const char* numbers, const std::vector<std::string>& texts) {
    OutputBuffer& o = rows_.out();
    std::vector<std::string> literals;
    std::size_t width = 1;
    for (const std::string& text : texts) {
      literals.push_back(SpssLiteral(text));
      width = std::max(width, literals.back().size());  // the quotes make room to spare
    }
    o << "STRING " << name << " (A" << static_cast<std::uint64_t>(width) << ").\n";
    if (literals.empty()) return;
    o << "RECODE " << numbers;
    for (std::size_t i = 0; i < literals.size(); ++i) {
      o << "\n  (" << static_cast<std::uint64_t>(i + 1) << " = " << literals[i] << ')';
    }
    o << "\n  INTO " << name << ".\n";
  }

  ExportRows rows_;
};

}  // namespace

std::unique_ptr<Report> MakeSpssReport(std::ostream& out, const EvaluationOptions& options,
                                       const ReportContext& context) {
  return std::make_unique<SpssReport>(out, options, context);
}
