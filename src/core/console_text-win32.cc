#include <windows.h>

#include "core/console_text.h"
#include "core/ending_signals.h"

namespace {

// Its printable bytes agree with ISO 8859-1, the encoding of the texts.
constexpr UINT kTextCodePage = 1252;

// The code page to put back, 0 when none was changed.
UINT previous_code_page = 0;

void RestoreCodePage() {
  if (previous_code_page != 0) SetConsoleOutputCP(previous_code_page);
}

}  // namespace

// Files and pipes take the bytes as they are: Windows' own code page for German is 1252.
ConsoleText::ConsoleText(Scope scope, std::ostream& out) : out_(out) {
  if (scope == kUnchanged || &out_ != &std::cout) return;
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return;  // not a console
  const UINT previous = GetConsoleOutputCP();
  if (previous == kTextCodePage || !SetConsoleOutputCP(kTextCodePage)) return;
  previous_code_page = previous;
  // Ctrl+C or a closed window ends the process without destructors.
  RestoreCodePageOnEnd(previous);
}

ConsoleText::~ConsoleText() {
  RestoreCodePage();
  if (previous_code_page != 0) {
    RestoreCodePageOnEnd(0);
    RestoreEndingSignals();
  }
  previous_code_page = 0;
}
