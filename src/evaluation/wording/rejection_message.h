// How a line of a code file that is no code is said.
#ifndef UMFRAGE_EVALUATION_WORDING_REJECTION_MESSAGE_H_
#define UMFRAGE_EVALUATION_WORDING_REJECTION_MESSAGE_H_

#include <string>
#include <string_view>

#include "evaluation/reading/code_line.h"

// What the line holds and why it is no code, with the hint where one applies, in UTF-8:
// the line as messages show it, turned back from the user's character set.
// "\"147238408\" ist kein Teilnehmercode (Tippfehler? vielleicht 147238409)"
std::string RejectionMessage(LineResult result, std::string_view line);

#endif  // UMFRAGE_EVALUATION_WORDING_REJECTION_MESSAGE_H_
