#include "evaluation/report/export_data.h"

#include <cstdio>

namespace {

// The length of the UTF-8 sequence at `at` and the character it encodes, or 0 when the
// bytes there are no well-formed UTF-8 (overlong forms and surrogates included).
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  char32_t smallest = 0;
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07;
    smallest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    character = (character << 6) | (byte(at + i) & 0x3F);
  }
  const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
  if (character < smallest || surrogate || character > 0x10FFFF) return 0;
  return length;
}

// No line may end inside a literal, and no editor may take a character for one's end.
bool BreaksOrControls(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string Hex(const char* format, unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The text cut into escaped pieces of at most kLiteralPiece bytes, never inside one
// character's escape: `escape` gives the escape of the character at `at` and its length.
template <typename Escape>
std::vector<std::string> Pieces(std::string_view text, Escape escape) {
  std::vector<std::string> pieces(1);
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = 0;
    const std::string escaped = escape(at, length);
    if (!pieces.back().empty() && pieces.back().size() + escaped.size() > kLiteralPiece) {
      pieces.emplace_back();
    }
    pieces.back() += escaped;
    at += length;
  }
  return pieces;
}

}  // namespace

void ExportRows::Add(const DecodedCode& decoded) {
  const char* const status = StatusText(decoded);
  std::size_t status_number = 0;
  while (status_number < statuses_.size() && statuses_[status_number] != status) {
    ++status_number;
  }
  if (status_number == statuses_.size()) statuses_.push_back(status);
  // Two inputs' numbers, two numbers, five answers, a status number and the blanks.
  char* const row = out_.Reserve(4 * kNumberRoom + 2 * kQuestionCount + 4);
  char* out = row;
  if (input_column_) {
    out = WriteUnsigned(out, inputs_.size());
    *out++ = ' ';
  }
  out = WriteNumber(out, decoded.code);
  *out++ = ' ';
  out = WriteNumber(out, decoded.answers_number);
  for (int i = 0; i < kQuestionCount; ++i) {
    *out++ = ' ';
    if (decoded.status != CodeStatus::kFiveAnswers) {
      *out++ = kMissingMark;
      continue;
    }
    const Answer answer = decoded.answers[i];
    const int number = answer == Answer::kUnanswered ? kUnansweredCode
                       : answer == Answer::kInvalid  ? kInvalidCode
                                                     : OptionNumber(answer);
    *out++ = static_cast<char>('0' + number);
  }
  *out++ = ' ';
  out = WriteUnsigned(out, status_number + 1);
  *out++ = '\n';
  out_.Commit(out);
  ++cases_;
}

std::string SpssLiteral(std::string_view utf8) {
  const std::vector<std::string> pieces = Pieces(utf8, [&](std::size_t at, std::size_t& length) {
    char32_t c = 0;
    length = Utf8Sequence(utf8, at, c);
    if (length == 0 || BreaksOrControls(c)) {
      if (length == 0) length = 1;
      std::string escaped;
      for (std::size_t i = 0; i < length; ++i) {
        escaped += Hex("\\x%02X", static_cast<unsigned char>(utf8[at + i]));
      }
      return escaped;
    }
    if (c == '"') return std::string("\"\"");
    return std::string(utf8.substr(at, length));
  });
  std::string literal;
  for (const std::string& piece : pieces) {
    literal += (literal.empty() ? "\"" : " +\n  \"") + piece + '"';
  }
  return literal;
}

std::string RLiteral(std::string_view utf8) {
  const std::vector<std::string> pieces = Pieces(utf8, [&](std::size_t at, std::size_t& length) {
    char32_t c = 0;
    length = Utf8Sequence(utf8, at, c);
    if (length == 0) {
      length = 1;
      return Hex("\\\\x%02X", static_cast<unsigned char>(utf8[at]));
    }
    if (c == '"' || c == '\\') return std::string("\\") + static_cast<char>(c);
    if (c >= 0x20 && c < 0x7F) return std::string(1, static_cast<char>(c));
    // R reads \u0000 as the end of a string; the NUL byte is shown as a text instead.
    if (c == 0) return std::string("\\\\x00");
    return c <= 0xFFFF ? Hex("\\u%04x", c) : Hex("\\U{%06lx}", c);
  });
  if (pieces.size() == 1) return '"' + pieces.front() + '"';
  std::string literal = "paste0(";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    literal += (i == 0 ? "\n    \"" : ",\n    \"") + pieces[i] + '"';
  }
  return literal + ")";
}
