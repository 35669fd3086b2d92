/*
 * A flush records how much the screen holds; before handing over another line, the keyboard
 * compares that with everything written and counts a mismatch.
 */
#include "testing/flushed_screen.h"

#include <utility>

int Screen::sync() {
  shown = str().size();
  return 0;
}

Keys::Keys(std::string typed, const Screen& screen) : typed_(std::move(typed)), screen_(screen) {}

Keys::int_type Keys::underflow() {
  if (screen_.shown != screen_.str().size()) ++unseen;
  if (next_ == typed_.size()) return traits_type::eof();
  const std::size_t end = typed_.find('\n', next_) + 1;
  setg(&typed_[next_], &typed_[next_], &typed_[end]);
  next_ = end;
  return traits_type::to_int_type(*gptr());
}
