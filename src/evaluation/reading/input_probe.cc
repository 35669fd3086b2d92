/*
 * Tells from the first bytes of an input whether it looks like codes, a report, a list or binary
 * data. TakeStart reads, within limits, to the end of the first line that is not blank,
 * KindOfStart judges those bytes, and KindOfWholeFile also searches the rest for a NUL. TakeStart
 * uses up what it reads; StartThenRest can give those bytes out again ahead of the remainder, for
 * input that cannot be rewound.
 */
#include "evaluation/reading/input_probe.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/file_name.h"
#include "core/participant_code.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// So much of the first line the look takes: every output's head is said within it.
constexpr std::size_t kLongestHead = 256;

// The first bytes of the files people mistake for code files that are no text at all.
constexpr std::string_view kBinaryMagic[] = {
    "\177ELF",                           // a Linux program
    "PK\x03\x04",                        // a zip: .xlsx, .docx, .ods
    "PK\x05\x06",                        // an empty zip
    "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",  // an old Office file: .xls, .doc
    "%PDF-",                             // a PDF
    "\x1F\x8B",                          // gzip
    "\x89PNG\r\n\x1A\n",                 // a PNG picture
    "\xFF\xD8\xFF",                      // a JPEG picture
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// lower_prefix must be in lower case, as only the text is lowered. The size check comes first
// because std::equal reads as many characters of the text as the prefix has.
bool StartsWithAnyCase(std::string_view text, std::string_view lower_prefix) {
  if (text.size() < lower_prefix.size()) return false;
  return std::equal(lower_prefix.begin(), lower_prefix.end(), text.begin(),
                    [](char want, char c) { return Lower(c) == want; });
}

// "<html" as a whole tag name: "<html>", "<html lang=...>", not "<htmlx".
bool BeginsAsHtml(std::string_view line) {
  if (StartsWithAnyCase(line, "<!doctype html")) return true;
  if (!StartsWithAnyCase(line, "<html")) return false;
  return line.size() == 5 || line[5] == '>' || IsClassicBlank(line[5]);
}

// The CSV's first field names, split by whatever delimiter it was written with.
bool BeginsAsCsv(std::string_view line) {
  const std::pair<std::string_view, std::string_view> heads[] = {
      {"code", "antwortzahl"}, {"datei", "code"}, {"frage_a", "antwort_a"}};
  for (const auto& [first, second] : heads) {
    if (StartsWith(line, first) && line.size() > first.size() &&
        StartsWith(line.substr(first.size() + 1), second)) {
      const char delimiter = line[first.size()];
      const char letter = Lower(delimiter);
      // A letter, digit or '_' would make the two names part of one word: "code;antwortzahl" is a
      // head, "code_antwortzahl" is not.
      if (delimiter != '_' && !IsDecimalDigit(delimiter) && (letter < 'a' || letter > 'z')) {
        return true;
      }
    }
  }
  return false;
}

// A line of --list: a code, its five answers or none, and its status in brackets unless ok.
bool IsListLine(std::string_view line) {
  std::size_t at = !line.empty() && line[0] == '-' ? 1 : 0;
  const std::size_t digits = at;
  while (at < line.size() && IsDecimalDigit(line[at])) ++at;
  if (at == digits) return false;
  std::string_view rest = line.substr(at);
  // Five pairs of a blank and a glyph take ten characters: in "147238409 3 1 2 5 4" the rest after
  // the number is " 3 1 2 5 4".
  bool answers = rest.size() >= 10;
  for (std::size_t i = 0; answers && i < 10; i += 2) {
    answers =
        rest[i] == ' ' && std::string_view("12345-?").find(rest[i + 1]) != std::string_view::npos;
  }
  if (answers) rest.remove_prefix(10);
  // A number with nothing behind it is a plain code line; only the answers make it a list line.
  if (rest.empty()) return answers;
  return StartsWith(rest, "  (") && rest.back() == ')';
}

}  // namespace

// A path that is missing or whose status cannot be had is no stream, since exists is false for
// both.
bool IsStream(const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(name), error);
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

std::string TakeStart(std::istream& in) {
  std::string start;
  std::size_t line_at = std::string::npos;  // where the line after the blanks begins
  char c = ' ';
  while (in.get(c)) {
    start += c;
    if (line_at == std::string::npos) {
      const bool in_mark =
          start.size() <= kByteOrderMark.size() && StartsWith(kByteOrderMark, start);
      // Blanks are passed over only until the start reaches kLongestLook bytes; the byte that gets
      // there begins the line whatever it is, so endless blanks cannot keep the loop going.
      if (in_mark || (IsClassicBlank(c) && start.size() < kLongestLook)) continue;
      line_at = start.size() - 1;
    }
    if (c == '\n' || start.size() - line_at >= kLongestHead) break;
  }
  return start;
}

InputKind KindOfStart(std::string_view start) {
  if (StartsWith(start, kByteOrderMark)) start.remove_prefix(kByteOrderMark.size());
  for (const std::string_view magic : kBinaryMagic) {
    if (StartsWith(start, magic)) return InputKind::kBinary;
  }
  if (start.find('\0') != std::string_view::npos) return InputKind::kBinary;
  while (!start.empty() && IsClassicBlank(start.front())) start.remove_prefix(1);
  std::string_view line = start.substr(0, start.find('\n'));
  while (!line.empty() && IsClassicBlank(line.back())) line.remove_suffix(1);
  if (BeginsAsHtml(line)) return InputKind::kHtml;
  if (BeginsAsCsv(line)) return InputKind::kCsv;
  if (StartsWith(line, "* Encoding:") || StartsWith(line, "* Teilnehmercodes der Umfrage")) {
    return InputKind::kSpss;
  }
  if (StartsWith(line, "# Teilnehmercodes der Umfrage")) return InputKind::kR;
  if (StartsWith(line, "Auswertung vom ")) return InputKind::kTable;
  if (IsListLine(line)) return InputKind::kList;
  // Whatever matches no known head counts as codes, empty input included.
  return InputKind::kCodes;
}

const char* ReportKindName(InputKind kind) {
  switch (kind) {
    case InputKind::kHtml:
      return "HTML";
    case InputKind::kCsv:
      return "CSV";
    case InputKind::kSpss:
      return "SPSS-Syntax";
    case InputKind::kR:
      return "R-Skript";
    case InputKind::kTable:
      return "Ergebnistabelle";
    case InputKind::kCodes:
    case InputKind::kList:
    case InputKind::kBinary:
      break;
  }
  return nullptr;
}

InputKind KindOfWholeFile(std::istream& in, bool& read_error) {
  const InputKind kind = KindOfStart(TakeStart(in));
  bool nul = false;
  char block[64 * 1024];
  while (!nul && kind != InputKind::kBinary && in) {
    in.read(block, sizeof block);
    // gcount bounds the search, as the last block may be short and the bytes behind it were not
    // read this time.
    nul = std::find(block, block + in.gcount(), '\0') != block + in.gcount();
  }
  // The end of the file sets eofbit and failbit but not badbit, so it is not reported as a read
  // error.
  read_error = in.bad();
  return nul ? InputKind::kBinary : kind;
}

StartThenRest::StartThenRest(std::streambuf& rest, std::string start)
    : rest_(rest), start_(std::move(start)) {
  // The get area points into start_, so it is set from the member and not from the parameter,
  // which has been moved from.
  setg(start_.data(), start_.data(), start_.data() + start_.size());
}

// Runs when the get area is used up: first after start_, then after each block.
StartThenRest::int_type StartThenRest::underflow() {
  const std::streamsize got = rest_.sgetn(block_, sizeof block_);
  if (got <= 0) return traits_type::eof();
  setg(block_, block_, block_ + got);
  // to_int_type keeps a byte of value 0xFF apart from eof().
  return traits_type::to_int_type(block_[0]);
}
