#include "evaluation/comparison/comparison_text.h"

#include <algorithm>
#include <sstream>

#include "core/output_charset.h"
#include "core/unicode_properties.h"
#include "evaluation/reading/code_line.h"
#include "evaluation/reading/printable.h"

namespace {

bool StartsCharacter(char c, Charset charset) {
  return charset != Charset::kUtf8 || (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

// The columns of the character that begins at line[at], as messages count them; 0 for the
// later bytes of one. In UTF-8 a wide character takes two, a combining mark none.
std::size_t ColumnsAt(std::string_view line, std::size_t at, Charset charset) {
  if (charset != Charset::kUtf8) return 1;
  if (!StartsCharacter(line[at], charset)) return 0;
  const Utf8Sequence sequence = Utf8SequenceAt(line, at);
  return sequence.length == 0 ? 1 : ColumnsOf(sequence.code_point);
}

// The folders and the name of a path, split at either kind of slash.
std::vector<std::string_view> PathParts(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= path.size(); ++at) {
    if (at == path.size() || path[at] == '/' || path[at] == '\\') {
      parts.push_back(path.substr(start, at - start));
      start = at + 1;
    }
  }
  return parts;
}

bool IsNumber(std::string_view name) {
  return !name.empty() &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The last `count` parts of a path, as written in it.
std::string_view Tail(std::string_view path, const std::vector<std::string_view>& parts,
                      std::size_t count) {
  const std::string_view from = parts[parts.size() - std::min(count, parts.size())];
  return path.substr(static_cast<std::size_t>(from.data() - path.data()));
}

}  // namespace

std::pair<std::string, std::string> ShortNames(std::string_view first, std::string_view second) {
  const std::vector<std::string_view> first_parts = PathParts(first);
  const std::vector<std::string_view> second_parts = PathParts(second);
  const std::size_t most = std::max(first_parts.size(), second_parts.size());
  for (std::size_t count = 1; count <= most; ++count) {
    const std::string_view a = Tail(first, first_parts, count);
    const std::string_view b = Tail(second, second_parts, count);
    if (a.empty() || b.empty()) break;  // a name ending in a slash: no name of its own
    // A descriptor's number, as /dev/fd/63 of a shell's <(...), says little alone.
    if (IsNumber(a) || IsNumber(b)) break;
    if (a != b) return {std::string(a), std::string(b)};
  }
  if (first != second) return {std::string(first), std::string(second)};
  return {std::string(first) + " (erste)", std::string(second) + " (zweite)"};
}

std::string BrokenLine(std::string_view line, Charset charset) {
  std::string kept_blanks;  // the blanks a line is never broken at, as blanks again
  const auto with_blanks = [&kept_blanks](std::string_view part) -> const std::string& {
    kept_blanks.assign(part);
    std::replace(kept_blanks.begin(), kept_blanks.end(), kKeptBlank, ' ');
    return kept_blanks;
  };
  const std::size_t indent = std::min(line.find_first_not_of(' '), line.size()) + 2;
  std::string broken;
  std::size_t limit = kComparisonColumns;
  while (true) {
    // The last blank within the limit, or the first after it where a word is too long.
    std::size_t columns = 0;
    std::size_t at = 0;
    std::size_t blank = std::string_view::npos;
    for (; at < line.size(); ++at) {
      columns += ColumnsAt(line, at, charset);
      if (columns > limit && blank != std::string_view::npos) break;
      if (line[at] == ' ' && at > 0 && line[at - 1] != ' ') blank = at;
    }
    if (at == line.size()) {
      broken += with_blanks(line);
      broken += '\n';
      return broken;
    }
    broken += with_blanks(line.substr(0, blank));
    broken += '\n';
    broken.append(indent, ' ');
    line.remove_prefix(blank + 1);
    limit = kComparisonColumns - indent;
  }
}

namespace {

// The column, counted from 1, of the first character in which two different texts differ,
// and where an excerpt showing it starts: a few characters before it, on a character's start.
struct Divergence {
  std::size_t column;
  std::size_t excerpt;
};

// The lines of a file are counted in characters as UTF-8 has them, as most files are.
constexpr Charset kFileCharset = Charset::kUtf8;

// Shown texts are cut after kShownLineLength bytes; lines that differ after that are shown
// again from a little before where they differ.
constexpr std::size_t kCharactersBeforeDivergence = 10;

Divergence DivergenceOf(std::string_view a, std::string_view b, Charset charset) {
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(a.begin(),
                    a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())),
                    b.begin())
          .first -
      a.begin());
  std::size_t column = 1;
  for (std::size_t i = 0; i < at; ++i) column += StartsCharacter(a[i], charset) ? 1 : 0;
  // A difference inside a UTF-8 letter starts with that letter.
  std::size_t start = at;
  while (start > 0 && start < a.size() && !StartsCharacter(a[start], charset)) --start;
  if (start < at) --column;
  for (std::size_t back = 0; start > 0 && back < kCharactersBeforeDivergence; ++back) {
    do --start;
    while (start > 0 && !StartsCharacter(a[start], charset));
  }
  return {column, start};
}

// Between words that belong together, as "Zeile 12".
const std::string kKept(1, kKeptBlank);

// Writes the parts of a comparison, each difference by its kind.
class ComparisonWriter {
 public:
  ComparisonWriter(const ComparedTyping& first, const ComparedTyping& second, std::ostream& out)
      : first_(first),
        second_(second),
        out_(out),
        names_(ShortNames(first.name, second.name)),
        width_(std::max(names_.first.size(), names_.second.size()) + 1) {}

  void Heading() {
    Sentence("Vergleich von " + first_.name + " (" + std::to_string(first_.lines.count()) + kKept +
             "Zeilen) und " + second_.name + " (" + std::to_string(second_.lines.count()) + kKept +
             InUserCharset("Zeilen), leere Zeilen nicht gezählt"));
    out_ << '\n';
  }

  void TooDifferent() {
    Sentence("Die Dateien unterscheiden sich in mehr als " + std::to_string(kMostEdits) +
             " Zeilen: sie sind wohl keine Abschriften desselben Zettelstapels in derselben "
             "Reihenfolge.");
  }

  void WriteDifference(std::size_t count, const Difference& d) {
    const std::string number = "Unterschied" + kKept + std::to_string(count) + ": ";
    switch (d.kind) {
      case Difference::kChanged:
        Changed(number, d);
        break;
      case Difference::kSwapped:
        Swapped(number, d);
        break;
      case Difference::kMissing:
      case Difference::kDoubled:
        OnlyInOne(number, d.first >= 0 ? first_ : second_, d.first >= 0 ? second_ : first_,
                  d.first >= 0 ? d.first : d.second, d);
        break;
    }
  }

  void Verdict(std::size_t count) {
    if (count == 0) {
      Sentence("Keine Unterschiede: beide Dateien enthalten dieselben " +
               std::to_string(first_.lines.count()) + " Zeilen in derselben Reihenfolge.");
      return;
    }
    out_ << '\n';
    Sentence(std::to_string(count) + (count == 1 ? " Unterschied" : " Unterschiede") +
             InUserCharset(": bitte an den Zetteln prüfen."));
  }

 private:
  void Sentence(const std::string& line) { out_ << BrokenLine(line, UserCharset()); }

  const std::string& Name(const ComparedTyping& typing) const {
    return &typing == &first_ ? names_.first : names_.second;
  }
  static std::uint64_t Number(const ComparedTyping& typing, std::ptrdiff_t index) {
    return typing.lines.numbers[static_cast<std::size_t>(index)];
  }
  static const std::string& Text(const ComparedTyping& typing, std::ptrdiff_t index) {
    return typing.shown.at(Number(typing, index));
  }
  static std::string Shown(const ComparedTyping& typing, std::ptrdiff_t index) {
    return ShownLine(Text(typing, index));
  }
  static LineKey Key(const ComparedTyping& typing, std::ptrdiff_t index) {
    return typing.lines.keys[static_cast<std::size_t>(index)];
  }

  // The names as wide as each other, so that the two texts of a difference line up; a
  // shown text is never broken, as its blanks may be a code's groups.
  std::string Padded(const ComparedTyping& typing) const {
    const std::string& name = Name(typing);
    return "  " + name + ":" + std::string(width_ - name.size(), ' ');
  }
  std::string Indent() const { return std::string(width_ + 3, ' '); }

  std::string LineNumber(const ComparedTyping& typing, std::ptrdiff_t index) const {
    if (index >= 0) return "Zeile" + kKept + std::to_string(Number(typing, index));
    return typing.lines.head_number == 0
               ? "dem Anfang"
               : "Zeile" + kKept + std::to_string(typing.lines.head_number);
  }

  void Changed(const std::string& number, const Difference& d) {
    Sentence(number + "Zeile" + kKept + std::to_string(Number(first_, d.first)) + " in " +
             Name(first_) + ", Zeile" + kKept + std::to_string(Number(second_, d.second)) + " in " +
             Name(second_));
    const std::string first_shown = Shown(first_, d.first);
    const std::string second_shown = Shown(second_, d.second);
    out_ << Padded(first_) << first_shown << '\n' << Padded(second_) << second_shown << '\n';
    if (first_shown == second_shown) ShownFromDivergence(d);
    const bool first_five = HasFiveAnswers(Key(first_, d.first));
    if (d.hinted) {
      // The hint points from the line without five answers to the code of the other.
      const ComparedTyping& slip = first_five ? second_ : first_;
      const ComparedTyping& meant = first_five ? first_ : second_;
      const std::ptrdiff_t meant_index = first_five ? d.first : d.second;
      Sentence("  Der Tippfehler steckt in " + Name(slip) + ": vielleicht " +
               std::to_string(Key(meant, meant_index)) + ", wie in " + Name(meant) + ".");
    } else if (first_five != HasFiveAnswers(Key(second_, d.second))) {
      Sentence("  Der Tippfehler steckt in " + Name(first_five ? second_ : first_) + ": nur " +
               Name(first_five ? first_ : second_) +
               InUserCharset(" hat hier einen Code mit fünf Antworten."));
    }
  }

  // Two lines shown alike, as they differ only after the part shown, once more from a
  // little before where they differ.
  void ShownFromDivergence(const Difference& d) {
    const std::string& a = Text(first_, d.first);
    const std::string& b = Text(second_, d.second);
    const Divergence divergence = DivergenceOf(a, b, kFileCharset);
    Sentence("  Verschieden erst ab Zeichen " + std::to_string(divergence.column) + ":");
    const auto excerpt = [&](const ComparedTyping& typing, const std::string& text) {
      const std::size_t start = std::min(divergence.excerpt, text.size());
      out_ << Padded(typing) << (start > 0 ? "..." : "")
           << Printable(std::string_view(text).substr(start), kShownLineLength) << '\n';
    };
    excerpt(first_, a);
    excerpt(second_, b);
  }

  // A line of `typing` only, missing in `other` or typed twice in `typing`.
  void OnlyInOne(const std::string& number, const ComparedTyping& typing,
                 const ComparedTyping& other, std::ptrdiff_t index, const Difference& d) {
    std::string said =
        number + "Zeile" + kKept + std::to_string(Number(typing, index)) + " in " + Name(typing);
    if (d.kind == Difference::kDoubled) {
      said += " doppelt erfasst (wie Zeile" + kKept + std::to_string(Number(typing, d.like)) + ")";
    } else {
      said += " fehlt in " + Name(other) + " (dort nach " + LineNumber(other, d.after) + ")";
    }
    Sentence(said);
    out_ << Padded(typing) << Shown(typing, index) << '\n';
  }

  void Swapped(const std::string& number, const Difference& d) {
    const auto both = [&](const ComparedTyping& typing, std::ptrdiff_t index) {
      return "Zeilen" + kKept + std::to_string(Number(typing, index)) + kKept + "und" + kKept +
             std::to_string(Number(typing, index + 1)) + " in " + Name(typing);
    };
    Sentence(number + both(first_, d.first) + ", " + both(second_, d.second) +
             ": Reihenfolge vertauscht");
    const auto texts = [&](const ComparedTyping& typing, std::ptrdiff_t index) {
      out_ << Padded(typing) << Shown(typing, index) << '\n'
           << Indent() << Shown(typing, index + 1) << '\n';
    };
    texts(first_, d.first);
    texts(second_, d.second);
  }

  const ComparedTyping& first_;
  const ComparedTyping& second_;
  std::ostream& out_;
  const std::pair<std::string, std::string> names_;
  const std::size_t width_;
};

}  // namespace

void WriteComparison(const ComparedTyping& first, const ComparedTyping& second, bool compared,
                     const std::vector<Difference>& differences, std::ostream& out) {
  ComparisonWriter writer(first, second, out);
  writer.Heading();
  if (!compared) {
    writer.TooDifferent();
    return;
  }
  std::size_t count = 0;
  for (const Difference& d : differences) writer.WriteDifference(++count, d);
  writer.Verdict(count);
}
