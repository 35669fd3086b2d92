// umfrage-auswertung's messages on standard error: "umfrage-auswertung: WHAT", a line each.
#ifndef UMFRAGE_EVALUATION_COMMANDS_MESSAGE_H_
#define UMFRAGE_EVALUATION_COMMANDS_MESSAGE_H_

#include <string_view>

extern const char kProgram[];

// Writes the program's name, ": ", `text` and a line end on standard error, in one write:
// the stream is unbuffered, and each piece would be a call of its own.
void Say(std::string_view text);

#endif  // UMFRAGE_EVALUATION_COMMANDS_MESSAGE_H_
