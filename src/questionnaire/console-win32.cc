/*
 * Clears the console through the command processor and pauses by blocking the calling thread.
 */
#include <windows.h>

#include <cstdlib>

#include "questionnaire/console.h"

RealConsole::RealConsole() : text_(ConsoleText::kTerminalsOnly) {}
RealConsole::~RealConsole() = default;

void RealConsole::Clear(const char* command) { std::system(command); }

// The largest 32-bit value, INFINITE, would never return.
void RealConsole::Pause(unsigned milliseconds) { ::Sleep(milliseconds); }
