#include "evaluation/tools/comparison.h"

#include "core/output_charset.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <sstream>

namespace {

// The comparison's own words, written in UTF-8, in the user's character set; the file
// names and lines beside them are shown by Printable, in that character set already.
std::string Own(std::string_view utf8) { return InCharset(utf8, UserCharset()); }

// The furthest the search looks from its two ends, in edits: the middle of a shortest path
// of at most kMostEdits edits lies within half of them.
static_assert(kMostEdits % 2 == 0, "half of an odd limit falls one edit short");
constexpr std::ptrdiff_t kMostDepth = kMostEdits / 2;

// The edits of a shortest edit script, in order: a line of `first` removed, or one of
// `second` added.
struct Edit {
  bool removed;
  std::size_t index;
};

class ShortestEdits {
 public:
  ShortestEdits(const Keys& a, const Keys& b)
      : a_(a), b_(b), forward_(2 * kMostDepth + 1), backward_(forward_.size()) {}

  // False when the typings need more than kMostEdits edits.
  bool Run(std::vector<Edit>& edits) {
    Compare(0, a_.size(), 0, b_.size());
    edits = std::move(edits_);
    return !too_many_;
  }

 private:
  struct Snake {
    std::size_t x_begin, y_begin, x_end, y_end;
  };

  void Compare(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    if (too_many_) return;
    while (a0 < a1 && b0 < b1 && a_[a0] == b_[b0]) ++a0, ++b0;
    while (a0 < a1 && b0 < b1 && a_[a1 - 1] == b_[b1 - 1]) --a1, --b1;
    if (a0 == a1 || b0 == b1) {
      // What is left on one side only: as many edits as lines, counted against the cap
      // before they are made, as a file against its first half has half a file of them.
      if (edits_.size() + (a1 - a0) + (b1 - b0) > static_cast<std::size_t>(kMostEdits)) {
        too_many_ = true;
        return;
      }
      for (std::size_t i = a0; i < a1; ++i) edits_.push_back({true, i});
      for (std::size_t j = b0; j < b1; ++j) edits_.push_back({false, j});
      return;
    }
    Snake middle{};
    if (!MiddleSnake(a0, a1, b0, b1, middle)) {
      too_many_ = true;
      return;
    }
    Compare(a0, a0 + middle.x_begin, b0, b0 + middle.y_begin);
    Compare(a0 + middle.x_end, a1, b0 + middle.y_end, b1);
  }

  // The snake in the middle of a shortest path through a[a0, a1) and b[b0, b1), both
  // non-empty and differing at both ends, in coordinates relative to (a0, b0). False when
  // the path is longer than kMostEdits: the search stops there, as its time grows with it.
  bool MiddleSnake(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1, Snake& snake) {
    const auto n = static_cast<std::ptrdiff_t>(a1 - a0);
    const auto m = static_cast<std::ptrdiff_t>(b1 - b0);
    const std::ptrdiff_t delta = n - m;
    const bool odd = (delta & 1) != 0;
    const std::ptrdiff_t most = (n + m + 1) / 2;
    const std::ptrdiff_t last_d = std::min(most, kMostDepth);
    const std::ptrdiff_t offset = kMostDepth;  // diagonal k, -last_d to last_d, at k + offset
    const auto at = [&](std::ptrdiff_t k) { return static_cast<std::size_t>(k + offset); };
    const auto same_forward = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return a_[a0 + static_cast<std::size_t>(x)] == b_[b0 + static_cast<std::size_t>(y)];
    };
    const auto same_backward = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return a_[a1 - 1 - static_cast<std::size_t>(x)] == b_[b1 - 1 - static_cast<std::size_t>(y)];
    };
    forward_[at(1)] = 0;
    backward_[at(1)] = 0;
    for (std::ptrdiff_t d = 0; d <= last_d; ++d) {
      for (std::ptrdiff_t k = -d; k <= d; k += 2) {
        std::ptrdiff_t x = (k == -d || (k != d && forward_[at(k - 1)] < forward_[at(k + 1)]))
                               ? forward_[at(k + 1)]
                               : forward_[at(k - 1)] + 1;
        std::ptrdiff_t y = x - k;
        const std::ptrdiff_t x_begin = x;
        const std::ptrdiff_t y_begin = y;
        while (x < n && y < m && same_forward(x, y)) ++x, ++y;
        forward_[at(k)] = x;
        const std::ptrdiff_t reverse_k = delta - k;
        if (odd && reverse_k >= -(d - 1) && reverse_k <= d - 1 &&
            x + backward_[at(reverse_k)] >= n) {
          snake = {Index(x_begin), Index(y_begin), Index(x), Index(y)};
          return true;
        }
      }
      for (std::ptrdiff_t k = -d; k <= d; k += 2) {
        std::ptrdiff_t x = (k == -d || (k != d && backward_[at(k - 1)] < backward_[at(k + 1)]))
                               ? backward_[at(k + 1)]
                               : backward_[at(k - 1)] + 1;
        std::ptrdiff_t y = x - k;
        const std::ptrdiff_t x_begin = x;
        const std::ptrdiff_t y_begin = y;
        while (x < n && y < m && same_backward(x, y)) ++x, ++y;
        backward_[at(k)] = x;
        const std::ptrdiff_t forward_k = delta - k;
        if (!odd && forward_k >= -d && forward_k <= d && x + forward_[at(forward_k)] >= n) {
          snake = {Index(n - x), Index(m - y), Index(n - x_begin), Index(m - y_begin)};
          return true;
        }
      }
    }
    return false;  // the paths meet by d = most, so only past kMostEdits
  }

  static std::size_t Index(std::ptrdiff_t value) { return static_cast<std::size_t>(value); }

  const Keys& a_;
  const Keys& b_;
  std::vector<std::ptrdiff_t> forward_;   // furthest x on each diagonal, from the start
  std::vector<std::ptrdiff_t> backward_;  // the same from the end, in reversed coordinates
  std::vector<Edit> edits_;
  bool too_many_ = false;
};

// A run of removals followed by a run of additions at the same place is a run of changed
// lines, paired in order; what is left over is in one typing only.
void PairEdits(const std::vector<Edit>& edits, std::vector<Difference>& differences) {
  std::size_t i = 0;  // next line of `first`
  std::size_t j = 0;  // next line of `second`
  std::size_t e = 0;
  while (e < edits.size()) {
    // Lines equal in both up to the next edit.
    if (edits[e].removed) {
      j += edits[e].index - i;
      i = edits[e].index;
    } else {
      i += edits[e].index - j;
      j = edits[e].index;
    }
    std::vector<std::size_t> removed;
    std::vector<std::size_t> added;
    for (; e < edits.size(); ++e) {
      if (edits[e].removed && edits[e].index == i + removed.size()) {
        removed.push_back(edits[e].index);
      } else if (!edits[e].removed && edits[e].index == j + added.size()) {
        added.push_back(edits[e].index);
      } else {
        break;  // equal lines come first
      }
    }
    const std::size_t paired = std::min(removed.size(), added.size());
    const auto signed_index = [](std::size_t index) { return static_cast<std::ptrdiff_t>(index); };
    for (std::size_t p = 0; p < paired; ++p) {
      differences.push_back({signed_index(removed[p]), signed_index(added[p]), -1});
    }
    for (std::size_t p = paired; p < removed.size(); ++p) {
      differences.push_back({signed_index(removed[p]), -1, signed_index(j + paired) - 1,
                             Difference::kMissing});
    }
    for (std::size_t p = paired; p < added.size(); ++p) {
      differences.push_back({-1, signed_index(added[p]), signed_index(i + paired) - 1,
                             Difference::kMissing});
    }
    i += removed.size();
    j += added.size();
  }
}

// The line of one typing only, as (its typing's keys, its index, the other's index it
// would follow).
struct OneSided {
  const Keys* keys;
  std::ptrdiff_t index;
  std::ptrdiff_t after;
};

OneSided SideOf(const Difference& d, const Keys& first, const Keys& second) {
  return d.first >= 0 ? OneSided{&first, d.first, d.after} : OneSided{&second, d.second, d.after};
}

// Two neighbouring slips typed in the other order come out as a line missing on one side
// and the same line extra on the other, with one common line between them.
bool IsSwap(const Difference& a, const Difference& b, const Keys& first, const Keys& second) {
  if (a.kind != Difference::kMissing || b.kind != Difference::kMissing) return false;
  if ((a.first >= 0) == (b.first >= 0)) return false;
  const OneSided x = SideOf(a, first, second);
  const OneSided y = SideOf(b, first, second);
  // y follows the common line after x, which stands just before x on the other side.
  return y.after == x.index + 1 && y.index == x.after + 2 &&
         (*x.keys)[static_cast<std::size_t>(x.index)] == (*y.keys)[static_cast<std::size_t>(y.index)];
}

// Names a line in one typing only that has a copy of itself beside it as typed twice;
// `like` is the copy on a line both typings share (a line typed three times is twice
// like the first).
void NameDoubled(Difference& d, const Keys& first, const Keys& second,
                 const std::vector<Difference>& differences) {
  const OneSided line = SideOf(d, first, second);
  const bool first_side = d.first >= 0;
  const auto index_of = [first_side](const Difference& other) {
    return first_side ? other.first : other.second;
  };
  const LineKey key = (*line.keys)[static_cast<std::size_t>(line.index)];
  for (const std::ptrdiff_t beside : {line.index - 1, line.index + 1}) {
    if (beside < 0 || static_cast<std::size_t>(beside) >= line.keys->size() ||
        (*line.keys)[static_cast<std::size_t>(beside)] != key) {
      continue;
    }
    const auto named = std::find_if(differences.begin(), differences.end(), [&](const Difference& other) {
      return index_of(other) == beside ||
             (other.kind == Difference::kSwapped && index_of(other) + 1 == beside);
    });
    if (named == differences.end() || named->kind == Difference::kDoubled) {
      d.kind = Difference::kDoubled;
      d.like = named == differences.end() ? beside : named->like;
      return;
    }
  }
}

// Gives the differences their names: swaps joined into one, doubled lines marked.
void NameDifferences(const Keys& first, const Keys& second, std::vector<Difference>& differences) {
  std::vector<Difference> named;
  for (std::size_t at = 0; at < differences.size(); ++at) {
    if (at + 1 < differences.size() &&
        IsSwap(differences[at], differences[at + 1], first, second)) {
      const Difference& a = differences[at];
      const Difference& b = differences[at + 1];
      // The two lines of the swap start where the earlier of them stands on each side:
      // the missing line itself on the side it is missing from first, the common line on
      // the other.
      const bool removed_first = a.first >= 0;
      const std::ptrdiff_t first_at = removed_first ? a.first : b.first - 1;
      const std::ptrdiff_t second_at = removed_first ? b.second - 1 : a.second;
      named.push_back({first_at, second_at, -1, Difference::kSwapped});
      ++at;
    } else {
      named.push_back(differences[at]);
    }
  }
  for (Difference& d : named) {
    if (d.kind == Difference::kMissing) NameDoubled(d, first, second, named);
  }
  differences = std::move(named);
}

}  // namespace

bool CompareTypings(const Keys& first, const Keys& second, std::vector<Difference>& differences) {
  std::vector<Edit> edits;
  if (!ShortestEdits(first, second).Run(edits)) return false;
  PairEdits(edits, differences);
  NameDifferences(first, second, differences);
  return true;
}

void ShownNumbers(const std::vector<Difference>& differences, const TypingLines& first,
                  const TypingLines& second, std::vector<std::uint64_t>& first_numbers,
                  std::vector<std::uint64_t>& second_numbers) {
  const auto add = [](const TypingLines& lines, std::ptrdiff_t index, std::size_t count,
                      std::vector<std::uint64_t>& numbers) {
    for (std::size_t k = 0; index >= 0 && k < count; ++k) {
      numbers.push_back(lines.numbers[static_cast<std::size_t>(index) + k]);
    }
  };
  for (const Difference& d : differences) {
    const std::size_t count = d.kind == Difference::kSwapped ? 2 : 1;
    add(first, d.first, count, first_numbers);
    add(second, d.second, count, second_numbers);
  }
}

namespace {

// Writes the parts of a comparison, each difference by its kind.
class ComparisonWriter {
 public:
  ComparisonWriter(const ComparedTyping& first, const ComparedTyping& second, std::ostream& out)
      : first_(first),
        second_(second),
        out_(out),
        width_(std::max(first.name.size(), second.name.size()) + 1) {}

  void Heading() {
    out_ << "Vergleich von " << first_.name << " (" << first_.lines.count() << " Zeilen) und "
         << second_.name << " (" << second_.lines.count()
         << Own(" Zeilen), leere Zeilen nicht gezählt\n\n");
  }

  void TooDifferent() {
    out_ << "Die Dateien unterscheiden sich in mehr als " << kMostEdits
         << " Zeilen: sie sind wohl keine Abschriften desselben Zettelstapels in derselben "
            "Reihenfolge.\n";
  }

  void WriteDifference(std::size_t count, const Difference& d) {
    out_ << "Unterschied " << count << ": ";
    switch (d.kind) {
      case Difference::kChanged:
        Changed(d);
        break;
      case Difference::kSwapped:
        Swapped(d);
        break;
      case Difference::kMissing:
      case Difference::kDoubled:
        OnlyInOne(d.first >= 0 ? first_ : second_, d.first >= 0 ? second_ : first_,
              d.first >= 0 ? d.first : d.second, d);
        break;
    }
  }

  void Verdict(std::size_t count) {
    if (count == 0) {
      out_ << "Keine Unterschiede: beide Dateien enthalten dieselben " << first_.lines.count()
           << " Zeilen in derselben Reihenfolge.\n";
      return;
    }
    out_ << '\n'
         << count << (count == 1 ? " Unterschied" : " Unterschiede")
         << Own(": bitte an den Zetteln prüfen.\n");
  }

 private:
  static std::uint64_t Number(const ComparedTyping& typing, std::ptrdiff_t index) {
    return typing.lines.numbers[static_cast<std::size_t>(index)];
  }
  static const std::string& Shown(const ComparedTyping& typing, std::ptrdiff_t index) {
    return typing.shown.at(Number(typing, index));
  }
  static bool FiveAnswers(const ComparedTyping& typing, std::ptrdiff_t index) {
    return HasFiveAnswers(typing.lines.keys[static_cast<std::size_t>(index)]);
  }

  // The names as wide as each other, so that the two texts of a difference line up.
  std::string Padded(const std::string& name) const {
    return name + ":" + std::string(width_ - name.size(), ' ');
  }
  std::string Indent() const { return std::string(width_ + 3, ' '); }

  std::string LineNumber(const ComparedTyping& typing, std::ptrdiff_t index) const {
    if (index >= 0) return "Zeile " + std::to_string(Number(typing, index));
    return typing.lines.head_number == 0 ? "dem Anfang"
                                         : "Zeile " + std::to_string(typing.lines.head_number);
  }

  void Changed(const Difference& d) {
    out_ << "Zeile " << Number(first_, d.first) << " in " << first_.name << ", Zeile "
         << Number(second_, d.second) << " in " << second_.name << "\n  " << Padded(first_.name)
         << Shown(first_, d.first) << "\n  " << Padded(second_.name) << Shown(second_, d.second)
         << '\n';
    const bool first_five = FiveAnswers(first_, d.first);
    if (first_five != FiveAnswers(second_, d.second)) {
      out_ << "  Der Tippfehler steckt in " << (first_five ? second_ : first_).name << ": nur "
           << (first_five ? first_ : second_).name
           << Own(" hat hier einen Code mit fünf Antworten.\n");
    }
  }

  // A line of `typing` only, missing in `other` or typed twice in `typing`.
  void OnlyInOne(const ComparedTyping& typing, const ComparedTyping& other, std::ptrdiff_t index,
                 const Difference& d) {
    out_ << "Zeile " << Number(typing, index) << " in " << typing.name;
    if (d.kind == Difference::kDoubled) {
      out_ << " doppelt erfasst (wie Zeile " << Number(typing, d.like) << ")";
    } else {
      out_ << " fehlt in " << other.name << " (dort nach " << LineNumber(other, d.after) << ")";
    }
    out_ << "\n  " << Padded(typing.name) << Shown(typing, index) << '\n';
  }

  void Swapped(const Difference& d) {
    const auto both = [&](const ComparedTyping& typing, std::ptrdiff_t index) {
      return "Zeilen " + std::to_string(Number(typing, index)) + " und " +
             std::to_string(Number(typing, index + 1)) + " in " + typing.name;
    };
    out_ << both(first_, d.first) << ", " << both(second_, d.second)
         << ": Reihenfolge vertauscht\n";
    const auto texts = [&](const ComparedTyping& typing, std::ptrdiff_t index) {
      out_ << "  " << Padded(typing.name) << Shown(typing, index) << '\n'
           << Indent() << Shown(typing, index + 1) << '\n';
    };
    texts(first_, d.first);
    texts(second_, d.second);
  }

  const ComparedTyping& first_;
  const ComparedTyping& second_;
  std::ostream& out_;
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

namespace {

// A typing that cannot go back to its start, as a pipe, held in memory so that its shown
// lines can be read again; null when the stream itself can. The copy's reading starts at
// its start, apart from where its writing ends.
std::unique_ptr<std::istream> Rereadable(std::istream& in) {
  if (in.tellg() != std::streampos(-1)) return nullptr;
  auto copy = std::make_unique<std::stringstream>();
  char block[64 * 1024];
  do {
    in.read(block, sizeof block);
    copy->write(block, in.gcount());
  } while (in);
  return copy;  // a read error stays in the stream's state
}

ComparisonResult Compare(const std::string& first_name, std::istream& first,
                         const std::string& second_name, std::istream& second, std::ostream& out) {
  const std::array copies = {Rereadable(first), Rereadable(second)};
  if (first.bad()) return ComparisonResult::kFirstUnreadable;
  if (second.bad()) return ComparisonResult::kSecondUnreadable;
  TypingReader readers[2] = {TypingReader(copies[0] ? *copies[0] : first),
                             TypingReader(copies[1] ? *copies[1] : second)};
  LineKeys keys;
  TypingLines lines[2];
  if (const std::optional<int> failed_side =
          ReadTypings(readers[0], readers[1], keys, lines[0], lines[1])) {
    return *failed_side == 0 ? ComparisonResult::kFirstUnreadable
                            : ComparisonResult::kSecondUnreadable;
  }
  std::vector<Difference> differences;
  const bool compared = CompareTypings(lines[0].keys, lines[1].keys, differences);
  ComparedTyping typings[2] = {{first_name, lines[0], {}}, {second_name, lines[1], {}}};
  std::vector<std::uint64_t> numbers[2];
  ShownNumbers(differences, lines[0], lines[1], numbers[0], numbers[1]);
  for (int side = 0; side < 2; ++side) {
    if (!ReadShownLines(readers[side], numbers[side], typings[side].shown)) {
      return side == 0 ? ComparisonResult::kFirstUnreadable : ComparisonResult::kSecondUnreadable;
    }
  }
  WriteComparison(typings[0], typings[1], compared, differences, out);
  return compared && differences.empty() ? ComparisonResult::kSame : ComparisonResult::kDifferent;
}

}  // namespace

ComparisonResult CompareTypingFiles(const std::string& first_name, std::istream& first,
                                    const std::string& second_name, std::istream& second,
                                    std::ostream& out) {
  try {
    return Compare(first_name, first, second_name, second, out);
  } catch (const std::bad_alloc&) {
    return ComparisonResult::kNoMemory;
  }
}
