#include "evaluation/comparison/edit_script.h"

#include <algorithm>
#include <utility>

namespace {

class ShortestEdits {
 public:
  // The furthest the search looks from its two ends is half the edits: the middle of a
  // shortest path of at most `most_edits` edits lies within half of them.
  ShortestEdits(const EditKeys& a, const EditKeys& b, std::size_t most_edits)
      : a_(a),
        b_(b),
        most_edits_(most_edits),
        most_depth_(static_cast<std::ptrdiff_t>(most_edits / 2)),
        forward_(static_cast<std::size_t>(2 * most_depth_ + 1)),
        backward_(forward_.size()) {}

  bool Run(std::vector<Edit>& edits) {
    Compare(0, a_.size(), 0, b_.size());
    if (too_many_) edits_.clear();
    edits = std::move(edits_);
    return !too_many_;
  }

 private:
  struct Snake {
    std::size_t x_begin, y_begin, x_end, y_end;
  };
  // A snake of one direction in its own coordinates: where it began and how far it went.
  struct Reach {
    std::ptrdiff_t x_begin, y_begin, x, y;
  };

  void Compare(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
    if (too_many_) return;
    while (a0 < a1 && b0 < b1 && a_[a0] == b_[b0]) ++a0, ++b0;
    while (a0 < a1 && b0 < b1 && a_[a1 - 1] == b_[b1 - 1]) --a1, --b1;
    if (a0 == a1 || b0 == b1) {
      // What is left on one side only: as many edits as elements, counted against the cap
      // before they are made, as a file against its first half has half a file of them.
      if (edits_.size() + (a1 - a0) + (b1 - b0) > most_edits_) {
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
  // the path is longer than the cap allows.
  bool MiddleSnake(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1, Snake& snake) {
    const auto n = static_cast<std::ptrdiff_t>(a1 - a0);
    const auto m = static_cast<std::ptrdiff_t>(b1 - b0);
    const std::ptrdiff_t delta = n - m;
    const bool odd = (delta & 1) != 0;
    const std::ptrdiff_t most = (n + m + 1) / 2;
    const std::ptrdiff_t last_d = std::min(most, most_depth_);
    const std::ptrdiff_t offset = most_depth_;  // diagonal k, -last_d to last_d, at k + offset
    const auto at = [&](std::ptrdiff_t k) { return static_cast<std::size_t>(k + offset); };
    const auto same_forward = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return a_[a0 + static_cast<std::size_t>(x)] == b_[b0 + static_cast<std::size_t>(y)];
    };
    const auto same_backward = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
      return a_[a1 - 1 - static_cast<std::size_t>(x)] == b_[b1 - 1 - static_cast<std::size_t>(y)];
    };
    // Round d on diagonal k of one direction: on from the neighbour that reached further,
    // then along the equal elements; the furthest x, kept in `furthest`, and the snake's
    // start. Each round d reads only the diagonals round d - 1 wrote; round 0 starts at 0.
    const auto extend = [&](std::vector<std::ptrdiff_t>& furthest, std::ptrdiff_t d,
                            std::ptrdiff_t k, const auto& same) {
      std::ptrdiff_t x = d == 0 ? 0
                         : (k == -d || (k != d && furthest[at(k - 1)] < furthest[at(k + 1)]))
                             ? furthest[at(k + 1)]
                             : furthest[at(k - 1)] + 1;
      std::ptrdiff_t y = x - k;
      const std::ptrdiff_t x_begin = x;
      const std::ptrdiff_t y_begin = y;
      while (x < n && y < m && same(x, y)) ++x, ++y;
      furthest[at(k)] = x;
      return Reach{x_begin, y_begin, x, y};
    };
    for (std::ptrdiff_t d = 0; d <= last_d; ++d) {
      for (std::ptrdiff_t k = -d; k <= d; k += 2) {
        const Reach r = extend(forward_, d, k, same_forward);
        const std::ptrdiff_t reverse_k = delta - k;
        if (odd && reverse_k >= -(d - 1) && reverse_k <= d - 1 &&
            r.x + backward_[at(reverse_k)] >= n) {
          snake = {Index(r.x_begin), Index(r.y_begin), Index(r.x), Index(r.y)};
          return true;
        }
      }
      for (std::ptrdiff_t k = -d; k <= d; k += 2) {
        const Reach r = extend(backward_, d, k, same_backward);
        const std::ptrdiff_t forward_k = delta - k;
        if (!odd && forward_k >= -d && forward_k <= d && r.x + forward_[at(forward_k)] >= n) {
          snake = {Index(n - r.x), Index(m - r.y), Index(n - r.x_begin), Index(m - r.y_begin)};
          return true;
        }
      }
    }
    return false;  // the paths meet by d = most, so only past the cap
  }

  static std::size_t Index(std::ptrdiff_t value) { return static_cast<std::size_t>(value); }

  const EditKeys& a_;
  const EditKeys& b_;
  const std::size_t most_edits_;
  const std::ptrdiff_t most_depth_;
  std::vector<std::ptrdiff_t> forward_;   // furthest x on each diagonal, from the start
  std::vector<std::ptrdiff_t> backward_;  // the same from the end, in reversed coordinates
  std::vector<Edit> edits_;
  bool too_many_ = false;
};

}  // namespace

bool ShortestEdit(const EditKeys& first, const EditKeys& second, std::size_t most_edits,
                  std::vector<Edit>& edits) {
  return ShortestEdits(first, second, most_edits).Run(edits);
}
