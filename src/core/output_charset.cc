#include "core/output_charset.h"

#include <cstdint>

namespace {

// The characters of the evaluator's texts beyond ASCII, each with its byte in code page
// 1252 (0 where it has none) and its ASCII transliteration. ISO 8859-1 has the bytes from
// A0 up only.
struct Letter {
  char32_t code_point;
  unsigned char windows1252;
  const char* ascii;
};
constexpr Letter kLetters[] = {
    {U'ä', 0xE4, "ae"},  {U'ö', 0xF6, "oe"},  {U'ü', 0xFC, "ue"},  {U'ß', 0xDF, "ss"},
    {U'Ä', 0xC4, "Ae"},  {U'Ö', 0xD6, "Oe"},  {U'Ü', 0xDC, "Ue"},  {U'é', 0xE9, "e"},
    {U'×', 0xD7, "x"},   {U'²', 0xB2, "2"},   {U'\u00A0', 0xA0, " "},
    {U'§', 0xA7, "S."},  {U'°', 0xB0, " Grad"}, {U'±', 0xB1, "+/-"},
    {U'−', 0, "-"},      {U'–', 0x96, "-"},   {U'—', 0x97, "-"},   {U'…', 0x85, "..."},
    {U'„', 0x84, "\""},  {U'“', 0x93, "\""},  {U'”', 0x94, "\""},  {U'‚', 0x82, "'"},
    {U'‘', 0x91, "'"},   {U'’', 0x92, "'"},   {U'€', 0x80, "EUR"}, {U'χ', 0, "Chi"},
};

void AppendEscaped(std::string& out, std::string_view bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  }
}

const Letter* Find(char32_t code_point) {
  for (const Letter& letter : kLetters) {
    if (letter.code_point == code_point) return &letter;
  }
  return nullptr;
}

// Code page 1252's bytes 80 to 9F, by their code points; 0 where the byte is undefined.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of code page 1252 between 80 and 9F for a code point, 0 where it has none.
unsigned char Windows1252HighByte(char32_t code_point) {
  for (std::size_t i = 0; i < sizeof kWindows1252High / sizeof kWindows1252High[0]; ++i) {
    if (kWindows1252High[i] != 0 && kWindows1252High[i] == code_point) {
      return static_cast<unsigned char>(0x80 + i);
    }
  }
  return 0;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace

Utf8Sequence Utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return {0, 0};
  char32_t code_point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    code_point = (code_point << 6) | (byte(i) & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
  if (code_point < kSmallest[length] || surrogate || code_point > 0x10FFFF) return {0, 0};
  return {code_point, length};
}

bool Windows1252Defines(unsigned char byte) {
  return byte < 0x80 || byte >= 0xA0 || kWindows1252High[byte - 0x80] != 0;
}

std::string InCharset(std::string_view utf8, Charset charset) {
  if (charset == Charset::kUtf8) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    const Utf8Sequence decoded = Utf8SequenceAt(utf8, at);
    if (decoded.length == 0) {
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
    const Letter* letter = Find(code_point);
    if (charset == Charset::kLatin1 && code_point <= 0xFF && code_point >= 0xA0) {
      out += static_cast<char>(code_point);
    } else if (charset == Charset::kWindows1252 && letter != nullptr && letter->windows1252 != 0) {
      out += static_cast<char>(letter->windows1252);
    } else if (charset == Charset::kWindows1252 && code_point >= 0xA0 && code_point <= 0xFF) {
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

std::string Utf8Of(std::string_view text, Charset charset) {
  if (charset == Charset::kUtf8 || charset == Charset::kAscii) return std::string(text);
  std::string utf8;
  utf8.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool high = charset == Charset::kWindows1252 && byte >= 0x80 && byte < 0xA0 &&
                      kWindows1252High[byte - 0x80] != 0;
    AppendUtf8(utf8, high ? kWindows1252High[byte - 0x80] : byte);
  }
  return utf8;
}

Charset UserCharset() {
  static const Charset charset = CharsetOfEnvironment();
  return charset;
}
