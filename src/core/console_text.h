// Shows the texts' one ISO 8859-1 letter ("ae" as the byte 0xE4) as "ä" on the user's
// terminal for as long as it lives: a Windows console is switched to code page 1252, and
// POSIX output under a UTF-8 locale is converted to UTF-8.
#ifndef UMFRAGE_CORE_CONSOLE_TEXT_H_
#define UMFRAGE_CORE_CONSOLE_TEXT_H_

#include <iostream>
#include <memory>
#include <ostream>
#include <streambuf>

class ConsoleText {
 public:
  enum Scope {
    kUnchanged,          // standard output takes the bytes as they are
    kTerminalsOnly,      // pipes and files get the bytes as they are
    kTerminalsAndFiles,  // a file gets what the user's terminal would show
  };
  // Acts on `out`, which is standard output unless it is a file the output goes to.
  explicit ConsoleText(Scope scope, std::ostream& out = std::cout);
  ~ConsoleText();
  ConsoleText(const ConsoleText&) = delete;
  ConsoleText& operator=(const ConsoleText&) = delete;

 private:
  std::ostream& out_;
  std::unique_ptr<std::streambuf> converter_;
  std::streambuf* original_ = nullptr;
};

#endif  // UMFRAGE_CORE_CONSOLE_TEXT_H_
