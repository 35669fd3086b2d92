#include "evaluation/commands/desktop_window.h"

bool HasOwnConsoleWindow() { return false; }

std::string ProgramFolder() { return ""; }

bool OpenInDefaultProgram(const std::string& /*path*/) { return false; }
