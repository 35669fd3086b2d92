// A shortest edit script between two sequences of keys, as diff finds one between files.
#ifndef UMFRAGE_EVALUATION_COMPARISON_EDIT_SCRIPT_H_
#define UMFRAGE_EVALUATION_COMPARISON_EDIT_SCRIPT_H_

#include <cstddef>
#include <cstdint>
#include <vector>

using EditKeys = std::vector<std::uint64_t>;

// One edit, in the order of the script: element `index` of the first sequence removed, or
// element `index` of the second added.
struct Edit {
  bool removed;
  std::size_t index;
};

// A shortest edit turning `first` into `second` (Myers' algorithm, in linear space), each
// run of removals before the additions at the same place. False, with `edits` empty, when
// it takes more than `most_edits` edits (an even number): the search's time grows with the
// elements times the edits, so it stops there.
bool ShortestEdit(const EditKeys& first, const EditKeys& second, std::size_t most_edits,
                  std::vector<Edit>& edits);

#endif  // UMFRAGE_EVALUATION_COMPARISON_EDIT_SCRIPT_H_
