#include <windows.h>

#include <iostream>
#include <string>

#include "core/console_input.h"
#include "core/wide_text.h"

namespace {

// A console's line as ReadConsoleW gives it, turned into UTF-8.
class ConsoleReader : public std::streambuf {
 public:
  explicit ConsoleReader(HANDLE console) : console_(console) {}

 protected:
  int_type underflow() override {
    while (gptr() == egptr()) {
      wchar_t wide[kUnitsPerRead];
      DWORD read = 0;
      // Nothing read is the end: Ctrl+C ends the read so, and a closed console fails it.
      if (!ReadConsoleW(console_, wide, kUnitsPerRead, &read, nullptr) || read == 0) {
        return traits_type::eof();
      }
      std::u16string units = pending_lead_;
      units.append(wide, wide + read);
      pending_lead_.clear();
      // Ctrl+Z at the start of a line ends what is typed, as in every console program.
      if (at_line_start_ && units.front() == kEndOfInput) return traits_type::eof();
      // The two halves of a character beyond the first plane may come in two reads.
      if (units.back() >= 0xD800 && units.back() < 0xDC00) {
        pending_lead_ = units.substr(units.size() - 1);
        units.pop_back();
      }
      at_line_start_ = units.empty() ? at_line_start_ : units.back() == u'\n';
      text_ = Utf8OfUtf16(units);
      setg(text_.data(), text_.data(), text_.data() + text_.size());
    }
    return traits_type::to_int_type(*gptr());
  }

 private:
  static constexpr DWORD kUnitsPerRead = 4096;
  static constexpr char16_t kEndOfInput = 0x1A;
  HANDLE console_;
  std::string text_;
  std::u16string pending_lead_;
  bool at_line_start_ = true;
};

}  // namespace

TypedInUtf8::TypedInUtf8(std::istream& in) : in_(in) {
  if (&in_ != &std::cin) return;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  if (!GetConsoleMode(input, &mode)) return;  // a file or a pipe: its bytes as they are
  reader_ = std::make_unique<ConsoleReader>(input);
  original_ = in_.rdbuf(reader_.get());
}
