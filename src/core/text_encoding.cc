#include "core/text_encoding.h"

#include <cstdint>
#include <cstring>

namespace {

// Each byte of ISO 8859-1 is the code point of the same number.
void AppendUtf8(std::string& out, unsigned char c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string utf8;
  for (char c : latin1) AppendUtf8(utf8, static_cast<unsigned char>(c));
  return utf8;
}

Utf8FromLatin1Buffer::int_type Utf8FromLatin1Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

// ASCII runs go on unchanged in one piece: all but a few bytes of any text are ASCII.
std::streamsize Utf8FromLatin1Buffer::xsputn(const char* text, std::streamsize count) {
  std::streamsize done = 0;
  for (;;) {
    std::streamsize run = done;
    // Eight bytes at a time while none has its high bit set.
    constexpr std::streamsize kWord = sizeof(std::uint64_t);
    for (; count - run >= kWord; run += kWord) {
      std::uint64_t word;
      std::memcpy(&word, text + run, sizeof word);
      if ((word & 0x8080808080808080) != 0) break;
    }
    while (run < count && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    if (run > done && target_->sputn(text + done, run - done) != run - done) return done;
    done = run;
    if (done == count) return done;
    const std::string converted = Latin1ToUtf8(std::string_view(text + done, 1));
    const auto size = static_cast<std::streamsize>(converted.size());
    if (target_->sputn(converted.data(), size) != size) return done;
    ++done;
  }
}
