#include "evaluation/commands/desktop.h"

#include <iostream>
#include <sstream>
#include <utility>

#include "evaluation/reading/code_line.h"
#include "evaluation/commands/commands.h"
#include "evaluation/commands/desktop_window.h"
#include "evaluation/counting/evaluation.h"
#include "evaluation/reading/printable.h"

namespace {

const char kMenu[] =
    "  1  Codes eingeben\n"
    "  2  Bericht einer Codedatei erstellen\n"
    "  3  Zwei Abschriften vergleichen\n"
    "  4  Beenden\n"
    "  5  Daten fuer SPSS und R ausgeben (neben der Codedatei)\n"
    "\n";
const char kDefaultCodeFile[] = "codes.txt";

// A line typed in answer, or a file dragged into the window, which Windows puts in quotes
// when its path has a blank.
bool AskLine(std::istream& in, std::ostream& out, const char* question, std::string& answer) {
  out << question;
  out.flush();
  if (!std::getline(in, answer)) return false;
  std::string_view text = TrimmedLine(answer);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  answer = std::string(text);
  return true;
}

// The HTML report of the files beside the first, shown in the browser, with what the
// window should say about it.
int ReportOf(const std::vector<std::string>& files, std::ostream& out) {
  EvaluationOptions options;
  options.format = Format::kHtml;
  const std::string report = ReportNameFor(files.front());
  const EvaluationOutcome outcome = Evaluate(options, files, report);
  std::cerr.flush();
  if (outcome.status == kUsageError) {
    out << "\nKein Bericht geschrieben (siehe die Meldung oben).\n";
    return outcome.status;
  }
  out << "\nBericht geschrieben: " << Printable(report) << "\n  Teilnehmercodes: " << outcome.codes
      << ", abgewiesene Zeilen: " << outcome.rejected_lines
      << (outcome.rejected_lines != 0 ? " (siehe oben)" : "") << '\n';
  if (!OpenInDefaultProgram(report)) {
    out << "Der Bericht liess sich nicht im Browser oeffnen; oeffnen Sie ihn mit einem "
           "Doppelklick.\n";
  }
  return outcome.status;
}

// The SPSS syntax and the R script of a codes file beside it, as NAME.sps and NAME.R; a
// rejected line is shown once, by the first of the two runs, unless the second fails.
int ExportsOf(const std::string& codes_file, std::ostream& out) {
  const std::size_t folder_end = codes_file.find_last_of("\\/") + 1;  // 0 when none
  const std::size_t dot = codes_file.rfind('.');
  const std::string stem =
      codes_file.substr(0, dot != std::string::npos && dot > folder_end ? dot : codes_file.size());
  EvaluationOutcome outcome{};
  for (const auto& [format, ending] :
       {std::pair(Format::kSpss, ".sps"), std::pair(Format::kR, ".R")}) {
    EvaluationOptions options;
    options.format = format;
    std::ostringstream held;  // the second run's messages, shown only when it fails
    std::streambuf* const messages = format == Format::kR ? std::cerr.rdbuf(held.rdbuf()) : nullptr;
    outcome = Evaluate(options, {codes_file}, stem + ending);
    if (messages != nullptr) {
      std::cerr.rdbuf(messages);
      if (outcome.status == kUsageError) std::cerr << held.str();
    }
    std::cerr.flush();
    if (outcome.status == kUsageError) {
      out << '\n'
          << Printable(stem + ending) << " wurde nicht geschrieben (siehe die Meldung oben).\n";
      return outcome.status;
    }
    out << (format == Format::kSpss ? "\nSPSS-Syntax geschrieben: " : "R-Skript geschrieben:    ")
        << Printable(stem + ending) << '\n';
  }
  out << "  Teilnehmercodes: " << outcome.codes
      << ", abgewiesene Zeilen: " << outcome.rejected_lines
      << (outcome.rejected_lines != 0 ? " (siehe oben)" : "") << '\n'
      << "  Die .sps-Datei in SPSS oder PSPP ausfuehren, das R-Skript in R mit source() laden.\n";
  return outcome.status;
}

}  // namespace

std::string ReportNameFor(const std::string& codes_file) {
  const std::size_t folder_end = codes_file.find_last_of("\\/") + 1;  // 0 when none
  const std::size_t dot = codes_file.rfind('.');
  const std::size_t stem_end =
      dot != std::string::npos && dot > folder_end ? dot : codes_file.size();
  return codes_file.substr(0, stem_end) + "-bericht.html";
}

int RunFromDesktop(const std::vector<std::string>& dropped, std::istream& in, std::ostream& out) {
  if (!dropped.empty()) {
    const int status = ReportOf(dropped, out);
    std::string ignored;
    AskLine(in, out, "\nZum Schliessen des Fensters die Eingabetaste druecken.", ignored);
    return status;
  }
  int status = kAllCodes;
  out << kProgram << " - Teilnehmercodes erfassen, vergleichen und auswerten\n\n";
  for (;;) {
    out << kMenu;
    std::string choice;
    if (!AskLine(in, out, "Bitte waehlen (1-5): ", choice) || choice == "4") break;
    out << '\n';
    std::string first;
    std::string second;
    if (choice == "1") {
      if (!AskLine(in, out, "Codedatei (Eingabetaste: codes.txt neben dem Programm): ", first)) {
        break;
      }
      out << '\n';
      out.flush();
      status = EnterInto(first.empty() ? ProgramFolder() + kDefaultCodeFile : first);
    } else if (choice == "2") {
      if (!AskLine(in, out, "Codedatei (Name, oder die Datei in dieses Fenster ziehen): ", first)) {
        break;
      }
      status = ReportOf({first}, out);
    } else if (choice == "3") {
      if (!AskLine(in, out, "Erste Abschrift: ", first) ||
          !AskLine(in, out, "Zweite Abschrift: ", second)) {
        break;
      }
      out << '\n';
      out.flush();
      status = CompareFiles({first, second});
    } else if (choice == "5") {
      if (!AskLine(in, out, "Codedatei (Name, oder die Datei in dieses Fenster ziehen): ", first)) {
        break;
      }
      status = ExportsOf(first, out);
    } else {
      out << "Bitte 1, 2, 3, 4 oder 5 eingeben.\n";
    }
    std::cerr.flush();
    out << '\n';
  }
  return status;
}
