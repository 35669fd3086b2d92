#include "evaluation/reading/printable.h"

#include <algorithm>

#include "core/file_name.h"
#include "core/unicode_properties.h"

namespace {

// C1 controls, and what shows nothing of itself or breaks the line: the marks that would
// show the rest of a line backwards ("txt.exe"), U+200B and U+FEFF, which would make two
// names look alike, and the line and paragraph separators.
bool IsHiddenControl(char32_t code_point) {
  return (code_point >= 0x80 && code_point < 0xA0) || IsInvisibleFormatting(code_point);
}

// The soft hyphen, ISO 8859-1's and code page 1252's one format character.
constexpr unsigned char kSoftHyphen = 0xAD;

// How many bytes from text[at] form one character shown as it is; 0 to escape the byte.
std::size_t ShownLength(std::string_view text, std::size_t at, Charset charset) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x20 || byte == 0x7F) return 0;
  if (byte < 0x80) return 1;
  switch (charset) {
    case Charset::kUtf8: {
      const Utf8Sequence sequence = Utf8SequenceAt(text, at);
      return IsHiddenControl(sequence.code_point) ? 0 : sequence.length;
    }
    case Charset::kLatin1:
      return byte >= 0xA0 && byte != kSoftHyphen ? 1 : 0;
    case Charset::kWindows1252:
      return Windows1252Defines(byte) && byte != kSoftHyphen ? 1 : 0;
    case Charset::kAscii:
      break;
  }
  return 0;
}

}  // namespace

std::string Printable(std::string_view text, Charset charset, std::size_t at_most) {
  std::string shown;
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size() && characters < at_most; ++characters) {
    // One character of the text: a UTF-8 sequence whatever the character set, or a byte.
    const std::size_t end = at + std::max<std::size_t>(Utf8SequenceAt(text, at).length, 1);
    while (at < end) {
      const std::size_t length = ShownLength(text, at, charset);
      if (length == 0) {
        AppendEscaped(shown, text.substr(at, 1));
        ++at;
      } else {
        shown.append(text.substr(at, length));
        at += length;
      }
    }
  }
  if (at < text.size()) shown += "...";
  return shown;
}

std::string Printable(std::string_view text, std::size_t at_most) {
  return Printable(text, UserCharset(), at_most);
}

std::string PrintableName(std::string_view name, Charset charset, std::size_t at_most) {
  if (!NamesAreUtf8()) return Printable(name, charset, at_most);
  // The escapes are ASCII and pass the conversion as they are.
  return InCharsetExactly(Printable(name, Charset::kUtf8, at_most), charset);
}

std::string PrintableName(std::string_view name, std::size_t at_most) {
  return PrintableName(name, UserCharset(), at_most);
}
