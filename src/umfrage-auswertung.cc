// umfrage-auswertung: turns the participant codes collected in a survey back into answers.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/console_text.h"
#include "evaluation/evaluation.h"
#include "evaluation/options.h"
#include "evaluation/output_file.h"
#include "evaluation/printable.h"
#include "evaluation/report/report.h"
#include "evaluation/standard_streams.h"

namespace {

const char kProgram[] = "umfrage-auswertung";
const char kStandardInputName[] = "Standardeingabe";

// Why a named input cannot be evaluated, in words the operator can act on; "" when it can.
std::string InputProblem(const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  const std::string cannot = "Datei kann nicht gelesen werden: ";
  if (status.type() == std::filesystem::file_type::not_found) return cannot + "nicht gefunden";
  if (status.type() == std::filesystem::file_type::directory) return cannot + "ist ein Ordner";
  errno = 0;
  std::ifstream file(name, std::ios::binary);
  if (!file) {
    if (errno == EMFILE || errno == ENFILE) return cannot + "zu viele offene Dateien";
    if (errno == EACCES || errno == EPERM) return cannot + "keine Leseberechtigung";
    return cannot + "kann nicht geoeffnet werden";
  }
  // A report given as input, as when the '>' before its name was forgotten; only a
  // regular file is looked into, as a pipe would be used up by the look.
  if (status.type() != std::filesystem::file_type::regular) return "";
  char first = ' ';
  while (file.get(first) && (first == ' ' || (first >= '\t' && first <= '\r'))) {
  }
  if (file && first == '<') {
    return "ist ein Bericht (HTML), keine Datei mit Teilnehmercodes; ein Bericht wird mit "
           "\"-o DATEI\" oder \"> DATEI\" geschrieben";
  }
  return "";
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

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);

  const CommandLine command = ParseCommandLine(argc, argv);
  const EvaluationOptions& options = command.options;
  // The outputs for people follow the user's character set and line ends; HTML is UTF-8
  // and CSV is ASCII with CR LF everywhere.
  const bool text_output = command.action != CommandLine::Action::kEvaluate ||
                           options.format == Format::kTable || options.format == Format::kList;
  SetUpStandardStreams(text_output);
  switch (command.action) {
    case CommandLine::Action::kHelp:
      std::cout << kUsage;
      return kAllCodes;
    case CommandLine::Action::kVersion:
      std::cout << kProgram << ' ' << UMFRAGE_VERSION << '\n';
      return kAllCodes;
    case CommandLine::Action::kUsageError:
      std::cerr << kProgram << ": " << command.error << "\n\n" << kUsage;
      return kUsageError;
    case CommandLine::Action::kEvaluate:
      break;
  }

  // Every file is checked before anything is read, so a wrong name costs no half result;
  // each is then opened only while it is read, so that no limit of open files applies.
  std::vector<std::string> names = command.files;
  if (names.empty()) names.push_back("-");
  for (const std::string& name : names) {
    if (name == "-") continue;
    const std::string problem = InputProblem(name);
    if (!problem.empty()) {
      std::cerr << kProgram << ": " << Printable(name) << ": " << problem << '\n';
      return kUsageError;
    }
  }
  const bool to_file = !command.output.empty();
  const std::string output_name = to_file ? Printable(command.output) : "Standardausgabe";
  if (to_file) {
    const std::string problem = OutputProblem(command.output, names);
    if (!problem.empty()) {
      std::cerr << kProgram << ": -o: " << output_name << ": " << problem << '\n';
      return kUsageError;
    }
  }
  OutputFile output_file;
  std::string output_error;
  if (to_file && !output_file.Open(command.output, text_output, output_error)) {
    std::cerr << kProgram << ": " << output_name
              << ": kann nicht geschrieben werden: " << output_error << '\n';
    return kUsageError;
  }
  std::ostream& out = to_file ? output_file.stream() : std::cout;

  Tally tally(options.crosstabs);
  {
    const ConsoleText console_text(
        text_output ? ConsoleText::kTerminalsAndFiles : ConsoleText::kUnchanged, out);
    const std::unique_ptr<Report> report = MakeReport(options, out);
    for (const std::string& name : names) {
      std::ifstream file;
      if (name != "-") file.open(name, std::ios::binary);
      std::istream& in = name == "-" ? std::cin : file;
      const std::string shown = name == "-" ? kStandardInputName : Printable(name);
      if (!in || !EvaluateInput(in, shown, tally, *report, std::cerr)) {
        std::cerr << kProgram << ": " << shown << ": Lesefehler, die Auswertung ist unvollstaendig"
                  << (to_file ? " und wurde nicht geschrieben\n" : "\n");
        return kUsageError;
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
    return kUsageError;
  }

  if (tally.rejected_lines() != 0) {
    std::cerr << kProgram << ": " << tally.rejected_lines() << " Zeile(n) abgewiesen\n";
    return kSomeLinesRejected;
  }
  if (tally.codes() == 0) {
    std::cerr << kProgram << ": Warnung: die Eingabe enthaelt keine Teilnehmercodes\n";
    return kSomeLinesRejected;
  }
  return kAllCodes;
}
