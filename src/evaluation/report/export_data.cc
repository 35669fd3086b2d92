#include "evaluation/report/export_data.h"

#include <cstdio>

#include "core/text_encoding.h"

namespace {

// No line may end inside a literal, and no editor may take a character for one's end.
bool BreaksOrControls(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

std::string Hex(const char* format, unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// How one character, or one byte that is no UTF-8, stands in a literal: its escape and
// the number of bytes of the text it stands for.
struct Escaped {
  std::string text;
  std::size_t length;
};

// The text cut into escaped pieces of at most kLiteralPiece bytes, never inside one
// character's escape: `escape` gives the Escaped of the character at `at`.
template <typename Escape>
std::vector<std::string> Pieces(std::string_view text, Escape escape) {
  std::vector<std::string> pieces(1);
  for (std::size_t at = 0; at < text.size();) {
    const Escaped escaped = escape(at);
    if (!pieces.back().empty() && pieces.back().size() + escaped.text.size() > kLiteralPiece) {
      pieces.emplace_back();
    }
    pieces.back() += escaped.text;
    at += escaped.length;
  }
  return pieces;
}

}  // namespace

std::string DataSetComment(std::string_view data_set, std::string_view version,
                           std::string_view made_at) {
  std::string comment = ExportWords("Teilnehmercodes der Umfrage als ");
  comment += data_set;
  comment += ExportWords("-Datensatz, von umfrage-auswertung ");
  comment += version;
  if (!made_at.empty()) comment += ExportWords(" am ") + std::string(made_at);
  return comment;
}

std::string SubgroupComment(const std::string& subgroup) {
  if (subgroup.empty()) return "";
  return ExportWords("Die Daten zeigen ") + Latin1ToUtf8(subgroup);
}

std::string LeftOutComment(std::uint64_t left_out) {
  return std::to_string(left_out) +
         ExportWords(" gelesene Codes gehören nicht zur Teilgruppe und fehlen hier");
}

std::string NameAsData(std::string_view name) {
  std::string value;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      value += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7F) {
      value += c;
    } else {
      AppendEscaped(value, std::string_view(&c, 1));
    }
  }
  return value;
}

void ExportRows::Add(const DecodedCode& decoded) {
  const StatusKind kind = StatusKindOf(decoded);
  std::uint8_t& status_number = status_numbers_[static_cast<std::size_t>(kind)];
  if (status_number == kNotMet) {
    status_number = static_cast<std::uint8_t>(statuses_.size());
    statuses_.push_back(StatusText(kind));
  }
  // Two inputs' numbers, two numbers, five answers, a status number and the blanks.
  char* const row = out_.Reserve(4 * kNumberRoom + std::size_t{2} * kQuestionCount + 4);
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

std::vector<std::string> ExportRows::status_values() const {
  std::vector<std::string> values;
  for (const char* status : statuses_) values.push_back(InCharset(status, kExportCharset));
  return values;
}

std::string SpssLiteral(std::string_view utf8) {
  const std::vector<std::string> pieces = Pieces(utf8, [&](std::size_t at) {
    const Utf8Sequence c = Utf8SequenceAt(utf8, at);
    if (c.length == 0 || BreaksOrControls(c.code_point)) {
      // A byte that is no UTF-8 stands alone, a control character with all its bytes.
      Escaped escaped{"", c.length == 0 ? 1 : c.length};
      AppendEscaped(escaped.text, utf8.substr(at, escaped.length));
      return escaped;
    }
    if (c.code_point == '"') return Escaped{"\"\"", c.length};
    return Escaped{std::string(utf8.substr(at, c.length)), c.length};
  });
  std::string literal;
  for (const std::string& piece : pieces) {
    literal += (literal.empty() ? "\"" : " +\n  \"") + piece + '"';
  }
  return literal;
}

std::string RLiteral(std::string_view utf8) {
  const std::vector<std::string> pieces = Pieces(utf8, [&](std::size_t at) {
    const Utf8Sequence c = Utf8SequenceAt(utf8, at);
    if (c.length == 0) return Escaped{Hex("\\\\x%02X", static_cast<unsigned char>(utf8[at])), 1};
    const char32_t value = c.code_point;
    if (value == '"' || value == '\\') {
      return Escaped{std::string("\\") + static_cast<char>(value), c.length};
    }
    if (value >= 0x20 && value < 0x7F) {
      return Escaped{std::string(1, static_cast<char>(value)), c.length};
    }
    // R reads \u0000 as the end of a string; the NUL byte is shown as a text instead.
    if (value == 0) return Escaped{"\\\\x00", c.length};
    return Escaped{value <= 0xFFFF ? Hex("\\u%04x", value) : Hex("\\U{%06lx}", value), c.length};
  });
  if (pieces.size() == 1) return '"' + pieces.front() + '"';
  std::string literal = "paste0(";
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    literal += (i == 0 ? "\n    \"" : ",\n    \"") + pieces[i] + '"';
  }
  return literal + ")";
}
