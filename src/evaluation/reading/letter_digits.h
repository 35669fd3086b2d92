// Letters typed for the digits they look like, the slip of a hand copying a code.
#ifndef UMFRAGE_EVALUATION_READING_LETTER_DIGITS_H_
#define UMFRAGE_EVALUATION_READING_LETTER_DIGITS_H_

#include <optional>
#include <string>
#include <string_view>

// The line with O and o read as 0, l and I as 1, when it holds one of them and is a number
// once they are read so ("1O4569999" gives "104569999"); nullopt otherwise ("Otto", "abc").
// What it gives is for a hint only: the line as typed stays rejected.
std::optional<std::string> DigitsForLetters(std::string_view line);

#endif  // UMFRAGE_EVALUATION_READING_LETTER_DIGITS_H_
