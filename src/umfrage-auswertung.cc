// umfrage-auswertung: turns the participant codes collected in a survey back into answers,
// and helps to collect them: codes entered with checks, two typings compared.
#include <cstdio>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "core/console_input.h"
#include "core/ending_signals.h"
#include "core/file_name.h"
#include "core/output_charset.h"
#include "core/standard_descriptors.h"
#include "evaluation/commands/commands.h"
#include "evaluation/commands/desktop.h"
#include "evaluation/commands/desktop_window.h"
#include "evaluation/commands/exit_status.h"
#include "evaluation/commands/message_lines.h"
#include "evaluation/commands/options.h"
#include "evaluation/output/standard_streams.h"

namespace {

// Written as it stands, since nothing may be allocated any more once memory has run out.
constexpr char kOutOfMemory[] = "umfrage-auswertung: zu wenig Arbeitsspeicher\n";

// The help (written in UTF-8, shown in the user's character set) or the version on
// standard output, which fails as any output does when it cannot be written.
int Show(const char* text_before, const char* text) {
  std::cout << text_before << InCharset(text, UserCharset());
  std::cout.flush();
  if (!std::cout) {
    std::cerr << kProgram << ": Standardausgabe: Schreiben fehlgeschlagen\n";
    return kUsageError;
  }
  return kAllCodes;
}

int Run(int argc, char** argv) {
  // The arguments as names are kept (on Windows from the wide command line), with the
  // program's own name first as argv has it.
  std::vector<std::string> arguments = ProgramArguments(argc, argv);
  std::vector<char*> words{argc > 0 ? argv[0] : nullptr};
  for (std::string& argument : arguments) words.push_back(argument.data());
  words.push_back(nullptr);
  const CommandLine command = ParseCommandLine(static_cast<int>(words.size() - 1), words.data());
  SetUpStandardStreams(command.action != CommandLine::Action::kEvaluate ||
                       IsTextFormat(command.options.format));
  const MessageLines message_lines(std::cerr, ErrorsGoToTerminal());  // within 80 columns
  switch (command.action) {
    case CommandLine::Action::kHelp:
      return Show("", kUsage);
    case CommandLine::Action::kVersion:
      return Show(kProgram, " " UMFRAGE_VERSION "\n");
    case CommandLine::Action::kUsageError:
      std::cerr << kProgram << ": " << command.error << '\n' << kUsageHint;
      return kUsageError;
    case CommandLine::Action::kEnter:
      return EnterInto(command.entry_file);
    case CommandLine::Action::kCompare:
      return CompareFiles(command.files);
    case CommandLine::Action::kEvaluate:
      break;
  }
  // Double-clicked or given dropped files, its window would close before it could be read.
  if (!command.options_given && HasOwnConsoleWindow()) {
    return RunFromDesktop(command.files, std::cin, std::cout);
  }
  return Evaluate(command.options, command.files, command.output).status;
}

}  // namespace

int main(int argc, char** argv) {
  OpenClosedStandardDescriptors();  // before any file of ours could take descriptor 0, 1 or 2
  std::ios::sync_with_stdio(false);
  const TypedInUtf8 typed_in_utf8(std::cin);
  // A write past a file-size limit, to any stream, fails as a full disk does and is said,
  // instead of SIGXFSZ ending the run without a word. Never undone: the streams' last
  // flush at the exit retries what failed.
  static const FileSizeLimitFailsWrites* const limited = new FileSizeLimitFailsWrites();
  static_cast<void>(limited);
  // The unwinding closes and removes what the run had open, -o's new file among it.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs(kOutOfMemory, stderr);
    return kUsageError;
  }
}
