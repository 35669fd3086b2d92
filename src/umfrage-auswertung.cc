// umfrage-auswertung: turns the participant codes collected in a survey back into answers.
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
#include "evaluation/report/report.h"

namespace {

const char kProgram[] = "umfrage-auswertung";
const char kStandardInputName[] = "Standardeingabe";

struct Input {
  std::string name;
  std::istream* stream;
};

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

  // Every file is opened before anything is read, so a wrong name costs no half result.
  std::vector<std::string> names = command.files;
  if (names.empty()) names.push_back("-");
  std::vector<std::unique_ptr<std::ifstream>> files;
  std::vector<Input> inputs;
  for (const std::string& name : names) {
    if (name == "-") {
      inputs.push_back({kStandardInputName, &std::cin});
      continue;
    }
    files.push_back(std::make_unique<std::ifstream>(name, std::ios::binary));
    std::error_code ignored;  // a folder opens on some systems but reads as nothing
    if (!*files.back() || std::filesystem::is_directory(name, ignored)) {
      std::cerr << kProgram << ": " << name << ": Datei kann nicht gelesen werden\n";
      return kUsageError;
    }
    inputs.push_back({name, files.back().get()});
  }

  // The text outputs follow the user's character set; HTML is UTF-8 and CSV is ASCII.
  const bool text_output = options.format == Format::kTable || options.format == Format::kList;
  const ConsoleText console_text(text_output ? ConsoleText::kTerminalsAndFiles
                                             : ConsoleText::kUnchanged);

  Tally tally(options.crosstabs);
  const std::unique_ptr<Report> report = MakeReport(options, std::cout);
  for (const Input& input : inputs)
    EvaluateInput(*input.stream, input.name, tally, *report, std::cerr);
  report->Finish(tally);
  std::cout.flush();

  if (tally.rejected_lines() != 0) {
    std::cerr << kProgram << ": " << tally.rejected_lines() << " Zeile(n) abgewiesen\n";
    return kSomeLinesRejected;
  }
  return kAllCodes;
}
