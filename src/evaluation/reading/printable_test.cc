#include "evaluation/reading/printable.h"

#include <gtest/gtest.h>

#include <string>

#include "core/file_name.h"

namespace {

TEST(Printable, EscapesWhatATerminalWouldObey) {
  for (Charset charset :
       {Charset::kUtf8, Charset::kLatin1, Charset::kWindows1252, Charset::kAscii}) {
    EXPECT_EQ(Printable("codes.txt", charset), "codes.txt");
    EXPECT_EQ(Printable("\x1b[2Jx", charset), "\\x1B[2Jx");
    EXPECT_EQ(Printable(std::string("a\0\r\n\x7f", 5), charset), "a\\x00\\x0D\\x0A\\x7F");
    // Windows paths read as they are written.
    EXPECT_EQ(Printable("C:\\Umfrage\\codes.txt", charset), "C:\\Umfrage\\codes.txt");
    EXPECT_EQ(Printable("1234567890", charset, 4), "1234...");
    EXPECT_EQ(Printable("1234", charset, 4), "1234");
  }
}

// Each character set shows its own letters and escapes what it lacks.
TEST(Printable, LettersOfTheCharsetShown) {
  const struct {
    const char* text;
    Charset charset;
    const char* shown;
  } rows[] = {
      {"M\xC3\xBCller.txt", Charset::kUtf8, "M\xC3\xBCller.txt"},
      {"M\xC3\xBCller.txt", Charset::kAscii, "M\\xC3\\xBCller.txt"},
      {"M\xFCller.txt", Charset::kUtf8, "M\\xFCller.txt"},  // no UTF-8
      {"M\xFCller.txt", Charset::kLatin1, "M\xFCller.txt"},
      {"M\xFCller.txt", Charset::kWindows1252, "M\xFCller.txt"},
      {"M\xFCller.txt", Charset::kAscii, "M\\xFCller.txt"},
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", Charset::kUtf8, "\xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"\x80\x84\x81\x8D\x9F", Charset::kWindows1252, "\x80\x84\\x81\\x8D\x9F"},
      {"\x80\x84\xA0", Charset::kLatin1, "\\x80\\x84\xA0"},
      // C1 controls and a right-to-left override, which would show "exe.txt" as "txt.exe".
      {"a\xC2\x9B"
       "b",
       Charset::kUtf8, "a\\xC2\\x9Bb"},
      // The first and the last C1 control, and the first character after them.
      {"\xC2\x80\xC2\x9F\xC2\xA0", Charset::kUtf8, "\\xC2\\x80\\xC2\\x9F\xC2\xA0"},
      {"x\xE2\x80\xAEtxt.exe", Charset::kUtf8, "x\\xE2\\x80\\xAEtxt.exe"},
      // The other marks that turn the direction: U+200E, U+200F, U+202A, U+2066 and U+2069;
      // and the characters around them that are shown, U+2010, U+202F, U+2065 and U+2070.
      {"\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x81\xA6\xE2\x81\xA9", Charset::kUtf8,
       "\\xE2\\x80\\x8E\\xE2\\x80\\x8F\\xE2\\x80\\xAA\\xE2\\x81\\xA6\\xE2\\x81\\xA9"},
      {"\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xB0", Charset::kUtf8,
       "\xE2\x80\x90\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xB0"},
      // Every other format character and the separators, which show nothing or break the
      // line: U+200B, U+200D, U+2028, U+2029, U+2060, U+206A, U+FEFF, U+00AD, U+E0001.
      {"a\xE2\x80\x8B"
       "b\xE2\x80\x8D"
       "c",
       Charset::kUtf8, "a\\xE2\\x80\\x8Bb\\xE2\\x80\\x8Dc"},
      {"\xE2\x80\xA8\xE2\x80\xA9", Charset::kUtf8, "\\xE2\\x80\\xA8\\xE2\\x80\\xA9"},
      {"\xE2\x81\xA0\xE2\x81\xAA", Charset::kUtf8, "\\xE2\\x81\\xA0\\xE2\\x81\\xAA"},
      {"\xEF\xBB\xBFx", Charset::kUtf8, "\\xEF\\xBB\\xBFx"},
      {"Stra\xC2\xAD"
       "e",
       Charset::kUtf8, "Stra\\xC2\\xADe"},
      {"\xF3\xA0\x80\x81", Charset::kUtf8, "\\xF3\\xA0\\x80\\x81"},
      // The soft hyphen in the one-byte sets too, its neighbours shown.
      {"\xAC\xAD\xAE", Charset::kLatin1, "\xAC\\xAD\xAE"},
      {"\xAC\xAD\xAE", Charset::kWindows1252, "\xAC\\xAD\xAE"},
      // Not UTF-8: cut, overlong, a surrogate.
      {"ab\xC3", Charset::kUtf8, "ab\\xC3"},
      {"\xC0\xAF", Charset::kUtf8, "\\xC0\\xAF"},
      {"\xED\xA0\x80", Charset::kUtf8, "\\xED\\xA0\\x80"},
      // The first character of three bytes, the last of all, and the first beyond it.
      {"\xE0\xA0\x80", Charset::kUtf8, "\xE0\xA0\x80"},
      {"\xF4\x8F\xBF\xBF", Charset::kUtf8, "\xF4\x8F\xBF\xBF"},
      {"\xF4\x90\x80\x80", Charset::kUtf8, "\\xF4\\x90\\x80\\x80"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Printable(row.text, row.charset), row.shown) << row.text;
  }
  // The cut counts characters: a UTF-8 sequence is one, whole, in every character set; a
  // byte that is none is one.
  EXPECT_EQ(Printable("ab\xC3\xBC"
                      "cd",
                      Charset::kUtf8, 3),
            "ab\xC3\xBC...");
  EXPECT_EQ(Printable("ab\xC3\xBC"
                      "cd",
                      Charset::kAscii, 3),
            "ab\\xC3\\xBC...");
  EXPECT_EQ(Printable("ab\xC3\xBC", Charset::kAscii, 3), "ab\\xC3\\xBC");
  EXPECT_EQ(Printable("ab\xFC"
                      "cd",
                      Charset::kUtf8, 3),
            "ab\\xFC...");
  EXPECT_EQ(Printable("\x1B\x1B\x1B", Charset::kUtf8, 2), "\\x1B\\x1B...");
  std::string euros;
  for (int i = 0; i < 41; ++i) euros += "\xE2\x82\xAC";
  EXPECT_EQ(Printable(euros, Charset::kUtf8, 40), euros.substr(0, 120) + "...");
  EXPECT_EQ(Printable(euros.substr(0, 120), Charset::kUtf8, 40), euros.substr(0, 120));
  std::string escaped_euros;
  for (int i = 0; i < 40; ++i) escaped_euros += "\\xE2\\x82\\xAC";
  EXPECT_EQ(Printable(euros, Charset::kAscii, 40), escaped_euros + "...");
  // Once shown, shown again the same: the reports show a name as the messages did.
  for (Charset charset : {Charset::kUtf8, Charset::kWindows1252, Charset::kAscii}) {
    const std::string once = Printable("M\xC3\xBC\x1b\xFC", charset);
    EXPECT_EQ(Printable(once, charset), once);
  }
}

// Names are the platform's: UTF-8 on Windows, shown letter by letter in the window's code
// page; bytes of the locale on POSIX, shown as any outside text is.
TEST(PrintableName, ANameInEachCharset) {
  const struct {
    const char* name;
    Charset charset;
    const char* on_windows;
    const char* on_posix;
  } rows[] = {
      {"M\xC3\xBCller.txt", Charset::kWindows1252, "M\xFCller.txt", "M\xC3\xBCller.txt"},
      {"M\xC3\xBCller.txt", Charset::kLatin1, "M\xFCller.txt", "M\xC3\xBCller.txt"},
      {"M\xC3\xBCller.txt", Charset::kUtf8, "M\xC3\xBCller.txt", "M\xC3\xBCller.txt"},
      {"M\xC3\xBCller.txt", Charset::kAscii, "M\\xC3\\xBCller.txt", "M\\xC3\\xBCller.txt"},
      {"Y\xC4\xB1lmaz.txt", Charset::kWindows1252, "Y\\xC4\\xB1lmaz.txt", "Y\xC4\xB1lmaz.txt"},
      {"\xE6\x97\xA5.txt", Charset::kWindows1252, "\\xE6\\x97\\xA5.txt", "\xE6\x97\xA5.txt"},
      {"\xE6\x97\xA5.txt", Charset::kUtf8, "\xE6\x97\xA5.txt", "\xE6\x97\xA5.txt"},
      // Controls and bytes that are no UTF-8 stay escaped, and the cut keeps a letter whole.
      {"a\x1B[2J\xFF", Charset::kWindows1252, "a\\x1B[2J\\xFF", "a\\x1B[2J\xFF"},
      {"x\xE2\x80\xAEtxt.exe", Charset::kWindows1252, "x\\xE2\\x80\\xAEtxt.exe",
       "x\xE2\x80\xAEtxt.exe"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(PrintableName(row.name, row.charset), NamesAreUtf8() ? row.on_windows : row.on_posix)
        << row.name;
  }
  EXPECT_EQ(PrintableName("\xC3\xBC\xC3\xBC\xC3\xBC", Charset::kWindows1252, 2),
            NamesAreUtf8() ? "\xFC\xFC..." : "\xC3\xBC\xC3\xBC...");
}

}  // namespace
