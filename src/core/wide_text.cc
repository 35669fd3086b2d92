/*
 * Converts between UTF-16 and UTF-8, carrying lone surrogates through as three bytes each.
 * Utf8OfUtf16 joins proper pairs first, so only unpaired units take that form. Utf16OfUtf8 asks
 * SurrogateAt before the strict UTF-8 reader and gives a result only if every byte was used.
 */
#include "core/wide_text.h"

#include "core/output_charset.h"

namespace {

constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kFirstTrailSurrogate = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstBeyondBmp = 0x10000;

bool IsLeadSurrogate(char32_t unit) {
  return unit >= kFirstSurrogate && unit < kFirstTrailSurrogate;
}
bool IsTrailSurrogate(char32_t unit) {
  return unit >= kFirstTrailSurrogate && unit <= kLastSurrogate;
}

// The surrogate that three bytes at text[at] spell, as Utf8OfUtf16 writes one; 0 if none.
char32_t SurrogateAt(std::string_view text, std::size_t at) {
  // Fewer than three bytes left cannot spell a surrogate, and byte(2) would read past the end.
  if (at + 3 > text.size()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (byte(0) != 0xED || byte(1) < 0xA0 || byte(1) > 0xBF || byte(2) < 0x80 || byte(2) > 0xBF) {
    return 0;
  }
  // ED A0 BD gives 0xD000 | 0x800 | 0x3D = 0xD83D.
  return 0xD000 | static_cast<char32_t>((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

}  // namespace

std::string Utf8OfUtf16(std::u16string_view utf16) {
  std::string utf8;
  for (std::size_t at = 0; at < utf16.size(); ++at) {
    const char32_t unit = utf16[at];
    if (IsLeadSurrogate(unit) && at + 1 < utf16.size() && IsTrailSurrogate(utf16[at + 1])) {
      // Steps over the trail, so the loop does not write it a second time.
      const char32_t trail = utf16[++at];
      AppendUtf8(utf8, kFirstBeyondBmp + ((unit - kFirstSurrogate) << 10) +
                           (trail - kFirstTrailSurrogate));
    } else {
      AppendUtf8(utf8, unit);  // a lone surrogate too
    }
  }
  return utf8;
}

bool Utf16OfUtf8(std::string_view utf8, std::u16string& utf16) {
  utf16.clear();
  bool after_lone_lead = false;
  std::size_t at = 0;
  while (at < utf8.size()) {
    if (const char32_t surrogate = SurrogateAt(utf8, at); surrogate != 0) {
      // A lead and a trail side by side would be read back as the pair's one character.
      if (after_lone_lead && IsTrailSurrogate(surrogate)) break;
      utf16 += static_cast<char16_t>(surrogate);
      after_lone_lead = IsLeadSurrogate(surrogate);
      at += 3;
      continue;
    }
    const Utf8Sequence sequence = Utf8SequenceAt(utf8, at);
    if (sequence.length == 0) break;
    if (sequence.code_point < kFirstBeyondBmp) {
      utf16 += static_cast<char16_t>(sequence.code_point);
    } else {
      // U+1F600 leaves 0xF600: the upper ten bits 0x3D make 0xD83D, the lower ten 0x200 make
      // 0xDE00.
      const char32_t beyond = sequence.code_point - kFirstBeyondBmp;
      utf16 += static_cast<char16_t>(kFirstSurrogate + (beyond >> 10));
      utf16 += static_cast<char16_t>(kFirstTrailSurrogate + (beyond & 0x3FF));
    }
    after_lone_lead = false;
    at += sequence.length;
  }
  // Each break above leaves `at` short of the end.
  if (at == utf8.size()) return true;
  utf16.clear();
  return false;
}
