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
#include "core/output_charset.h"
#include "evaluation/commands/file_error_text.h"
#include "evaluation/commands/message.h"
#include "evaluation/comparison/comparison.h"
#include "evaluation/counting/evaluation.h"
#include "evaluation/entry/code_entry.h"
#include "evaluation/entry/code_file.h"
#include "evaluation/output/output_file.h"
#include "evaluation/output/output_target.h"
#include "evaluation/output/standard_streams.h"
#include "evaluation/reading/input_check.h"
#include "evaluation/reading/input_probe.h"
#include "evaluation/reading/printable.h"
#include "evaluation/report/made_at.h"
#include "evaluation/report/report.h"
#include "evaluation/wording/rejection_message.h"

namespace {

const char kStandardInputName[] = "Standardeingabe";

// Said after "is a report" where codes are entered or compared.
const char kReportAdviceInEntry[] = "erfasst wird in eine Codedatei, etwa codes.txt";
const char kReportAdviceInComparison[] = "verglichen werden zwei Codedateien";

// An evaluation refused before any input was read; the counts are read only of one
// written whole.
constexpr EvaluationOutcome kRefused = {kUnfitFile, 0, 0};

// Every file is checked before anything is read, so a wrong name costs no half result; a
// pipe or a device is checked when it is opened for its reading.
bool InputsReadable(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (name == "-" || IsStream(name)) continue;
    const std::string problem = InputProblem(name);
    if (!problem.empty()) {
      const std::string shown = PrintableName(name);
      std::string message = shown + ": " + InUserCharset(problem);
      // A report's name that is not there yet was likely meant for -o.
      std::error_code error;
      if (NamesAReport(name) &&
          !std::filesystem::exists(std::filesystem::status(NativePath(name), error))) {
        message += InUserCharset(kForgottenOutputAdvice) + shown;
      }
      Say(message);
      return false;
    }
  }
  return true;
}

// How an input is named in messages.
std::string Shown(const std::string& name) {
  return name == "-" ? kStandardInputName : PrintableName(name);
}

// One input opened for its reading: a file as it is; standard input, a pipe or a device
// after a look at its start (a file's start InputProblem judged), which is read again.
class OpenedInput {
 public:
  explicit OpenedInput(const std::string& name)
      : name_(name),
        standard_input_(name == "-"),
        looked_into_(standard_input_ || IsStream(name)) {}

  // False when it cannot be opened.
  bool Open() {
    if (!standard_input_) file_.open(NativePath(name_), std::ios::binary);
    return static_cast<bool>(source());
  }
  bool looked_into() const { return looked_into_; }

  // What a stream's start shows it to be; kCodes for a file.
  InputKind Look() {
    if (!looked_into_ || !source()) return InputKind::kCodes;
    start_ = TakeStart(source());
    return KindOfStart(start_);
  }

  // Whether the look at the start failed to read.
  bool bad() { return source().bad(); }

  // The whole input, from its first byte.
  std::istream& in() {
    if (!looked_into_) return file_;
    replay_ = std::make_unique<StartThenRest>(*source().rdbuf(), std::move(start_));
    replayed_.rdbuf(replay_.get());
    return replayed_;
  }

 private:
  std::istream& source() { return standard_input_ ? std::cin : file_; }

  std::string name_;
  bool standard_input_;
  bool looked_into_;
  std::ifstream file_;
  std::string start_;
  std::unique_ptr<StartThenRest> replay_;
  std::istream replayed_{nullptr};
};

// Each input's group: the name --gruppe gives it, or its file name without folder and
// ending, shown as the messages show file names.
std::vector<std::pair<std::string, std::string>> GroupNames(const EvaluationOptions& options,
                                                            const std::vector<std::string>& names) {
  std::vector<std::pair<std::string, std::string>> groups;
  for (const std::string& name : names) {
    std::string group;
    for (const auto& [file, given] : options.group_names) {
      if (file == name) group = given;
    }
    if (group.empty() && name == "-") group = kStandardInputName;
    if (group.empty()) {
      const std::size_t folder_end = name.find_last_of("\\/") + 1;  // 0 when none
      const std::size_t dot = name.rfind('.');
      const std::size_t end = dot != std::string::npos && dot > folder_end ? dot : name.size();
      group = name.substr(folder_end, end - folder_end);
    }
    groups.emplace_back(Printable(group), group);
  }
  return groups;
}

// Reads every input into the tally and the report; false, after saying why, when one
// cannot be read to its end.
bool ReadInputs(const std::vector<std::string>& names, Tally& tally, Report& report, bool to_file) {
  for (const std::string& name : names) {
    const std::string shown = Shown(name);
    OpenedInput opened(name);
    const bool open = opened.Open();
    std::string problem = !open && opened.looked_into() ? InputProblem(name) : "";
    const InputKind kind = opened.Look();
    if (ReportKindName(kind) != nullptr) problem = ReportGivenAsInput(kind);
    if (!problem.empty()) {
      Say(shown + ": " + InUserCharset(problem));
      return false;
    }
    const InputName input(shown, name == "-" ? shown : name);
    if (!open || opened.bad() ||
        !EvaluateInput(opened.in(), input, tally, report, std::cerr, RejectionMessage)) {
      Say(shown + InUserCharset(": Lesefehler, die Auswertung ist unvollständig") +
          (to_file ? " und wurde nicht geschrieben" : ""));
      return false;
    }
  }
  return true;
}

// The exit status of an evaluation written whole, with a word on what it lacks.
int StatusOf(const Tally& tally) {
  if (tally.rejected_lines() != 0) {
    Say(std::to_string(tally.rejected_lines()) + " Zeile(n) abgewiesen");
    return kSomeLinesRejected;
  }
  if (tally.codes() == 0 && tally.left_out() != 0) {
    Say(InUserCharset("Warnung: die Untergruppe ist leer, der Filter ließ keinen der ") +
        std::to_string(tally.left_out()) + InUserCharset(" Codes übrig"));
    return kAllCodes;
  }
  if (tally.codes() == 0) {
    Say(InUserCharset("Warnung: die Eingabe enthält keine Teilnehmercodes"));
    return kNoCodes;
  }
  return kAllCodes;
}

// Says where -o's new file stayed because it could not be removed.
void SayLeftBehind(const OutputFile& output_file) {
  if (output_file.left_behind().empty()) return;
  Say(PrintableName(output_file.left_behind()) +
      InUserCharset(": die Zwischendatei konnte nicht entfernt werden (" +
                    FileErrorText(output_file.left_behind_error()) + "); bitte löschen"));
}

// Whether one of the two typings compared could be opened; false, after saying why, when
// not. A file is judged whole here, before either stream is looked into.
bool TypingOpened(const std::string& name, OpenedInput& typing) {
  std::string problem = typing.looked_into() ? "" : InputProblem(name, kReportAdviceInComparison);
  if (problem.empty() && typing.Open()) return true;
  if (problem.empty() && name != "-") problem = InputProblem(name, kReportAdviceInComparison);
  Say(Shown(name) + ": " + (problem.empty() ? "Lesefehler" : InUserCharset(problem)));
  return false;
}

// Whether a typing read from a stream begins as a code file does; false, after saying why,
// when it begins as a report or cannot be read.
bool TypingLooksRight(const std::string& name, OpenedInput& typing) {
  const InputKind kind = typing.Look();
  if (ReportKindName(kind) == nullptr && !typing.bad()) return true;
  Say(Shown(name) + ": " +
      (typing.bad() ? "Lesefehler"
                    : InUserCharset(ReportGivenAsInput(kind, kReportAdviceInComparison))));
  return false;
}

// Why codes are not appended to this existing file, one that is not text or an export of
// the evaluation without a code in it; "" when they are.
std::string NotACodeFile(const std::string& name, const ExistingCodes& existing) {
  std::ifstream file(NativePath(name), std::ios::binary);
  bool read_error = false;
  const InputKind kind = KindOfWholeFile(file, read_error);
  if (!file.is_open() || read_error) return "Lesefehler";
  if (kind == InputKind::kBinary) {
    return std::string(
               "ist keine Textdatei, sondern etwa ein Programm, eine Excel-Tabelle "
               "(.xlsx) oder ein PDF; ") +
           kReportAdviceInEntry;
  }
  if (kind == InputKind::kList && existing.codes == 0) {
    return std::string(
               "ist eine Liste der Auswertung (--list), keine Datei mit "
               "Teilnehmercodes; ") +
           kReportAdviceInEntry;
  }
  return "";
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
      Say("-o: " + output_name + ": " + InUserCharset(problem));
      return kRefused;
    }
  }
  OutputFile output_file;
  if (const int error = to_file ? output_file.Open(output, text_output) : 0; error != 0) {
    Say(output_name + ": kann nicht geschrieben werden: " + InUserCharset(FileErrorText(error)));
    return {kWriteError, 0, 0};
  }
  std::ostream& out = to_file ? output_file.stream() : std::cout;

  Tally tally(options.crosstabs, options.filters, ShowsAllPairs(options));
  if (options.groups) tally.CompareGroups(GroupNames(options, names));
  {
    const ConsoleText console_text(
        text_output ? ConsoleText::kTerminalsAndFiles : ConsoleText::kUnchanged, out);
    const std::unique_ptr<Report> report = MakeReport(options, out, {MadeAt(), UMFRAGE_VERSION});
    if (!ReadInputs(names, tally, *report, to_file)) {
      output_file.Abandon();
      SayLeftBehind(output_file);
      return {kReadError, tally.codes(), tally.rejected_lines()};
    }
    report->Finish(tally);
  }
  out.flush();
  const int output_error = to_file ? output_file.Commit() : 0;
  const bool written = to_file ? output_error == 0 : static_cast<bool>(out);
  if (!written && output_file.named()) {
    Say(output_name +
        InUserCharset(": Sichern auf dem Datenträger fehlgeschlagen (" +
                      FileErrorText(output_error) +
                      "), die Ausgabe steht in der Datei, ist aber nicht sicher gespeichert"));
    return {kWriteError, tally.codes(), tally.rejected_lines()};
  }
  if (!written) {
    Say(output_name + ": Schreiben fehlgeschlagen (" +
        InUserCharset(to_file ? FileErrorText(output_error)
                              : "Datenträger voll oder Ausgabe geschlossen") +
        "), " +
        InUserCharset(to_file ? "die Ausgabe wurde nicht geschrieben"
                              : "die Ausgabe ist unvollständig"));
    SayLeftBehind(output_file);
    return {kWriteError, tally.codes(), tally.rejected_lines()};
  }
  return {StatusOf(tally), tally.codes(), tally.rejected_lines()};
}

int EnterInto(const std::string& name) {
  const std::string shown = PrintableName(name);
  ExistingCodes existing;
  std::error_code error;
  if (const std::string unfit = EntryFileProblem(name); !unfit.empty()) {
    Say(shown + ": " + InUserCharset(unfit));
    return kUnfitFile;
  }
  if (std::filesystem::exists(std::filesystem::symlink_status(NativePath(name), error))) {
    const std::string problem = InputProblem(name, kReportAdviceInEntry);
    std::ifstream file(NativePath(name), std::ios::binary);
    if (!problem.empty() || !InspectCodeFile(file, existing)) {
      Say(shown + ": " + (problem.empty() ? "Lesefehler" : InUserCharset(problem)));
      return problem.empty() ? kReadError : kUnfitFile;
    }
    if (existing.utf16) {
      Say(shown +
          ": ist als UTF-16 (\"Unicode\") gespeichert; zum Erfassen bitte im Editor "
          "als UTF-8 speichern");
      return kUnfitFile;
    }
    if (const std::string unfit = NotACodeFile(name, existing); !unfit.empty()) {
      Say(shown + ": " + InUserCharset(unfit));
      return unfit == "Lesefehler" ? kReadError : kUnfitFile;
    }
  }
  // Nothing is created for a dialogue that cannot be held.
  if (const std::string unfit = DialogueStreamsProblem(); !unfit.empty()) {
    Say(InUserCharset(unfit + ", es wurde nichts erfasst"));
    return kUnfitFile;
  }
  AppendFile file;
  EntryTarget opened = EntryTarget::kRegular;
  if (const int failure = file.Open(name, opened); failure != 0) {
    Say(shown + ": kann nicht geschrieben werden: " + InUserCharset(FileErrorText(failure)));
    return kWriteError;
  }
  if (const std::string unfit = EntryTargetProblem(opened); !unfit.empty()) {
    Say(shown + ": kann nicht geschrieben werden: " + InUserCharset(unfit));
    return kWriteError;
  }
  EndInputOnInterrupt();
  // A file's own line ends go on; an empty or new one gets the platform's.
  const char* const line_end =
      existing.has_lines ? (existing.crlf ? "\r\n" : "\n") : NewFileLineEnd();
  const EntryOutcome outcome =
      EnterCodes(std::cin, std::cout, file, shown, existing, line_end, FileErrorText);
  if (!outcome.failure.empty()) {
    Say(shown + ": " + InUserCharset(outcome.failure));
    return kWriteError;
  }
  if (!outcome.read_failure.empty() && !InputEndedByInterrupt()) {
    Say(std::string(kStandardInputName) + ": " + InUserCharset(outcome.read_failure));
    return kReadError;
  }
  // The codes stand in the file; a dialogue nobody could see is still no success.
  std::cout.flush();
  if (!std::cout) {
    Say("Standardausgabe: Schreiben fehlgeschlagen");
    return kWriteError;
  }
  return kDone;
}

int CompareFiles(const std::vector<std::string>& names) {
  OpenedInput first(names[0]);
  OpenedInput second(names[1]);
  if (!TypingOpened(names[0], first) || !TypingOpened(names[1], second) ||
      !TypingLooksRight(names[0], first) || !TypingLooksRight(names[1], second)) {
    return kUnfitFile;
  }
  const ComparisonOutcome outcome =
      CompareTypingFiles(Shown(names[0]), first.in(), Shown(names[1]), second.in(), std::cout);
  switch (outcome.kind) {
    case ComparisonOutcome::kSame:
    case ComparisonOutcome::kDifferent:
      break;
    case ComparisonOutcome::kOutOfMemory:
      Say(InUserCharset(kComparisonNoMemory));
      return kNoMemory;
    case ComparisonOutcome::kPipeTooLong:
    case ComparisonOutcome::kTooManyLines:
    case ComparisonOutcome::kTooManyTexts:
      Say(Shown(names[outcome.side]) + ": " + InUserCharset(BoundPassedText(outcome.kind)));
      return kUnfitFile;
    case ComparisonOutcome::kUnreadable:
      Say(Shown(names[outcome.side]) + ": Lesefehler");
      return kReadError;
  }
  const bool same = outcome.kind == ComparisonOutcome::kSame;
  std::cout.flush();
  if (!std::cout) {
    Say("Standardausgabe: Schreiben fehlgeschlagen");
    return kWriteError;
  }
  return same ? kTypingsAgree : kTypingsDiffer;
}
