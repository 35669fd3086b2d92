// POSIX terminals have no "cls": a VT sequence on standard output clears instead.
#include <chrono>
#include <iostream>
#include <thread>

#include "questionnaire/console.h"

namespace {
// Cursor home, erase the screen, erase the scroll-back (as Windows' cls does).
const char kClearScreenSequence[] = "\x1b[H\x1b[2J\x1b[3J";
}  // namespace

RealConsole::RealConsole() : text_(ConsoleText::kTerminalsOnly) {}
RealConsole::~RealConsole() = default;

void RealConsole::Clear(const char* /*command*/) {
  std::cout << kClearScreenSequence << std::flush;
}

// libstdc++'s sleep_for resumes nanosleep after a signal, so the pause is never cut short.
void RealConsole::Pause(unsigned milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
