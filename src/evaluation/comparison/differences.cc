#include "evaluation/comparison/differences.h"

#include <algorithm>
#include <utility>

namespace {

static_assert(kMostEdits % 2 == 0, "half of an odd limit falls one edit short");

std::ptrdiff_t Signed(std::size_t index) { return static_cast<std::ptrdiff_t>(index); }

// Lines first[i, i + removed) typed as second[j, j + added), paired in order; what is
// left over is in one typing only.
void PairInOrder(std::size_t i, std::size_t removed, std::size_t j, std::size_t added,
                 std::vector<Difference>& differences) {
  const std::size_t paired = std::min(removed, added);
  for (std::size_t p = 0; p < paired; ++p)
    differences.push_back({Signed(i + p), Signed(j + p), -1});
  for (std::size_t p = paired; p < removed; ++p) {
    differences.push_back({Signed(i + p), -1, Signed(j + paired) - 1, Difference::kMissing});
  }
  for (std::size_t p = paired; p < added; ++p) {
    differences.push_back({-1, Signed(j + p), Signed(i + paired) - 1, Difference::kMissing});
  }
}

// The pairs (p, q) of first[i + p] and second[j + q] that are a hint apart, as many as can
// stand in order (a longest common subsequence under that likeness), in order.
std::vector<std::pair<std::size_t, std::size_t>> HintedPairs(const Keys& first, std::size_t i,
                                                             std::size_t removed,
                                                             const Keys& second, std::size_t j,
                                                             std::size_t added,
                                                             const HintOf& hint) {
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  if (!hint || removed == 0 || added == 0) return pairs;
  std::vector<std::optional<std::uint64_t>> first_hints(removed);
  std::vector<std::optional<std::uint64_t>> second_hints(added);
  for (std::size_t p = 0; p < removed; ++p) first_hints[p] = hint(first[i + p]);
  for (std::size_t q = 0; q < added; ++q) second_hints[q] = hint(second[j + q]);
  const auto alike = [&](std::size_t p, std::size_t q) {
    return first_hints[p] == second[j + q] || second_hints[q] == first[i + p];
  };
  bool any = false;
  for (std::size_t p = 0; p < removed && !any; ++p) {
    for (std::size_t q = 0; q < added && !any; ++q) any = alike(p, q);
  }
  if (!any) return pairs;
  // longest[p][q]: the most pairs among first[i + p...] and second[j + q...].
  const std::size_t width = added + 1;
  std::vector<std::uint32_t> longest((removed + 1) * width, 0);
  const auto cell = [&](std::size_t p, std::size_t q) -> std::uint32_t& {
    return longest[p * width + q];
  };
  for (std::size_t p = removed; p-- > 0;) {
    for (std::size_t q = added; q-- > 0;) {
      cell(p, q) = alike(p, q) ? cell(p + 1, q + 1) + 1 : std::max(cell(p + 1, q), cell(p, q + 1));
    }
  }
  for (std::size_t p = 0, q = 0; p < removed && q < added;) {
    if (alike(p, q) && cell(p, q) == cell(p + 1, q + 1) + 1) {
      pairs.emplace_back(p, q);
      ++p, ++q;
    } else if (cell(p + 1, q) >= cell(p, q + 1)) {
      ++p;
    } else {
      ++q;
    }
  }
  return pairs;
}

// A run of removals followed by a run of additions at the same place is a run of changed
// lines: the lines a hint apart paired first, the others in order between them.
void PairEdits(const std::vector<Edit>& edits, const Keys& first, const Keys& second,
               const HintOf& hint, std::vector<Difference>& differences) {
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
    std::size_t removed = 0;
    std::size_t added = 0;
    for (; e < edits.size(); ++e) {
      if (edits[e].removed && edits[e].index == i + removed) {
        ++removed;
      } else if (!edits[e].removed && edits[e].index == j + added) {
        ++added;
      } else {
        break;  // equal lines come first
      }
    }
    std::size_t p = 0;
    std::size_t q = 0;
    for (const auto& [hinted_p, hinted_q] :
         HintedPairs(first, i, removed, second, j, added, hint)) {
      PairInOrder(i + p, hinted_p - p, j + q, hinted_q - q, differences);
      Difference pair{Signed(i + hinted_p), Signed(j + hinted_q), -1};
      pair.hinted = true;
      differences.push_back(pair);
      p = hinted_p + 1;
      q = hinted_q + 1;
    }
    PairInOrder(i + p, removed - p, j + q, added - q, differences);
    i += removed;
    j += added;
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
         (*x.keys)[static_cast<std::size_t>(x.index)] ==
             (*y.keys)[static_cast<std::size_t>(y.index)];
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
  const std::uint64_t key = (*line.keys)[static_cast<std::size_t>(line.index)];
  for (const std::ptrdiff_t beside : {line.index - 1, line.index + 1}) {
    if (beside < 0 || static_cast<std::size_t>(beside) >= line.keys->size() ||
        (*line.keys)[static_cast<std::size_t>(beside)] != key) {
      continue;
    }
    const auto named =
        std::find_if(differences.begin(), differences.end(), [&](const Difference& other) {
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

bool CompareTypings(const Keys& first, const Keys& second, std::vector<Difference>& differences,
                    const HintOf& hint) {
  std::vector<Edit> edits;
  if (!ShortestEdit(first, second, static_cast<std::size_t>(kMostEdits), edits)) return false;
  PairEdits(edits, first, second, hint, differences);
  NameDifferences(first, second, differences);
  return true;
}
