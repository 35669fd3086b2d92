// The character set an output for people is read in, and the evaluator's own texts, written
// once in UTF-8, turned into it: "Prüfen" stays "Prüfen" in UTF-8, is the byte FC in code
// page 1252 and ISO 8859-1, and "Pruefen" where only ASCII is shown.
#ifndef UMFRAGE_CORE_OUTPUT_CHARSET_H_
#define UMFRAGE_CORE_OUTPUT_CHARSET_H_

#include <cstddef>
#include <string>
#include <string_view>

enum class Charset {
  kUtf8,
  kLatin1,       // ISO 8859-1 (and -15): a POSIX locale of the 1990s
  kWindows1252,  // a German Windows' ANSI code page, and its console while the program runs
  kAscii,        // the C locale; also the CSV, which spreadsheets read in any code page
};

// `utf8` in `charset`. Letters it lacks are transliterated (ä ae, ö oe, ü ue, ß ss, Ä Ae,
// Ö Oe, Ü Ue, é e, × x, − -, „ " ...); a character with no transliteration, and a byte
// that is no UTF-8, become the \xNN escapes of their bytes, so that nothing is lost.
std::string InCharset(std::string_view utf8, Charset charset);

// The same without transliteration, for a name: whatever `charset` lacks becomes the \xNN
// escapes of its bytes, so that "Yılmaz.txt" never shows as a look-alike of "Yilmaz.txt"
// ("Y\xC4\xB1lmaz.txt" in code page 1252, "Müller.txt" as it is).
std::string InCharsetExactly(std::string_view utf8, Charset charset);

// Outside text whose bytes are valid in `charset` (a file name shown as Printable shows it)
// as UTF-8: ISO 8859-1 and code page 1252 converted, UTF-8 and ASCII as they are.
std::string Utf8Of(std::string_view text, Charset charset);

// The code point of the UTF-8 sequence at text[at] (at < text.size()) and its length in
// bytes; length 0 where the bytes there are no well-formed sequence (overlong, a
// surrogate, beyond U+10FFFF, cut short).
struct Utf8Sequence {
  char32_t code_point;
  std::size_t length;
};
Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at);

// Its inverse: `code_point` (at most U+10FFFF) appended to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t code_point);

// The \xNN escapes of `bytes` (capital hex digits) appended to `out`: how a byte that is
// not shown as it is stands in a text.
void AppendEscaped(std::string& out, std::string_view bytes);

// Whether code page 1252 has a character for the byte (five of 80 to 9F it has not).
bool Windows1252Defines(unsigned char byte);

// The character set of the user's terminal, looked up once: on POSIX the locale's
// (nl_langinfo(CODESET) after setlocale(LC_CTYPE, ""), the process's own locale left as it
// was), on Windows the console's output code page, or the ANSI code page without a console.
Charset UserCharset();

// `utf8` in the user's character set, as InCharset turns it: the words of a message or a
// dialogue; the file names and lines beside them are shown by Printable, in that character
// set already, and are not turned again.
std::string InUserCharset(std::string_view utf8);

// The same, looked up now: for tests that change the environment.
Charset CharsetOfEnvironment();

#endif  // UMFRAGE_CORE_OUTPUT_CHARSET_H_
