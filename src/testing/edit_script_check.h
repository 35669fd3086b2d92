// Checks of an edit script against the plain longest-common-subsequence count, for the
// edit search's tests and its fuzz target; quadratic, for small inputs only.
#ifndef UMFRAGE_TESTING_EDIT_SCRIPT_CHECK_H_
#define UMFRAGE_TESTING_EDIT_SCRIPT_CHECK_H_

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "evaluation/comparison/edit_script.h"

// The length of a longest common subsequence, the slow sure way.
inline std::size_t CommonLength(const EditKeys& a, const EditKeys& b) {
  std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                         : std::max(table[i - 1][j], table[i][j - 1]);
    }
  }
  return table[a.size()][b.size()];
}

// What is wrong with `edits` as a shortest edit from `a` to `b`: each removal and addition
// in range, in order (removals of a place before its additions), the elements left equal
// one by one, and no more edits than the longest common subsequence leaves. Empty when
// nothing is.
inline std::string EditScriptProblem(const EditKeys& a, const EditKeys& b,
                                     const std::vector<Edit>& edits) {
  std::vector<bool> removed(a.size());
  std::vector<bool> added(b.size());
  std::size_t last_removed = 0;
  std::size_t last_added = 0;
  bool any_removed = false;
  bool any_added = false;
  for (const Edit& edit : edits) {
    std::vector<bool>& named = edit.removed ? removed : added;
    if (edit.index >= named.size()) return "an edit beyond its sequence";
    if (named[edit.index]) return "an element edited twice";
    std::size_t& last = edit.removed ? last_removed : last_added;
    bool& any = edit.removed ? any_removed : any_added;
    if (any && edit.index <= last) return "edits out of order";
    named[edit.index] = true;
    last = edit.index;
    any = true;
  }
  EditKeys kept_a;
  EditKeys kept_b;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!removed[i]) kept_a.push_back(a[i]);
  }
  for (std::size_t j = 0; j < b.size(); ++j) {
    if (!added[j]) kept_b.push_back(b[j]);
  }
  if (kept_a != kept_b) return "the elements left differ";
  if (edits.size() != a.size() + b.size() - 2 * CommonLength(a, b)) return "not a shortest edit";
  return "";
}

#endif  // UMFRAGE_TESTING_EDIT_SCRIPT_CHECK_H_
