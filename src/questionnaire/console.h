// The console operations the run needs beyond its two streams.
#ifndef UMFRAGE_QUESTIONNAIRE_CONSOLE_H_
#define UMFRAGE_QUESTIONNAIRE_CONSOLE_H_

#include "core/console_text.h"

class Console {
 public:
  virtual ~Console() = default;
  // Clears the window so that the next screen starts at its top; `command` is the
  // command processor's clear-screen command ("cls" or "CLS").
  virtual void Clear(const char* command) = 0;
  // Blocks for the whole time, whatever arrives meanwhile.
  virtual void Pause(unsigned milliseconds) = 0;
};

// The process's own console, which while it lives shows "ä" as "ä" on a terminal.
class RealConsole : public Console {
 public:
  RealConsole();
  ~RealConsole() override;
  RealConsole(const RealConsole&) = delete;
  RealConsole& operator=(const RealConsole&) = delete;

  void Clear(const char* command) override;
  void Pause(unsigned milliseconds) override;

 private:
  ConsoleText text_;
};

#endif  // UMFRAGE_QUESTIONNAIRE_CONSOLE_H_
