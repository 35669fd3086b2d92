#include <windows.h>

#include "core/output_charset.h"

namespace {

constexpr UINT kUtf8CodePage = 65001;
constexpr UINT kLatin1CodePage = 28591;
constexpr UINT kWindows1252CodePage = 1252;

}  // namespace

// A console is set to code page 1252 while the program writes its text (ConsoleText), unless
// it is a UTF-8 one; a file or pipe gets what Windows' own programs write, the ANSI code
// page.
Charset CharsetOfEnvironment() {
  DWORD mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0) {
    return GetConsoleOutputCP() == kUtf8CodePage ? Charset::kUtf8 : Charset::kWindows1252;
  }
  switch (GetACP()) {
    case kUtf8CodePage:
      return Charset::kUtf8;
    case kLatin1CodePage:
      return Charset::kLatin1;
    case kWindows1252CodePage:
      return Charset::kWindows1252;
    default:
      return Charset::kAscii;
  }
}
