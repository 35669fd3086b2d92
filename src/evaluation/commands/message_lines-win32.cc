/*
 * Tells a console by whether its mode can be read; a file or pipe has none.
 */
#include <windows.h>

#include "evaluation/commands/message_lines.h"

bool ErrorsGoToTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}
