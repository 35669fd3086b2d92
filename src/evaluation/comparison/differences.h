// The differences between two typings of one stack of slips, named as the operator looks
// for them on the slips: a changed line, a skipped or extra one, one typed twice, two
// neighbours typed in the other order.
#ifndef UMFRAGE_EVALUATION_COMPARISON_DIFFERENCES_H_
#define UMFRAGE_EVALUATION_COMPARISON_DIFFERENCES_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "evaluation/comparison/edit_script.h"

// One difference. `first`/`second` index the lines; -1 where that side has none, and then
// `after` is the index of the line that side's missing line would follow (-1: before all).
//   kChanged: line `first` was typed as line `second`; `hinted` where one of them is a
//             single slip of the pen away from the other (the typo hint);
//   kMissing: a line in one typing only;
//   kDoubled: a line in one typing only that is a second copy of the line `like` beside it;
//   kSwapped: lines `first`, `first` + 1 stand in the other order at `second`, `second` + 1.
struct Difference {
  enum Kind { kChanged, kMissing, kDoubled, kSwapped };
  std::ptrdiff_t first;
  std::ptrdiff_t second;
  std::ptrdiff_t after;
  Kind kind = kChanged;
  std::ptrdiff_t like = -1;
  bool hinted = false;
};

using Keys = EditKeys;

// The key of the one line a single slip of the pen turns into the line of this key, where
// there is one (for codes: the typo hint).
using HintOf = std::function<std::optional<std::uint64_t>(std::uint64_t)>;

// Beyond this many removed and added lines, two files are no typings of one stack, and the
// search, whose time grows with the lines times the edits, stops.
inline constexpr std::ptrdiff_t kMostEdits = 2000;

// A shortest edit between the two key sequences, with each run of removed lines paired
// with the run of added lines beside it: first a line with one a hint away on the other
// side (the same slip, mistyped), the others in order between those. A line beside a copy
// of itself is named doubled and two lines in the other order a swap. False when it takes
// more than kMostEdits removed and added lines.
bool CompareTypings(const Keys& first, const Keys& second, std::vector<Difference>& differences,
                    const HintOf& hint = {});

#endif  // UMFRAGE_EVALUATION_COMPARISON_DIFFERENCES_H_
