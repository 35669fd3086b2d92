#include "evaluation/tools/comparison.h"

#include <algorithm>
#include <unordered_map>

#include "evaluation/reading/code_line.h"
#include "evaluation/reading/decoded_code.h"
#include "evaluation/reading/line_reader.h"

namespace {

using Keys = std::vector<std::int64_t>;

// The edits of a shortest edit script, in order: a line of `first` removed, or one of
// `second` added.
struct Edit {
  bool removed;
  std::size_t index;
};

class Differ {
 public:
  Differ(const Keys& a, const Keys& b)
      : a_(a), b_(b), forward_(2 * (a.size() + b.size()) + 3), backward_(forward_.size()) {}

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
    while (a0 < a1 && b0 < b1 && a_[a0] == b_[b0]) ++a0, ++b0;
    while (a0 < a1 && b0 < b1 && a_[a1 - 1] == b_[b1 - 1]) --a1, --b1;
    if (a0 == a1) {
      for (std::size_t j = b0; j < b1; ++j) edits_.push_back({false, j});
      return;
    }
    if (b0 == b1) {
      for (std::size_t i = a0; i < a1; ++i) edits_.push_back({true, i});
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
    const std::ptrdiff_t offset = most + 1;  // diagonal k, -most - 1 to most + 1, is at k + offset
    const auto at = [&](std::ptrdiff_t k) { return static_cast<std::size_t>(k + offset); };
    const auto same_forward = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return a_[a0 + static_cast<std::size_t>(x)] == b_[b0 + static_cast<std::size_t>(y)];
    };
    const auto same_backward = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return a_[a1 - 1 - static_cast<std::size_t>(x)] == b_[b1 - 1 - static_cast<std::size_t>(y)];
    };
    forward_[at(1)] = 0;
    backward_[at(1)] = 0;
    const std::ptrdiff_t last_d = std::min<std::ptrdiff_t>(most, kMostEdits / 2 + 1);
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

}  // namespace

bool ReadTypedLines(std::istream& in, std::vector<TypedLine>& lines) {
  LineReader reader(in);
  LineReader::Line line;
  for (std::uint64_t number = 1; reader.Next(line); ++number) {
    const std::string_view text = TrimmedLine(line.text);
    if (text.empty() && !line.too_long) continue;
    lines.push_back({number, std::string(text), 0, false});
  }
  return !reader.failed();
}

std::int64_t LineKeys::KeyOf(const std::string& text, bool& five_answers) {
  DecodedCode decoded{};
  five_answers = false;
  if (ParseCodeLine(text, decoded) == LineResult::kCode) {
    five_answers = decoded.status == CodeStatus::kFiveAnswers;
    return decoded.code;
  }
  return texts_.emplace(text, kFirstTextKey + static_cast<std::int64_t>(texts_.size()))
      .first->second;
}

bool CompareTypings(const Keys& first, const Keys& second, std::vector<Difference>& differences) {
  std::vector<Edit> edits;
  if (!Differ(first, second).Run(edits)) return false;
  // Walk both typings along the edits; a run of removals followed by a run of additions at
  // the same place is a run of changed lines, paired in order.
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
    for (std::size_t p = 0; p < paired; ++p) {
      differences.push_back(
          {static_cast<std::ptrdiff_t>(removed[p]), static_cast<std::ptrdiff_t>(added[p]), -1});
    }
    for (std::size_t p = paired; p < removed.size(); ++p) {
      differences.push_back({static_cast<std::ptrdiff_t>(removed[p]), -1,
                             static_cast<std::ptrdiff_t>(j + paired) - 1});
    }
    for (std::size_t p = paired; p < added.size(); ++p) {
      differences.push_back(
          {-1, static_cast<std::ptrdiff_t>(added[p]), static_cast<std::ptrdiff_t>(i + paired) - 1});
    }
    i += removed.size();
    j += added.size();
  }
  return true;
}

namespace {

std::string LineNumber(const std::vector<TypedLine>& lines, std::ptrdiff_t index) {
  return index < 0 ? "dem Anfang"
                   : "Zeile " + std::to_string(lines[static_cast<std::size_t>(index)].number);
}

}  // namespace

bool WriteComparison(const std::string& first_name, const std::vector<TypedLine>& first,
                     const std::string& second_name, const std::vector<TypedLine>& second,
                     std::ostream& out) {
  LineKeys keys;
  std::vector<std::int64_t> first_keys;
  std::vector<std::int64_t> second_keys;
  std::vector<bool> first_five;
  std::vector<bool> second_five;
  for (const auto* side : {&first, &second}) {
    auto& keyed = side == &first ? first_keys : second_keys;
    auto& five = side == &first ? first_five : second_five;
    for (const TypedLine& line : *side) {
      bool five_answers = false;
      keyed.push_back(keys.KeyOf(line.text, five_answers));
      five.push_back(five_answers);
    }
  }
  // The names as wide as each other, so that the two texts of a difference line up.
  const std::size_t width = std::max(first_name.size(), second_name.size()) + 1;
  const auto padded = [width](const std::string& name) {
    return name + ":" + std::string(width - name.size(), ' ');
  };
  const auto shown = [](const TypedLine& line) { return ShownLine(line.text); };

  out << "Vergleich von " << first_name << " (" << first.size() << " Zeilen) und " << second_name
      << " (" << second.size() << " Zeilen), leere Zeilen nicht gezaehlt\n\n";
  std::vector<Difference> differences;
  if (!CompareTypings(first_keys, second_keys, differences)) {
    out << "Die Dateien unterscheiden sich in mehr als " << kMostEdits
        << " Zeilen: sie sind wohl keine Abschriften desselben Zettelstapels in derselben "
           "Reihenfolge.\n";
    return false;
  }
  std::size_t count = 0;
  for (const Difference& d : differences) {
    ++count;
    out << "Unterschied " << count << ": ";
    if (d.first >= 0 && d.second >= 0) {
      const auto i = static_cast<std::size_t>(d.first);
      const auto j = static_cast<std::size_t>(d.second);
      out << "Zeile " << first[i].number << " in " << first_name << ", Zeile " << second[j].number
          << " in " << second_name << "\n  " << padded(first_name) << shown(first[i]) << "\n  "
          << padded(second_name) << shown(second[j]) << '\n';
      if (first_five[i] != second_five[j]) {
        out << "  Der Tippfehler steckt in " << (first_five[i] ? second_name : first_name)
            << ": nur " << (first_five[i] ? first_name : second_name)
            << " hat hier einen Code mit fuenf Antworten.\n";
      }
    } else if (d.first >= 0) {
      const TypedLine& line = first[static_cast<std::size_t>(d.first)];
      out << "Zeile " << line.number << " in " << first_name << " fehlt in " << second_name
          << " (dort nach " << LineNumber(second, d.after) << ")\n  " << padded(first_name)
          << shown(line) << '\n';
    } else {
      const TypedLine& line = second[static_cast<std::size_t>(d.second)];
      out << "Zeile " << line.number << " in " << second_name << " fehlt in " << first_name
          << " (dort nach " << LineNumber(first, d.after) << ")\n  " << padded(second_name)
          << shown(line) << '\n';
    }
  }
  if (count == 0) {
    out << "Keine Unterschiede: beide Dateien enthalten dieselben " << first.size()
        << " Zeilen in derselben Reihenfolge.\n";
    return true;
  }
  out << '\n'
      << count << (count == 1 ? " Unterschied" : " Unterschiede")
      << ": bitte an den Zetteln pruefen.\n";
  return false;
}
