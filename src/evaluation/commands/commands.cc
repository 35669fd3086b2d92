#include "evaluation/commands/commands.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "core/console_text.h"
#include "evaluation/tools/code_entry.h"
#include "evaluation/tools/code_file.h"
#include "evaluation/tools/comparison.h"
#include "evaluation/counting/evaluation.h"
#include "evaluation/reading/input_check.h"
#include "evaluation/output/output_file.h"
#include "evaluation/reading/printable.h"
#include "evaluation/report/report.h"

const char kProgram[] = "umfrage-auswertung";

namespace {

const char kStandardInputName[] = "Standardeingabe";

// When the evaluation was made, as its reader writes dates: "22.12.2026, 11:30 Uhr". The
// time SOURCE_DATE_EPOCH names, in UTC, where it is set, so that a report can be made
// again byte for byte; the local time otherwise.
std::string MadeAt() {
  std::time_t now = std::time(nullptr);
  const char* fixed = std::getenv("SOURCE_DATE_EPOCH");
  long long seconds = 0;
  const bool reproducible =
      fixed != nullptr &&
      std::from_chars(fixed, fixed + std::strlen(fixed), seconds).ec == std::errc() && seconds >= 0;
  if (reproducible) now = static_cast<std::time_t>(seconds);
  const std::tm* when = reproducible ? std::gmtime(&now) : std::localtime(&now);
  if (when == nullptr) return "";
  char text[64];
  return std::strftime(text, sizeof text, "%d.%m.%Y, %H:%M Uhr", when) != 0 ? text : "";
}

// Why the output cannot go to `output`; "" when it can. An input's own name would lose
// the codes the output is made from.
std::string OutputProblem(const std::string& output, const std::vector<std::string>& inputs) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(output, error);
  if (status.type() == std::filesystem::file_type::directory) return "ist ein Ordner";
  if (!std::filesystem::exists(status)) return "";
  for (const std::string& input : inputs) {
    if (input != "-" && std::filesystem::equivalent(input, output, error)) {
      return "ist auch eine Eingabedatei; die Ausgabe wuerde sie ersetzen";
    }
  }
  return "";
}

}  // namespace

bool IsTextFormat(Format format) { return format == Format::kTable || format == Format::kList; }

EvaluationOutcome Evaluate(const EvaluationOptions& options, const std::vector<std::string>& files,
                           const std::string& output) {
  const bool text_output = IsTextFormat(options.format);
  // Every file is checked before anything is read, so a wrong name costs no half result;
  // each is then opened only while it is read, so that no limit of open files applies.
  std::vector<std::string> names = files;
  if (names.empty()) names.push_back("-");
  for (const std::string& name : names) {
    if (name == "-") continue;
    const std::string problem = InputProblem(name);
    if (!problem.empty()) {
      std::cerr << kProgram << ": " << Printable(name) << ": " << problem << '\n';
      return {kUsageError, 0, 0};
    }
  }
  const bool to_file = !output.empty();
  const std::string output_name = to_file ? Printable(output) : "Standardausgabe";
  if (to_file) {
    const std::string problem = OutputProblem(output, names);
    if (!problem.empty()) {
      std::cerr << kProgram << ": -o: " << output_name << ": " << problem << '\n';
      return {kUsageError, 0, 0};
    }
  }
  OutputFile output_file;
  std::string output_error;
  if (to_file && !output_file.Open(output, text_output, output_error)) {
    std::cerr << kProgram << ": " << output_name
              << ": kann nicht geschrieben werden: " << output_error << '\n';
    return {kUsageError, 0, 0};
  }
  std::ostream& out = to_file ? output_file.stream() : std::cout;

  Tally tally(options.crosstabs, options.filters);
  {
    const ConsoleText console_text(
        text_output ? ConsoleText::kTerminalsAndFiles : ConsoleText::kUnchanged, out);
    EvaluationOptions shaped = options;
    shaped.file_column = names.size() > 1;
    const std::unique_ptr<Report> report = MakeReport(shaped, out, {MadeAt(), UMFRAGE_VERSION});
    for (const std::string& name : names) {
      std::ifstream file;
      if (name != "-") file.open(name, std::ios::binary);
      std::istream& in = name == "-" ? std::cin : file;
      const std::string shown = name == "-" ? kStandardInputName : Printable(name);
      if (!in || !EvaluateInput(in, shown, tally, *report, std::cerr)) {
        std::cerr << kProgram << ": " << shown << ": Lesefehler, die Auswertung ist unvollstaendig"
                  << (to_file ? " und wurde nicht geschrieben\n" : "\n");
        return {kUsageError, tally.codes(), tally.rejected_lines()};
      }
    }
    report->Finish(tally);
  }
  out.flush();
  const bool written = to_file ? output_file.Commit(output_error) : static_cast<bool>(out);
  if (!written) {
    std::cerr << kProgram << ": " << output_name << ": Schreiben fehlgeschlagen ("
              << (to_file ? output_error : "Datentraeger voll oder Ausgabe geschlossen") << "), "
              << (to_file ? "die Ausgabe wurde nicht geschrieben"
                          : "die Ausgabe ist unvollstaendig")
              << '\n';
    return {kUsageError, tally.codes(), tally.rejected_lines()};
  }

  if (tally.rejected_lines() != 0) {
    std::cerr << kProgram << ": " << tally.rejected_lines() << " Zeile(n) abgewiesen\n";
    return {kSomeLinesRejected, tally.codes(), tally.rejected_lines()};
  }
  if (tally.codes() == 0) {
    std::cerr << kProgram << ": Warnung: die Eingabe enthaelt keine Teilnehmercodes\n";
    return {kSomeLinesRejected, tally.codes(), tally.rejected_lines()};
  }
  return {kAllCodes, tally.codes(), tally.rejected_lines()};
}

int EnterInto(const std::string& name) {
  const std::string shown = Printable(name);
  ExistingCodes existing;
  std::error_code error;
  if (const std::string unfit = EntryFileProblem(name); !unfit.empty()) {
    std::cerr << kProgram << ": " << shown << ": " << unfit << '\n';
    return kUsageError;
  }
  if (std::filesystem::exists(std::filesystem::symlink_status(name, error))) {
    const std::string problem = InputProblem(name);
    std::ifstream file(name, std::ios::binary);
    if (!problem.empty() || !InspectCodeFile(file, existing)) {
      std::cerr << kProgram << ": " << shown << ": " << (problem.empty() ? "Lesefehler" : problem)
                << '\n';
      return kUsageError;
    }
    if (existing.utf16) {
      std::cerr << kProgram << ": " << shown
                << ": ist als UTF-16 (\"Unicode\") gespeichert; zum Erfassen bitte im Editor "
                   "als UTF-8 speichern\n";
      return kUsageError;
    }
  }
  AppendFile file;
  std::string problem;
  if (!file.Open(name, problem)) {
    std::cerr << kProgram << ": " << shown << ": kann nicht geschrieben werden: " << problem
              << '\n';
    return kUsageError;
  }
  EndInputOnInterrupt();
  // A file's own line ends go on; an empty or new one gets the platform's.
  const char* const line_end =
      existing.has_lines ? (existing.crlf ? "\r\n" : "\n") : NewFileLineEnd();
  const EntryOutcome outcome = EnterCodes(std::cin, std::cout, file, shown, existing, line_end);
  if (!outcome.failure.empty()) {
    std::cerr << kProgram << ": " << shown << ": " << outcome.failure << '\n';
    return kUsageError;
  }
  return kAllCodes;
}

int CompareFiles(const std::vector<std::string>& names) {
  std::vector<TypedLine> typed[2];
  for (int side = 0; side < 2; ++side) {
    const std::string problem = InputProblem(names[side]);
    std::ifstream file(names[side], std::ios::binary);
    if (!problem.empty() || !ReadTypedLines(file, typed[side])) {
      std::cerr << kProgram << ": " << Printable(names[side]) << ": "
                << (problem.empty() ? "Lesefehler" : problem) << '\n';
      return kUsageError;
    }
  }
  const bool same =
      WriteComparison(Printable(names[0]), typed[0], Printable(names[1]), typed[1], std::cout);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << kProgram << ": Standardausgabe: Schreiben fehlgeschlagen\n";
    return kUsageError;
  }
  return same ? kAllCodes : kSomeLinesRejected;
}
