// Outside text (file names, the lines of a file) as it may go to a terminal.
#ifndef UMFRAGE_EVALUATION_READING_PRINTABLE_H_
#define UMFRAGE_EVALUATION_READING_PRINTABLE_H_

#include <cstddef>
#include <string>
#include <string_view>

// Control bytes, the byte 0x7F and bytes from 0x80 up escaped as \xNN, so that no escape
// sequence reaches the terminal; cut after `at_most` bytes with "...". A backslash stays
// as it is, as Windows paths are full of them.
std::string Printable(std::string_view text, std::size_t at_most = std::string_view::npos);

#endif  // UMFRAGE_EVALUATION_READING_PRINTABLE_H_
