// Outside text (file names, the lines of a file) as it may go to a terminal or a document.
#ifndef UMFRAGE_EVALUATION_READING_PRINTABLE_H_
#define UMFRAGE_EVALUATION_READING_PRINTABLE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "core/output_charset.h"

// Control bytes (also 0x7F and, in UTF-8, U+0080 to U+009F), invisible formatting (every
// format character, such as the marks that turn the direction of text round, U+200B and
// U+FEFF, and the line and paragraph separators; the soft hyphen in every character set)
// and bytes that are no character of `charset` escaped as \xNN, so that no escape
// sequence reaches the terminal, no name hides a part of itself, and "Müller.txt" shows as
// written where the character set has "ü"; cut after `at_most` characters with "...",
// where a character is one UTF-8 sequence, in whatever character set, or else one byte, so
// that a cut never splits a sequence. A backslash stays as it is, as Windows paths are full
// of them.
std::string Printable(std::string_view text, Charset charset,
                      std::size_t at_most = std::string_view::npos);

// In the character set of the user's terminal, where messages go.
std::string Printable(std::string_view text, std::size_t at_most = std::string_view::npos);

// A file name (or another word of the command line or typed in a window) as Printable
// shows it: a name kept in UTF-8 on Windows is shown in `charset` letter by letter, and a
// letter `charset` lacks is escaped, never shown as a look-alike ("Y\xC4\xB1lmaz.txt" on a
// console in code page 1252); on POSIX a name is bytes of the user's locale, as a line is.
std::string PrintableName(std::string_view name, Charset charset,
                          std::size_t at_most = std::string_view::npos);
std::string PrintableName(std::string_view name, std::size_t at_most = std::string_view::npos);

#endif  // UMFRAGE_EVALUATION_READING_PRINTABLE_H_
