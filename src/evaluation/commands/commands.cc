#include "evaluation/commands/commands.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <utility>

#include "core/console_text.h"
#include "core/file_name.h"
#include "evaluation/commands/made_at.h"
#include "evaluation/tools/code_entry.h"
#include "evaluation/tools/code_file.h"
#include "evaluation/tools/comparison.h"
#include "evaluation/counting/evaluation.h"
#include "evaluation/reading/input_check.h"
#include "evaluation/output/output_file.h"
#include "evaluation/output/standard_streams.h"
#include "evaluation/reading/printable.h"
#include "evaluation/report/report.h"

const char kProgram[] = "umfrage-auswertung";

namespace {

const char kStandardInputName[] = "Standardeingabe";

// A message's own words, written in UTF-8, in the user's character set; file names beside
// them are shown by Printable, in that character set already, and are not turned again.
std::string Own(std::string_view utf8) { return InCharset(utf8, UserCharset()); }
// Said after "is a report" where codes are entered or compared.
const char kReportAdviceInEntry[] = "erfasst wird in eine Codedatei, etwa codes.txt";
const char kReportAdviceInComparison[] = "verglichen werden zwei Codedateien";

// An evaluation refused before any input was read; the counts are read only of one
// written whole.
constexpr EvaluationOutcome kRefused = {kUsageError, 0, 0};

// Why the output cannot go to `output`; "" when it can. An input's own name, or the file
// standard input reads, would lose the codes the output is made from.
std::string OutputProblem(const std::string& output, const std::vector<std::string>& inputs) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(output), error);
  if (status.type() == std::filesystem::file_type::directory) return "ist ein Ordner";
  if (!std::filesystem::exists(status)) return "";
  for (const std::string& input : inputs) {
    if (input == "-" ? IsStandardInputFile(output)
                     : std::filesystem::equivalent(NativePath(input), NativePath(output), error)) {
      return "ist auch eine Eingabedatei; die Ausgabe würde sie ersetzen";
    }
  }
  return "";
}

// Whether the input of this name is a pipe or a device rather than a file: it can be
// opened only once, for its reading, since whatever an earlier open took from it is gone.
bool IsStream(const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(name), error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

// Every file is checked before anything is read, so a wrong name costs no half result; a
// pipe or a device is checked when it is opened for its reading.
bool InputsReadable(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (name == "-" || IsStream(name)) continue;
    const std::string problem = InputProblem(name);
    if (!problem.empty()) {
      std::cerr << kProgram << ": " << PrintableName(name) << ": " << Own(problem) << '\n';
      return false;
    }
  }
  return true;
}

// An input whose first bytes were taken to look at them: they are read again before the
// rest, so a pipe is looked into and still read whole.
class LookedInto : public std::streambuf {
 public:
  LookedInto(std::streambuf& rest, std::string start) : rest_(rest), start_(std::move(start)) {
    setg(start_.data(), start_.data(), start_.data() + start_.size());
  }

 protected:
  int_type underflow() override {
    const std::streamsize got = rest_.sgetn(block_, sizeof block_);
    if (got <= 0) return traits_type::eof();
    setg(block_, block_, block_ + got);
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::streambuf& rest_;
  std::string start_;
  char block_[64 * 1024];
};

// Takes from `in` its leading blanks and the byte after them; true when that byte begins a
// report. Blanks beyond a limit are taken as no report's start.
bool BeginsAsReport(std::istream& in, std::string& start) {
  constexpr std::size_t kLongestLook = 64 * 1024;
  char c = ' ';
  while (start.size() < kLongestLook && in.get(c)) {
    start += c;
    if (c != ' ' && (c < '\t' || c > '\r')) return c == '<';
  }
  return false;
}

// Reads every input into the tally and the report; false, after saying why, when one
// cannot be read to its end.
bool ReadInputs(const std::vector<std::string>& names, Tally& tally, Report& report,
                bool to_file) {
  for (const std::string& name : names) {
    const std::string shown = name == "-" ? kStandardInputName : PrintableName(name);
    const bool stream = name != "-" && IsStream(name);
    std::ifstream file;
    if (name != "-") file.open(NativePath(name), std::ios::binary);
    std::istream& opened = name == "-" ? std::cin : file;
    const bool open = static_cast<bool>(opened);
    std::string problem = !open && stream ? InputProblem(name) : "";
    std::string start;
    if (open && stream && BeginsAsReport(opened, start)) problem = ReportGivenAsInput();
    if (!problem.empty()) {
      std::cerr << kProgram << ": " << shown << ": " << Own(problem) << '\n';
      return false;
    }
    LookedInto looked_into(*opened.rdbuf(), start);
    std::istream replayed(&looked_into);
    std::istream& in = stream ? replayed : opened;
    const InputName input(shown, name == "-" ? shown : name);
    if (!open || (stream && opened.bad()) || !EvaluateInput(in, input, tally, report, std::cerr)) {
      std::cerr << kProgram << ": " << shown
                << Own(": Lesefehler, die Auswertung ist unvollständig")
                << (to_file ? " und wurde nicht geschrieben\n" : "\n");
      return false;
    }
  }
  return true;
}

// The exit status of an evaluation written whole, with a word on what it lacks.
int StatusOf(const Tally& tally) {
  if (tally.rejected_lines() != 0) {
    std::cerr << kProgram << ": " << tally.rejected_lines() << " Zeile(n) abgewiesen\n";
    return kSomeLinesRejected;
  }
  if (tally.codes() == 0 && tally.left_out() != 0) {
    std::cerr << kProgram
              << Own(": Warnung: die Untergruppe ist leer, der Filter ließ keinen der ")
              << tally.left_out() << Own(" Codes übrig\n");
    return kAllCodes;
  }
  if (tally.codes() == 0) {
    std::cerr << kProgram << Own(": Warnung: die Eingabe enthält keine Teilnehmercodes\n");
    return kSomeLinesRejected;
  }
  return kAllCodes;
}

// Says where -o's new file stayed because it could not be removed.
void SayLeftBehind(const OutputFile& output_file) {
  if (output_file.left_behind().empty()) return;
  std::cerr << kProgram << ": " << Printable(output_file.left_behind())
            << Own(": die Zwischendatei konnte nicht entfernt werden (")
            << Own(output_file.left_behind_reason()) << Own("); bitte löschen\n");
}

// Opens one of the two typings compared; false, after saying why, when it cannot be read.
bool OpenTyping(const std::string& name, std::ifstream& file) {
  const std::string problem = InputProblem(name, kReportAdviceInComparison);
  if (problem.empty()) file.open(NativePath(name), std::ios::binary);
  if (problem.empty() && file) return true;
  std::cerr << kProgram << ": " << PrintableName(name) << ": "
            << (problem.empty() ? "Lesefehler" : Own(problem)) << '\n';
  return false;
}

}  // namespace

EvaluationOutcome Evaluate(const EvaluationOptions& options, const std::vector<std::string>& files,
                           const std::string& output) {
  const bool text_output = IsTextFormat(options.format);
  // Each input is opened only while it is read, so that no limit of open files applies.
  std::vector<std::string> names = files;
  if (names.empty()) names.push_back("-");
  if (!InputsReadable(names)) return kRefused;
  const bool to_file = !output.empty();
  const std::string output_name = to_file ? PrintableName(output) : "Standardausgabe";
  if (to_file) {
    const std::string problem = OutputProblem(output, names);
    if (!problem.empty()) {
      std::cerr << kProgram << ": -o: " << output_name << ": " << Own(problem) << '\n';
      return kRefused;
    }
  }
  OutputFile output_file;
  std::string output_error;
  if (to_file && !output_file.Open(output, text_output, output_error)) {
    std::cerr << kProgram << ": " << output_name
              << ": kann nicht geschrieben werden: " << Own(output_error) << '\n';
    return kRefused;
  }
  std::ostream& out = to_file ? output_file.stream() : std::cout;

  Tally tally(options.crosstabs, options.filters);
  {
    const ConsoleText console_text(
        text_output ? ConsoleText::kTerminalsAndFiles : ConsoleText::kUnchanged, out);
    const std::unique_ptr<Report> report = MakeReport(options, out, {MadeAt(), UMFRAGE_VERSION});
    if (!ReadInputs(names, tally, *report, to_file)) {
      output_file.Abandon();
      SayLeftBehind(output_file);
      return {kUsageError, tally.codes(), tally.rejected_lines()};
    }
    report->Finish(tally);
  }
  out.flush();
  const bool written = to_file ? output_file.Commit(output_error) : static_cast<bool>(out);
  if (!written && output_file.named()) {
    std::cerr << kProgram << ": " << output_name
              << Own(": Sichern auf dem Datenträger fehlgeschlagen (") << Own(output_error)
              << Own("), die Ausgabe steht in der Datei, ist aber nicht sicher gespeichert\n");
    return {kUsageError, tally.codes(), tally.rejected_lines()};
  }
  if (!written) {
    std::cerr << kProgram << ": " << output_name << ": Schreiben fehlgeschlagen ("
              << Own(to_file ? output_error : "Datenträger voll oder Ausgabe geschlossen") << "), "
              << Own(to_file ? "die Ausgabe wurde nicht geschrieben"
                             : "die Ausgabe ist unvollständig")
              << '\n';
    SayLeftBehind(output_file);
    return {kUsageError, tally.codes(), tally.rejected_lines()};
  }
  return {StatusOf(tally), tally.codes(), tally.rejected_lines()};
}

int EnterInto(const std::string& name) {
  const std::string shown = PrintableName(name);
  ExistingCodes existing;
  std::error_code error;
  if (const std::string unfit = EntryFileProblem(name); !unfit.empty()) {
    std::cerr << kProgram << ": " << shown << ": " << Own(unfit) << '\n';
    return kUsageError;
  }
  if (std::filesystem::exists(std::filesystem::symlink_status(NativePath(name), error))) {
    const std::string problem = InputProblem(name, kReportAdviceInEntry);
    std::ifstream file(NativePath(name), std::ios::binary);
    if (!problem.empty() || !InspectCodeFile(file, existing)) {
      std::cerr << kProgram << ": " << shown << ": "
                << (problem.empty() ? "Lesefehler" : Own(problem))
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
  // Nothing is created for a dialogue that cannot be held.
  if (const std::string unfit = DialogueStreamsProblem(); !unfit.empty()) {
    std::cerr << kProgram << ": " << Own(unfit) << Own(", es wurde nichts erfasst") << '\n';
    return kUsageError;
  }
  AppendFile file;
  std::string problem;
  if (!file.Open(name, problem)) {
    std::cerr << kProgram << ": " << shown << ": kann nicht geschrieben werden: " << Own(problem)
              << '\n';
    return kUsageError;
  }
  EndInputOnInterrupt();
  // A file's own line ends go on; an empty or new one gets the platform's.
  const char* const line_end =
      existing.has_lines ? (existing.crlf ? "\r\n" : "\n") : NewFileLineEnd();
  const EntryOutcome outcome = EnterCodes(std::cin, std::cout, file, shown, existing, line_end);
  if (!outcome.failure.empty()) {
    std::cerr << kProgram << ": " << shown << ": " << Own(outcome.failure) << '\n';
    return kUsageError;
  }
  if (!outcome.read_failure.empty() && !InputEndedByInterrupt()) {
    std::cerr << kProgram << ": " << kStandardInputName << ": " << Own(outcome.read_failure)
              << '\n';
    return kUsageError;
  }
  // The codes stand in the file; a dialogue nobody could see is still no success.
  std::cout.flush();
  if (!std::cout) {
    std::cerr << kProgram << ": Standardausgabe: Schreiben fehlgeschlagen\n";
    return kUsageError;
  }
  return kAllCodes;
}

int CompareFiles(const std::vector<std::string>& names) {
  std::ifstream first;
  std::ifstream second;
  if (!OpenTyping(names[0], first) || !OpenTyping(names[1], second)) return kUsageError;
  const ComparisonResult result =
      CompareTypingFiles(PrintableName(names[0]), first, PrintableName(names[1]), second, std::cout);
  if (result == ComparisonResult::kNoMemory) {
    std::cerr << kProgram << ": " << Own(kComparisonNoMemory) << '\n';
    return kUsageError;
  }
  if (result == ComparisonResult::kFirstUnreadable || result == ComparisonResult::kSecondUnreadable) {
    const int side = result == ComparisonResult::kFirstUnreadable ? 0 : 1;
    std::cerr << kProgram << ": " << PrintableName(names[side]) << ": Lesefehler\n";
    return kUsageError;
  }
  const bool same = result == ComparisonResult::kSame;
  std::cout.flush();
  if (!std::cout) {
    std::cerr << kProgram << ": Standardausgabe: Schreiben fehlgeschlagen\n";
    return kUsageError;
  }
  return same ? kAllCodes : kSomeLinesRejected;
}
