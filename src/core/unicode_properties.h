// The few properties of Unicode characters that decide how a text shows on a terminal:
// whether a character is invisible formatting, and how many columns it takes.
#ifndef UMFRAGE_CORE_UNICODE_PROPERTIES_H_
#define UMFRAGE_CORE_UNICODE_PROPERTIES_H_

#include <cstddef>

// A format character (category Cf: U+00AD, U+200B, the direction marks, U+FEFF ...) or a
// line or paragraph separator (Zl, Zp: U+2028, U+2029), as of Unicode 14: characters that
// show nothing of themselves, or break a line, and so are escaped wherever outside text
// is shown.
bool IsInvisibleFormatting(char32_t code_point);

// The columns a terminal gives the character: 2 for East Asian wide and fullwidth ones
// (CJK, Hangul, Kana, most emoji), 0 for the combining marks of the common blocks, 1 for
// the rest. The tables hold whole blocks: a wide block's few narrow or unassigned
// characters count 2, a mark outside the blocks counts 1, so that a line measured so is
// never wider on the terminal than measured.
std::size_t ColumnsOf(char32_t code_point);

#endif  // UMFRAGE_CORE_UNICODE_PROPERTIES_H_
