// A screen and a keyboard for dialogues whose output is not tied to their input (a window,
// a pipe): the keys come only once everything written so far has been flushed.
#ifndef UMFRAGE_TESTING_FLUSHED_SCREEN_H_
#define UMFRAGE_TESTING_FLUSHED_SCREEN_H_

#include <cstddef>
#include <sstream>
#include <streambuf>
#include <string>

// Shows what was written only when it is flushed.
class Screen : public std::stringbuf {
 public:
  std::size_t shown = 0;

 private:
  int sync() override;
};

// Keys typed one line at a time; counts the lines typed while the screen still lacked
// something written.
class Keys : public std::streambuf {
 public:
  Keys(std::string typed, const Screen& screen);
  int unseen = 0;

 private:
  int_type underflow() override;
  std::string typed_;
  const Screen& screen_;
  std::size_t next_ = 0;
};

#endif  // UMFRAGE_TESTING_FLUSHED_SCREEN_H_
