// umfrage-auswertung: turns the participant codes collected in a survey back into answers.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/console_text.h"
#include "evaluation/binary_streams.h"
#include "evaluation/evaluation.h"
#include "evaluation/options.h"
#include "evaluation/printable.h"
#include "evaluation/report/report.h"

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
           "\"> DATEI\" geschrieben";
  }
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  UseBinaryStandardStreams();

  const CommandLine command = ParseCommandLine(argc, argv);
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
  const EvaluationOptions& options = command.options;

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

  // The text outputs follow the user's character set; HTML is UTF-8 and CSV is ASCII.
  const bool text_output = options.format == Format::kTable || options.format == Format::kList;
  const ConsoleText console_text(text_output ? ConsoleText::kTerminalsAndFiles
                                             : ConsoleText::kUnchanged);

  Tally tally(options.crosstabs);
  const std::unique_ptr<Report> report = MakeReport(options, std::cout);
  for (const std::string& name : names) {
    std::ifstream file;
    if (name != "-") file.open(name, std::ios::binary);
    std::istream& in = name == "-" ? std::cin : file;
    const std::string shown = name == "-" ? kStandardInputName : Printable(name);
    if (!in || !EvaluateInput(in, shown, tally, *report, std::cerr)) {
      std::cerr << kProgram << ": " << shown << ": Lesefehler, die Auswertung ist unvollstaendig\n";
      return kUsageError;
    }
  }
  report->Finish(tally);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << kProgram
              << ": Standardausgabe: Schreiben fehlgeschlagen (Datentraeger voll oder "
                 "Ausgabe geschlossen), die Ausgabe ist unvollstaendig\n";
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
