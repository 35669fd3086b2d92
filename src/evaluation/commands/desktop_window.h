// What the program needs of the Windows desktop when it is started from there: whether its
// console window is its own, where it lies, and the browser for its report. On POSIX it is
// always started from a shell, and none of it applies.
#ifndef UMFRAGE_EVALUATION_COMMANDS_DESKTOP_WINDOW_H_
#define UMFRAGE_EVALUATION_COMMANDS_DESKTOP_WINDOW_H_

#include <string>

// True when the console window is this process's alone: it was double-clicked, or files
// were dropped on it, and the window closes when it ends. False under a command prompt.
bool HasOwnConsoleWindow();

// The folder the program file lies in, with a trailing separator.
std::string ProgramFolder();

// Switches the window to code page 1252, the program's texts' own, unless it shows UTF-8;
// the window is the program's alone and goes with it.
void ShowWindowInWindows1252();

// Opens the file with the program the desktop opens it with; false when that failed.
bool OpenInDefaultProgram(const std::string& path);

#endif  // UMFRAGE_EVALUATION_COMMANDS_DESKTOP_WINDOW_H_
