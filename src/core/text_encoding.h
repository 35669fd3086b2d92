// The texts are ISO 8859-1; UTF-8 terminals and documents need them converted.
#ifndef UMFRAGE_CORE_TEXT_ENCODING_H_
#define UMFRAGE_CORE_TEXT_ENCODING_H_

#include <streambuf>
#include <string>
#include <string_view>

std::string Latin1ToUtf8(std::string_view latin1);

// Passes everything written to it on to `target` as UTF-8, and flushes it with its own.
class Utf8FromLatin1Buffer : public std::streambuf {
 public:
  explicit Utf8FromLatin1Buffer(std::streambuf* target) : target_(target) {}

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override { return target_->pubsync(); }

 private:
  std::streambuf* target_;
};

#endif  // UMFRAGE_CORE_TEXT_ENCODING_H_
