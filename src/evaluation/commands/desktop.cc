#include "evaluation/commands/desktop.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <sstream>
#include <utility>

#include "core/output_charset.h"
#include "evaluation/commands/commands.h"
#include "evaluation/commands/desktop_window.h"
#include "evaluation/counting/evaluation.h"
#include "evaluation/reading/code_line.h"
#include "evaluation/reading/input_check.h"
#include "evaluation/reading/printable.h"
#include "evaluation/report/formats.h"

namespace {

// The window's texts, in UTF-8; each is written in the window's character set.
const char kTitle[] = " - Teilnehmercodes erfassen, vergleichen und auswerten\n\n";
const char kMenu[] =
    "  1  Codes eingeben\n"
    "  2  Bericht einer Codedatei erstellen: alle Paare, auf Wunsch eine Kreuztabelle\n"
    "  3  Zwei Abschriften vergleichen\n"
    "  4  Daten für SPSS und R ausgeben (neben der Codedatei)\n"
    "  5  Beenden\n"
    "\n";
const char kChoose[] = "Bitte wählen (1-5): ";
const char kChooseAgain[] = "Bitte 1, 2, 3, 4 oder 5 eingeben.\n";
const char kAskEntryFile[] = "Codedatei (Eingabetaste: codes.txt neben dem Programm): ";
const char kAskReportFile[] = "Codedatei (Name, oder die Datei in dieses Fenster ziehen): ";
const char kAskCrossTable[] = "Kreuztabelle zweier Fragen, etwa 1,2 (Eingabetaste: keine): ";
const char kAskCrossTableAgain[] =
    "Bitte zwei verschiedene Fragen von 1 bis 5 eingeben, etwa 1,2, oder nur die "
    "Eingabetaste.\n";
const char kAskFirstTyping[] = "Erste Abschrift: ";
const char kAskSecondTyping[] = "Zweite Abschrift: ";
const char kNoReport[] = "\nKein Bericht geschrieben (siehe die Meldung oben).\n";
const char kReportWritten[] = "\nBericht geschrieben: ";
const char kNotOpened[] =
    "Der Bericht ließ sich nicht im Browser öffnen; öffnen Sie ihn mit einem Doppelklick.\n";
const char kPressEnter[] = "\nZum Schließen des Fensters die Eingabetaste drücken.";
const char kDefaultCodeFile[] = "codes.txt";
// The menu's choices that are no action of their own.
const char kExportsChoice[] = "4";
const char kEndChoice[] = "5";
// Said after "is a report" to someone who dropped or named the report itself.
const char kReportAdviceOnDesktop[] =
    "nehmen Sie die Codedatei (etwa codes.txt), nicht den Bericht";

// The name without its ending: from its last dot on, unless that dot begins the file's name.
std::string StemOf(const std::string& codes_file) {
  const std::size_t folder_end = codes_file.find_last_of("\\/") + 1;  // 0 when none
  const std::size_t dot = codes_file.rfind('.');
  const std::size_t stem_end =
      dot != std::string::npos && dot > folder_end ? dot : codes_file.size();
  return codes_file.substr(0, stem_end);
}

// A line typed in answer, or a file dragged into the window, which Windows puts in quotes
// when its path has a blank.
bool AskLine(std::istream& in, std::ostream& out, const std::string& question,
             std::string& answer) {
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

// Two different question numbers as an operator types them: "1,2", "1 2", "1x2", "12".
bool TypedQuestionPair(std::string_view typed, QuestionPair& pair) {
  std::string digits;
  for (char c : typed) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != ',' && c != ' ' && c != 'x' && c != 'X' && c != ';' && c != '-') {
      return false;
    }
  }
  const auto question = [](char c) { return c >= '1' && c < '1' + kQuestionCount; };
  if (digits.size() != 2 || !question(digits[0]) || !question(digits[1])) return false;
  pair = {digits[0] - '1', digits[1] - '1'};
  return pair.rows != pair.columns;
}

// The SPSS syntax and the R script of a codes file beside it, as NAME.sps and NAME.R; a
// rejected line is shown once, by the first of the two runs, unless the second fails.
int ExportsOf(const std::string& codes_file, std::ostream& out, Charset charset) {
  // Checked here, so that a report given is answered as the window answers it.
  const std::string problem = InputProblem(codes_file, kReportAdviceOnDesktop);
  if (!problem.empty()) {
    Say(PrintableName(codes_file) + ": " + InUserCharset(problem));
    out << '\n'
        << PrintableName(StemOf(codes_file) + FormatRowOf(Format::kSpss).extension, charset)
        << " wurde nicht geschrieben (siehe die Meldung oben).\n";
    return kUnfitFile;
  }
  const std::string stem = StemOf(codes_file);
  const FormatRow* const exports[] = {&FormatRowOf(Format::kSpss), &FormatRowOf(Format::kR)};
  // The names of what was written as wide as each other, so that the files' names line up.
  std::size_t widest = 0;
  for (const FormatRow* row : exports) widest = std::max(widest, std::strlen(row->called));
  EvaluationOutcome outcome{};
  for (const FormatRow* row : exports) {
    const bool first = row == exports[0];
    const std::string ending = row->extension;
    EvaluationOptions options;
    options.format = row->format;
    std::ostringstream held;  // the later runs' messages, shown only when one fails
    std::streambuf* const messages = first ? nullptr : std::cerr.rdbuf(held.rdbuf());
    outcome = Evaluate(options, {codes_file}, stem + ending);
    if (messages != nullptr) {
      std::cerr.rdbuf(messages);
      if (Failed(outcome.status)) std::cerr << held.str();
    }
    if (Failed(outcome.status)) {
      out << '\n'
          << PrintableName(stem + ending, charset)
          << " wurde nicht geschrieben (siehe die Meldung oben).\n";
      return outcome.status;
    }
    out << (first ? "\n" : "") << row->called
        << " geschrieben: " << std::string(widest - std::strlen(row->called), ' ')
        << PrintableName(stem + ending, charset) << '\n';
  }
  out << "  Teilnehmercodes: " << outcome.codes
      << ", abgewiesene Zeilen: " << outcome.rejected_lines
      << (outcome.rejected_lines != 0 ? " (siehe oben)" : "") << '\n'
      << InCharset(
             "  Die .sps-Datei in SPSS oder PSPP ausführen, das R-Skript in R mit "
             "source() laden.\n",
             charset);
  return outcome.status;
}

class Desk {
 public:
  Desk(std::istream& in, std::ostream& out, Charset charset)
      : in_(in), out_(out), charset_(charset) {}

  std::string Text(std::string_view utf8) const { return InCharset(utf8, charset_); }

  bool Ask(const char* question, std::string& answer) {
    return AskLine(in_, out_, Text(question), answer);
  }

  // The HTML report of the files beside the first, shown in the browser, with what the
  // window should say about it.
  int ReportOf(const std::vector<std::string>& files, const EvaluationOptions& options) {
    for (const std::string& file : files) {
      const std::string problem = InputProblem(file, kReportAdviceOnDesktop);
      if (!problem.empty()) {
        Say(PrintableName(file) + ": " + InUserCharset(problem));
        out_ << Text(kNoReport);
        return kUnfitFile;
      }
    }
    const std::string report = ReportNameFor(files.front());
    const EvaluationOutcome outcome = Evaluate(options, files, report);
    if (Failed(outcome.status)) {
      out_ << Text(kNoReport);
      return outcome.status;
    }
    out_ << Text(kReportWritten) << PrintableName(report, charset_)
         << "\n  Teilnehmercodes: " << outcome.codes
         << ", abgewiesene Zeilen: " << outcome.rejected_lines
         << (outcome.rejected_lines != 0 ? " (siehe oben)" : "") << '\n';
    if (!OpenInDefaultProgram(report)) out_ << Text(kNotOpened);
    return outcome.status;
  }

  // One action of the menu; false when the input ended in it. Entry and comparison write
  // on standard output, the window's own stream, to which standard input and standard
  // error are tied: what the window says before them needs no flush of its own.
  bool Act(const std::string& choice, int& status) {
    const std::string folder = ProgramFolder();
    std::string first;
    std::string second;
    if (choice == "1") {
      if (!Ask(kAskEntryFile, first)) return false;
      out_ << '\n';
      status = EnterInto(InFolder(first.empty() ? kDefaultCodeFile : first, folder));
    } else if (choice == "2") {
      EvaluationOptions options;
      options.format = Format::kHtml;
      if (!Ask(kAskReportFile, first) || !AskCrossTable(options)) return false;
      status = ReportOf({InFolder(first, folder)}, options);
    } else if (choice == "3") {
      if (!Ask(kAskFirstTyping, first) || !Ask(kAskSecondTyping, second)) return false;
      out_ << '\n';
      status = CompareFiles({InFolder(first, folder), InFolder(second, folder)});
    } else if (choice == kExportsChoice) {
      if (!Ask(kAskReportFile, first)) return false;
      status = ExportsOf(InFolder(first, folder), out_, charset_);
    } else {
      out_ << Text(kChooseAgain);
    }
    return true;
  }

 private:
  // Asked until it is a pair or nothing; false when the input ended.
  bool AskCrossTable(EvaluationOptions& options) {
    for (;;) {
      std::string typed;
      if (!Ask(kAskCrossTable, typed)) return false;
      if (typed.empty()) return true;
      QuestionPair pair{};
      if (TypedQuestionPair(typed, pair)) {
        options.crosstabs.push_back(pair);
        return true;
      }
      out_ << Text(kAskCrossTableAgain);
    }
  }

  std::istream& in_;
  std::ostream& out_;
  const Charset charset_;
};

}  // namespace

std::string ReportNameFor(const std::string& codes_file) {
  return StemOf(codes_file) + "-bericht" + FormatRowOf(Format::kHtml).extension;
}

std::string InFolder(const std::string& name, const std::string& folder) {
  const bool rooted = !name.empty() && (name[0] == '\\' || name[0] == '/');
  const bool drive = name.size() >= 2 && name[1] == ':';
  return rooted || drive || name.empty() ? name : folder + name;
}

int RunFromDesktop(const std::vector<std::string>& dropped, std::istream& in, std::ostream& out) {
  ShowWindowInWindows1252();
  return RunFromDesktop(dropped, in, out, UserCharset());
}

int RunFromDesktop(const std::vector<std::string>& dropped, std::istream& in, std::ostream& out,
                   Charset charset) {
  Desk desk(in, out, charset);
  if (!dropped.empty()) {
    EvaluationOptions options;
    options.format = Format::kHtml;
    const int status = desk.ReportOf(dropped, options);
    std::string ignored;
    desk.Ask(kPressEnter, ignored);
    return status;
  }
  int status = kDone;
  out << kProgram << desk.Text(kTitle);
  for (;;) {
    out << desk.Text(kMenu);
    std::string choice;
    if (!desk.Ask(kChoose, choice)) break;
    // A failed action is told where it happens; ending by the menu is a clean end.
    if (choice == kEndChoice) return kDone;
    out << '\n';
    if (!desk.Act(choice, status)) break;
    out << '\n';
  }
  return status;
}
