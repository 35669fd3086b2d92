// Windows holds file names, the command line and what is typed into a console as UTF-16;
// the programs keep every text in UTF-8. These turn one into the other without loss.
#ifndef UMFRAGE_CORE_WIDE_TEXT_H_
#define UMFRAGE_CORE_WIDE_TEXT_H_

#include <string>
#include <string_view>

// `utf16` in UTF-8. A surrogate without its partner, which a Windows file name may hold,
// becomes the three bytes its number would take (as WTF-8 writes it): no UTF-8, so it is
// shown escaped, and it goes back to the same name.
std::string Utf8OfUtf16(std::u16string_view utf16);

// `utf8` in UTF-16; false, with `utf16` empty, where a byte is no UTF-8 (a lone surrogate
// written as above is taken back, a pair written so is not: it has a four-byte form).
bool Utf16OfUtf8(std::string_view utf8, std::u16string& utf16);

#endif  // UMFRAGE_CORE_WIDE_TEXT_H_
