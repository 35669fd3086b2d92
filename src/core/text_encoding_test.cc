#include "core/text_encoding.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/catalogue.h"

namespace {

TEST(Latin1ToUtf8, ConvertsEveryByteAboveAscii) {
  EXPECT_EQ(Latin1ToUtf8("L\xE4nder"), "L\xC3\xA4nder");
  EXPECT_EQ(Latin1ToUtf8("\x7F\x80\xFF"), "\x7F\xC2\x80\xC3\xBF");
  EXPECT_EQ(Latin1ToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
  EXPECT_EQ(Latin1ToUtf8(kQuestions[1].options[4]), "5.) Keines von diesen L\xC3\xA4ndern");
}

// Through a stream as the programs use it: single characters, runs and flushes.
TEST(Utf8FromLatin1Buffer, ConvertsWhatAStreamWrites) {
  std::ostringstream target;
  Utf8FromLatin1Buffer converter(target.rdbuf());
  std::ostream out(&converter);
  out << kQuestions[1].options[4] << '\n' << '\xE4' << 42 << std::flush;
  out.write("\xE4\xE4x", 3);
  EXPECT_TRUE(out.good());
  EXPECT_EQ(target.str(),
            "5.) Keines von diesen L\xC3\xA4ndern\n\xC3\xA4"
            "42\xC3\xA4\xC3\xA4x");
}

// A byte above ASCII at each place of a long run written at once, where the run is looked
// at eight bytes at a time.
TEST(Utf8FromLatin1Buffer, FindsEachByteAboveAsciiInALongRun) {
  for (std::size_t at = 0; at < 20; ++at) {
    std::string text(20, 'x');
    text[at] = '\xE4';
    std::ostringstream target;
    Utf8FromLatin1Buffer converter(target.rdbuf());
    std::ostream out(&converter);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    EXPECT_EQ(target.str(), Latin1ToUtf8(text)) << at;
    EXPECT_EQ(target.str().size(), 21u) << at;
  }
}

}  // namespace
