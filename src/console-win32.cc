#include <windows.h>

#include <cstdlib>

#include "console.h"

namespace {
// Its printable bytes agree with ISO 8859-1, the encoding of the texts.
constexpr UINT kTextCodePage = 1252;
}  // namespace

RealConsole::RealConsole() {
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return;  // not a console
  const UINT previous = GetConsoleOutputCP();
  if (previous != kTextCodePage && SetConsoleOutputCP(kTextCodePage))
    previous_code_page_ = previous;
}

RealConsole::~RealConsole() {
  if (previous_code_page_ != 0) SetConsoleOutputCP(previous_code_page_);
}

void RealConsole::Clear(const char* command) { std::system(command); }

void RealConsole::Pause(unsigned milliseconds) { ::Sleep(milliseconds); }
