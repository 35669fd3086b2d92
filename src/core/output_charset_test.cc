#include "core/output_charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// One source text per row, as each character set shows it.
TEST(InCharset, EachTextInEachCharset) {
  const struct {
    const char* utf8;
    const char* latin1;
    const char* windows1252;
    const char* ascii;
  } rows[] = {
      {"Prüfen Sie",
       "Pr\xFC"
       "fen Sie",
       "Pr\xFC"
       "fen Sie",
       "Pruefen Sie"},
      {"hängen zusammen", "h\xE4ngen zusammen", "h\xE4ngen zusammen", "haengen zusammen"},
      {"Überblick: schön groß",
       "\xDC"
       "berblick: sch\xF6n gro\xDF",
       "\xDC"
       "berblick: sch\xF6n gro\xDF",
       "Ueberblick: schoen gross"},
      {"Ärger, Öl", "\xC4rger, \xD6l", "\xC4rger, \xD6l", "Aerger, Oel"},
      {"Cramérs V", "Cram\xE9rs V", "Cram\xE9rs V", "Cramers V"},
      {"Frage 1 × Frage 2", "Frage 1 \xD7 Frage 2", "Frage 1 \xD7 Frage 2", "Frage 1 x Frage 2"},
      {"χ² = 3", "Chi\xB2 = 3", "Chi\xB2 = 3", "Chi2 = 3"},
      {"unter −1,96", "unter -1,96", "unter -1,96", "unter -1,96"},
      {"„so“ – …", "\"so\" - ...", "\x84so\x93 \x96 \x85", "\"so\" - ..."},
      {"10\u00A0%", "10\xA0%", "10\xA0%", "10 %"},
      {"plain ASCII, 0-9 \\ \"x\"", "plain ASCII, 0-9 \\ \"x\"", "plain ASCII, 0-9 \\ \"x\"",
       "plain ASCII, 0-9 \\ \"x\""},
      // No transliteration known: the bytes escaped, as Printable shows them.
      {"Łódź",
       "\\xC5\\x81\xF3"
       "d\\xC5\\xBA",
       "\\xC5\\x81\xF3"
       "d\\xC5\\xBA",
       "\\xC5\\x81\\xC3\\xB3d\\xC5\\xBA"},
      // No UTF-8: a lone ISO 8859-1 byte, a cut sequence, an overlong "/", a surrogate.
      {"L\xE4nder", "L\\xE4nder", "L\\xE4nder", "L\\xE4nder"},
      {"ab\xC3", "ab\\xC3", "ab\\xC3", "ab\\xC3"},
      {"\xC0\xAF", "\\xC0\\xAF", "\\xC0\\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80", "\\xED\\xA0\\x80"},
      // A C1 control: a character of none of them (the byte 80 is the euro in 1252).
      {"\xC2\x80", "\\xC2\\x80", "\\xC2\\x80", "\\xC2\\x80"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(InCharset(row.utf8, Charset::kUtf8), row.utf8);
    EXPECT_EQ(InCharset(row.utf8, Charset::kLatin1), row.latin1) << row.utf8;
    EXPECT_EQ(InCharset(row.utf8, Charset::kWindows1252), row.windows1252) << row.utf8;
    EXPECT_EQ(InCharset(row.utf8, Charset::kAscii), row.ascii) << row.utf8;
  }
  EXPECT_EQ(InCharset(std::string("a\0b", 3), Charset::kAscii), std::string("a\0b", 3));
  EXPECT_EQ(InCharset("\xF0\x9F\x98\x80", Charset::kAscii), "\\xF0\\x9F\\x98\\x80");  // U+1F600
}

// A name is never shown as a look-alike: what a character set lacks is escaped, also
// where InCharset would transliterate it.
TEST(InCharsetExactly, EscapesWhatTheCharsetLacks) {
  const struct {
    const char* utf8;
    const char* latin1;
    const char* windows1252;
    const char* ascii;
  } rows[] = {
      {"codes.txt", "codes.txt", "codes.txt", "codes.txt"},
      {"M\xC3\xBCller", "M\xFCller", "M\xFCller", "M\\xC3\\xBCller"},
      {"Y\xC4\xB1lmaz", "Y\\xC4\\xB1lmaz", "Y\\xC4\\xB1lmaz", "Y\\xC4\\xB1lmaz"},
      {"\xC5\x9E"
       "en",
       "\\xC5\\x9E"
       "en",
       "\\xC5\\x9E"
       "en",
       "\\xC5\\x9E"
       "en"},
      {"\xE6\x97\xA5", "\\xE6\\x97\\xA5", "\\xE6\\x97\\xA5", "\\xE6\\x97\\xA5"},
      // Characters InCharset writes otherwise: the euro, which 1252 has; a minus and chi.
      {"\xE2\x82\xAC", "\\xE2\\x82\\xAC", "\x80", "\\xE2\\x82\\xAC"},
      {"\xE2\x88\x92\xCF\x87", "\\xE2\\x88\\x92\\xCF\\x87", "\\xE2\\x88\\x92\\xCF\\x87",
       "\\xE2\\x88\\x92\\xCF\\x87"},
      {"\xC3\x9F", "\xDF", "\xDF", "\\xC3\\x9F"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(InCharsetExactly(row.utf8, Charset::kUtf8), row.utf8);
    EXPECT_EQ(InCharsetExactly(row.utf8, Charset::kLatin1), row.latin1) << row.utf8;
    EXPECT_EQ(InCharsetExactly(row.utf8, Charset::kWindows1252), row.windows1252) << row.utf8;
    EXPECT_EQ(InCharsetExactly(row.utf8, Charset::kAscii), row.ascii) << row.utf8;
  }
  // InCharset itself still transliterates.
  EXPECT_EQ(InCharset("M\xC3\xBCller", Charset::kAscii), "Mueller");
}

TEST(Utf8Of, OutsideTextFromEachCharset) {
  EXPECT_EQ(Utf8Of("M\xFCller \xE4.txt", Charset::kLatin1), "Müller ä.txt");
  EXPECT_EQ(Utf8Of("\x80 \x84"
                   "a\x93 \x9F \xFC",
                   Charset::kWindows1252),
            "€ „a“ Ÿ ü");
  EXPECT_EQ(Utf8Of("Müller.txt", Charset::kUtf8), "Müller.txt");
  EXPECT_EQ(Utf8Of("M\\xC3\\xBCller.txt", Charset::kAscii), "M\\xC3\\xBCller.txt");
  // There and back.
  for (Charset charset : {Charset::kLatin1, Charset::kWindows1252}) {
    EXPECT_EQ(InCharset(Utf8Of("Gr\xFC\xDF"
                               "e \xC4\xD6\xDC",
                               charset),
                        charset),
              "Gr\xFC\xDF"
              "e \xC4\xD6\xDC");
  }
  // Every character of code page 1252 there and back, those of 80 to 9F too, as a message
  // shows a file name (Printable) beside its own words.
  std::string every;
  for (int byte = 0x20; byte <= 0xFF; ++byte) {
    if (byte != 0x7F && Windows1252Defines(static_cast<unsigned char>(byte))) {
      every += static_cast<char>(byte);
    }
  }
  EXPECT_EQ(InCharset(Utf8Of(every, Charset::kWindows1252), Charset::kWindows1252), every);
}

// Appended to what stands there, each byte as \x and two capital hex digits.
TEST(AppendEscaped, EachByteAsItsHexDigits) {
  std::string out = "a";
  AppendEscaped(out, "");
  EXPECT_EQ(out, "a");
  AppendEscaped(out, std::string("\0\x09\x7F\x80\xAB\xFF", 6));
  EXPECT_EQ(out, "a\\x00\\x09\\x7F\\x80\\xAB\\xFF");
  for (int byte = 0; byte <= 0xFF; ++byte) {
    std::string one;
    AppendEscaped(one, std::string(1, static_cast<char>(byte)));
    char expected[5];
    std::snprintf(expected, sizeof expected, "\\x%02X", static_cast<unsigned>(byte));
    EXPECT_EQ(one, expected) << byte;
  }
}

// A text each character set shows otherwise, so that only the user's gives the same.
TEST(InUserCharset, TurnsIntoTheUserCharset) {
  const char text[] = "„Prüfen“ – ok";
  EXPECT_EQ(InUserCharset(text), InCharset(text, UserCharset()));
  for (Charset charset :
       {Charset::kUtf8, Charset::kLatin1, Charset::kWindows1252, Charset::kAscii}) {
    if (charset != UserCharset()) {
      EXPECT_NE(InUserCharset(text), InCharset(text, charset));
    }
  }
}

TEST(CharsetOfEnvironment, FollowsTheLocaleAndLeavesItsOwn) {
  static char classic[] = "LC_ALL=C";
  static char utf8[] = "LC_ALL=C.UTF-8";
  static char latin1[] = "LC_ALL=de_DE.ISO-8859-1";
  std::setlocale(LC_CTYPE, "C");
  putenv(classic);
  EXPECT_EQ(CharsetOfEnvironment(), Charset::kAscii);
  putenv(utf8);
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(CharsetOfEnvironment(), Charset::kUtf8);
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
  }
  putenv(latin1);
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(CharsetOfEnvironment(), Charset::kLatin1);
  }
  // A locale that is not installed is no UTF-8, whatever its name says.
  static char missing[] = "LC_ALL=xx_XX.UTF-8";
  putenv(missing);
  EXPECT_EQ(CharsetOfEnvironment(), Charset::kAscii);
  putenv(classic);
  // The process's own locale is left as it was also where it is not "C".
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
    EXPECT_EQ(CharsetOfEnvironment(), Charset::kAscii);
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    std::setlocale(LC_CTYPE, "C");
  }
}

// Each eight-bit character set a locale can name, from locales made for the test in a
// folder of its own (LOCPATH), so that it runs where none of them is installed.
TEST(CharsetOfEnvironment, NamesEachEightBitCodeset) {
  const struct {
    const char* charmap;
    Charset charset;
  } rows[] = {
      {"ISO-8859-1", Charset::kLatin1},
      {"ISO-8859-15", Charset::kLatin1},
      {"CP1252", Charset::kWindows1252},
      {"ISO-8859-2", Charset::kAscii},  // not one the texts are turned into
  };
  char folder[] = "/tmp/umfrage-locales-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  bool made = true;
  for (const auto& row : rows) {
    const std::string command = "localedef -c -i de_DE -f " + std::string(row.charmap) + " " +
                                folder + "/" + row.charmap + " >/dev/null 2>&1";
    made = made && std::system(command.c_str()) == 0;
  }
  if (!made) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "localedef cannot make the locales";
  }
  setenv("LOCPATH", folder, 1);
  // The process's own locale, neither the environment's nor "C", is left as it was.
  EXPECT_NE(std::setlocale(LC_CTYPE, "ISO-8859-2"), nullptr);
  for (const auto& row : rows) {
    setenv("LC_ALL", row.charmap, 1);
    EXPECT_EQ(CharsetOfEnvironment(), row.charset) << row.charmap;
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "ISO-8859-2");
  }
  std::setlocale(LC_CTYPE, "C");
  unsetenv("LOCPATH");
  setenv("LC_ALL", "C", 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
