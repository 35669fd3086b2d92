// umfrage-auswertung: turns the participant codes collected in a survey back into answers.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "binary_output.h"
#include "evaluation.h"

namespace {

enum ExitStatus { kAllCodes = 0, kSomeLinesRejected = 1, kUsageError = 2 };
enum class Format { kTable, kList, kCsv };

const char kProgram[] = "umfrage-auswertung";
const char kStandardInputName[] = "Standardeingabe";
// No code is this long; longer lines are rejected without being held in memory.
constexpr std::size_t kMaxLineLength = 1024;

const char kUsage[] =
    "Aufruf: umfrage-auswertung [--list | --csv] [DATEI...]\n"
    "\n"
    "Liest Teilnehmercodes des Fragebogens umfrage, einen je Zeile, aus den DATEIen\n"
    "(ohne DATEI oder bei \"-\" von der Standardeingabe) und zeigt, welche Antworten\n"
    "sie enthalten.\n"
    "\n"
    "  (ohne Option)  Ergebnistabelle: je Frage Anzahl, Anteil und Balken je Antwort\n"
    "  --list         je Code eine Zeile: der Code und seine fuenf Antworten\n"
    "                 (- nicht beantwortet, ? keine gueltige Antwort)\n"
    "  --csv          CSV-Tabelle fuer eine Tabellenkalkulation\n"
    "  --help         diese Hilfe\n"
    "\n"
    "Beispiel:\n"
    "  umfrage-auswertung codes.txt\n"
    "\n"
    "Rueckgabewert: 0 alle Zeilen waren Codes, 1 Zeilen wurden abgewiesen,\n"
    "2 falscher Aufruf oder Datei nicht lesbar.\n";

struct Input {
  std::string name;
  std::istream* stream;
};

int UsageError(const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n\n" << kUsage;
  return kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  UseBinaryStandardOutput();
  Format format = Format::kTable;
  std::vector<std::string> names;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options_ended || arg == "-" || arg.empty() || arg[0] != '-') {
      names.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return kAllCodes;
    } else if ((arg == "--list" || arg == "--csv") && format == Format::kTable) {
      format = arg == "--list" ? Format::kList : Format::kCsv;
    } else if (arg == "--list" || arg == "--csv") {
      return UsageError("--list und --csv schliessen sich aus");
    } else {
      return UsageError("unbekannte Option: " + arg);
    }
  }
  if (names.empty()) names.push_back("-");

  // Every file is opened before anything is read, so a wrong name costs no half result.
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

  if (format == Format::kCsv) WriteCsvHeader(std::cout);
  Tally tally;
  std::uint64_t rejected = 0;
  char line[kMaxLineLength + 1];
  for (const Input& input : inputs) {
    for (std::uint64_t number = 1;; ++number) {
      std::istream& in = *input.stream;
      in.getline(line, sizeof line);
      const char* error = nullptr;
      std::int32_t code = 0;
      if (in.fail() && in.gcount() == 0) break;  // end of this input
      if (in.fail()) {
        in.clear();
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        error = "Zeile zu lang fuer einen Teilnehmercode";
      } else {
        // The line end was taken but not stored, unless the input ended first.
        const auto length = static_cast<std::size_t>(in.gcount()) - (in.eof() ? 0 : 1);
        const LineResult result = ParseCodeLine(std::string_view(line, length), code);
        if (result == LineResult::kBlank) continue;
        if (result != LineResult::kCode) error = LineErrorText(result);
      }
      if (error != nullptr) {
        ++rejected;
        std::cerr << input.name << ": Zeile " << number << ": " << error << '\n';
        continue;
      }
      const DecodedCode decoded = *Decode(code);
      switch (format) {
        case Format::kTable:
          tally.Add(decoded);
          break;
        case Format::kList:
          WriteListLine(std::cout, decoded);
          break;
        case Format::kCsv:
          WriteCsvRow(std::cout, decoded);
          break;
      }
    }
  }
  if (format == Format::kTable) tally.WriteTable(std::cout);
  std::cout.flush();
  if (rejected != 0) {
    std::cerr << kProgram << ": " << rejected << " Zeile(n) abgewiesen\n";
    return kSomeLinesRejected;
  }
  return kAllCodes;
}
