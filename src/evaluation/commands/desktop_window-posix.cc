/*
 * Gives fixed answers without asking the system: false, an empty folder, nothing done.
 */
#include "evaluation/commands/desktop_window.h"

bool HasOwnConsoleWindow() { return false; }

std::string ProgramFolder() { return ""; }

void ShowWindowInWindows1252() {}

bool OpenInDefaultProgram(const std::string& /*path*/) { return false; }
