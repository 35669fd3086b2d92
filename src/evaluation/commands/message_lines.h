// Messages on a terminal broken into lines of at most 80 columns, so that the terminal
// never breaks one inside a number or a name.
#ifndef UMFRAGE_EVALUATION_COMMANDS_MESSAGE_LINES_H_
#define UMFRAGE_EVALUATION_COMMANDS_MESSAGE_LINES_H_

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "core/output_charset.h"

inline constexpr std::size_t kMessageColumns = 80;

// One line of a message (without its line end) broken at blanks outside double quotes
// (a shown line of a code file stays whole) into lines of at most kMessageColumns, each
// after the first indented by two blanks; a word longer than that, such as a long file
// name, stays whole and makes its line longer. Columns are a terminal's in `charset`: in
// UTF-8 an East Asian wide character takes two, a combining mark none (ColumnsOf).
std::string BrokenIntoLines(std::string_view line, Charset charset);

// While it lives, each line written to `errors` is broken so, when they go to a terminal
// (for standard error, as ErrorsGoToTerminal() says); else the stream is left as it is. At
// its end a line not ended is written as it is, and the stream gets its own buffer back
// with the state it had, bad when that rest could not be written.
class MessageLines {
 public:
  MessageLines(std::ostream& errors, bool on_terminal);
  ~MessageLines();
  MessageLines(const MessageLines&) = delete;
  MessageLines& operator=(const MessageLines&) = delete;

 private:
  std::ostream& errors_;
  std::unique_ptr<std::streambuf> breaker_;
  std::streambuf* original_ = nullptr;
};

// Whether standard error is a terminal or a console window.
bool ErrorsGoToTerminal();

#endif  // UMFRAGE_EVALUATION_COMMANDS_MESSAGE_LINES_H_
