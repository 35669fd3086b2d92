// umfrage-auswertung's messages on standard error: "umfrage-auswertung: WHAT", a line each.
#ifndef UMFRAGE_EVALUATION_COMMANDS_MESSAGE_H_
#define UMFRAGE_EVALUATION_COMMANDS_MESSAGE_H_

#include <string>
#include <string_view>

extern const char kProgram[];

// A message's own words, written in UTF-8, in the user's character set; file names beside
// them are shown by Printable, in that character set already, and are not turned again.
std::string Own(std::string_view utf8);

// Writes the program's name, ": ", `text` and a line end on standard error, in one write:
// the stream is unbuffered, and each piece would be a call of its own.
void Say(std::string_view text);

#endif  // UMFRAGE_EVALUATION_COMMANDS_MESSAGE_H_
