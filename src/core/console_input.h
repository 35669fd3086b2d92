// What is typed into a console, as UTF-8, the form the programs keep text in. A Windows
// console's input code page (437, or 850 on a German Windows, where "ü" is the byte 81) is
// neither UTF-8 nor the 1252 its output is shown in, and has no "ı" or "Ş" at all; so there
// the typed text is read as UTF-16, and a file dragged into the window comes by its own
// name. Standard input that is no console, and every input on POSIX, is read as it is.
#ifndef UMFRAGE_CORE_CONSOLE_INPUT_H_
#define UMFRAGE_CORE_CONSOLE_INPUT_H_

#include <istream>
#include <memory>
#include <streambuf>

class TypedInUtf8 {
 public:
  // Acts on `in` for as long as it lives, if it is standard input and that is a console.
  explicit TypedInUtf8(std::istream& in);
  // Puts back the stream's own buffer where it was replaced.
  ~TypedInUtf8() {
    if (original_ != nullptr) in_.rdbuf(original_);
  }
  TypedInUtf8(const TypedInUtf8&) = delete;
  TypedInUtf8& operator=(const TypedInUtf8&) = delete;

 private:
  std::istream& in_;
  std::unique_ptr<std::streambuf> reader_;
  std::streambuf* original_ = nullptr;
};

#endif  // UMFRAGE_CORE_CONSOLE_INPUT_H_
