/*
 * Turns UTF-8 text into the bytes of an output charset and back. Converted walks the text a
 * sequence at a time: Utf8SequenceAt decodes and checks it, then the character goes out as its own
 * byte, as an ASCII transliteration or as \x escapes, in that order of preference. InCharset and
 * InCharsetExactly differ only in whether the transliteration is allowed. Utf8Of goes the other
 * way, through the same code page 1252 table.
 */
#include "core/output_charset.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// The first code point that UTF-8 writes in four bytes.
constexpr char32_t kFirstBeyondBasicPlane = 0x10000;

// The characters of the evaluator's texts beyond ASCII, each with its ASCII
// transliteration.
struct Letter {
  char32_t code_point;
  const char* ascii;
};
constexpr Letter kLetters[] = {
    {U'ä', "ae"},    {U'ö', "oe"},  {U'ü', "ue"}, {U'ß', "ss"}, {U'Ä', "Ae"},     {U'Ö', "Oe"},
    {U'Ü', "Ue"},    {U'é', "e"},   {U'×', "x"},  {U'²', "2"},  {U'\u00A0', " "}, {U'§', "S."},
    {U'°', " Grad"}, {U'±', "+/-"}, {U'−', "-"},  {U'–', "-"},  {U'—', "-"},      {U'…', "..."},
    {U'„', "\""},    {U'“', "\""},  {U'”', "\""}, {U'‚', "'"},  {U'‘', "'"},      {U'’', "'"},
    {U'€', "EUR"},   {U'χ', "Chi"},
};

const Letter* Find(char32_t code_point) {
  for (const Letter& letter : kLetters) {
    if (letter.code_point == code_point) return &letter;
  }
  return nullptr;
}

// Code page 1252's bytes 80 to 9F, by their code points; 0 where the byte is undefined.
constexpr char16_t kWindows1252High[] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
static_assert(std::size(kWindows1252High) == 0xA0 - 0x80, "one entry per byte from 80 to 9F");

// The byte of code page 1252 between 80 and 9F for a code point from 80 up (which the
// table's 0s never match), 0 where it has none.
unsigned char Windows1252HighByte(char32_t code_point) {
  // The entries are widened for the comparison, so a code point beyond FFFF matches none. The
  // position gives the byte: 2013 stands at index 22, hence 96.
  const char16_t* const found =
      std::find(std::begin(kWindows1252High), std::end(kWindows1252High), code_point);
  if (found == std::end(kWindows1252High)) return 0;
  return static_cast<unsigned char>(0x80 + (found - kWindows1252High));
}

}  // namespace

// Cuts the code point into groups of six bits, the lead byte taking what is left above them: E9
// becomes C3 A9. The value is taken as it is, without the checks of Utf8SequenceAt.
void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < kFirstBeyondBasicPlane) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

// `at` must lie inside `text`, since the lead byte is read before any length check. A length of 0
// reports bytes that are no valid UTF-8.
Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  // A lead from 80 to BF is a continuation byte and gets 0; one above F4 could only encode values
  // beyond 10FFFF.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return {0, 0};
  // Keeps the lead's payload bits: 7F >> 2 is 1F for two bytes, 7F >> 4 is 07 for four.
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    code_point = (code_point << 6) | (byte(i) & 0x3F);
  }
  // Indexed by length, to refuse overlong forms: C0 80 decodes to 0, below the 80 that two bytes
  // must reach.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (code_point < kSmallest[length] || surrogate || code_point > 0x10FFFF) return {0, 0};
  return {code_point, length};
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char c : bytes) {
    // Unsigned before the shift, as a negative char would index before kHex.
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
}

bool Windows1252Defines(unsigned char byte) {
  // The range checks come first, so that the table is indexed for 80 to 9F only.
  return byte < 0x80 || byte >= 0xA0 || kWindows1252High[byte - 0x80] != 0;
}

namespace {

std::string Converted(std::string_view utf8, Charset charset, bool transliterate) {
  // Copied unchecked, so malformed bytes are not escaped here as they are for the other charsets.
  if (charset == Charset::kUtf8) return std::string(utf8);
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Sequence decoded = Utf8SequenceAt(utf8, at);
    if (decoded.length == 0) {
      // Escapes a single byte and decodes again from the next, so that a broken sequence does not
      // swallow what follows: C3 41 gives \xC3 and then A.
      AppendEscaped(out, utf8.substr(at, 1));
      ++at;
      continue;
    }
    const std::string_view sequence = utf8.substr(at, decoded.length);
    at += decoded.length;
    const char32_t code_point = decoded.code_point;
    if (code_point < 0x80) {
      out += static_cast<char>(code_point);
      continue;
    }
    // Used only where the charset has no byte for the character: in Latin-1 ä stays the byte E4,
    // while € becomes EUR, or \xE2\x82\xAC without transliteration.
    const Letter* letter = transliterate ? Find(code_point) : nullptr;
    // ISO 8859-1 and code page 1252 alike have the characters from A0 to FF as their bytes.
    if (charset != Charset::kAscii && code_point >= 0xA0 && code_point <= 0xFF) {
      out += static_cast<char>(code_point);
    } else if (charset == Charset::kWindows1252 && Windows1252HighByte(code_point) != 0) {
      out += static_cast<char>(Windows1252HighByte(code_point));
    } else if (letter != nullptr) {
      out += letter->ascii;
    } else {
      AppendEscaped(out, sequence);
    }
  }
  return out;
}

}  // namespace

std::string InCharset(std::string_view utf8, Charset charset) {
  return Converted(utf8, charset, true);
}

std::string InCharsetExactly(std::string_view utf8, Charset charset) {
  return Converted(utf8, charset, false);
}

std::string Utf8Of(std::string_view text, Charset charset) {
  // ASCII text is returned as it is too, even with bytes from 80 up.
  if (charset == Charset::kUtf8 || charset == Charset::kAscii) return std::string(text);
  std::string utf8;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool high = charset == Charset::kWindows1252 && byte >= 0x80 && byte < 0xA0 &&
                      kWindows1252High[byte - 0x80] != 0;
    // Other bytes are their own code points, as in ISO 8859-1: E4 is ä in both charsets, but 80 is
    // € (20AC) in code page 1252 alone.
    AppendUtf8(utf8, high ? kWindows1252High[byte - 0x80] : byte);
  }
  return utf8;
}

Charset UserCharset() {
  // Asked on the first call only, so a later change of the environment goes unseen.
  static const Charset charset = CharsetOfEnvironment();
  return charset;
}

std::string InUserCharset(std::string_view utf8) { return InCharset(utf8, UserCharset()); }
