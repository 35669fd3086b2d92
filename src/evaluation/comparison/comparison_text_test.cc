#include "evaluation/comparison/comparison_text.h"

#include <gtest/gtest.h>

namespace {

// Each file is named by its own name after the heading, with as much of its path as tells
// the two apart.
TEST(ShortNames, TheNameAloneWhereItTellsThemApart) {
  using Names = std::pair<std::string, std::string>;
  const struct {
    std::string first, second;
    Names names;
  } cases[] = {
      {"a.txt", "b.txt", {"a.txt", "b.txt"}},
      {"Z:\\Umfrage\\Eingang\\codes-a.txt",
       "Z:\\Umfrage\\Eingang\\codes-b.txt",
       {"codes-a.txt", "codes-b.txt"}},
      {"/home/anna/codes.txt", "/home/ben/codes.txt", {"anna/codes.txt", "ben/codes.txt"}},
      {"x/stapel/codes.txt", "y/stapel/codes.txt", {"x/stapel/codes.txt", "y/stapel/codes.txt"}},
      {"codes.txt", "alt/codes.txt", {"codes.txt", "alt/codes.txt"}},
      {"codes.txt", "codes.txt", {"codes.txt (erste)", "codes.txt (zweite)"}},
      {"ordner/", "a.txt", {"ordner/", "a.txt"}},
      {"/dev/fd/63", "codes.txt", {"/dev/fd/63", "codes.txt"}},  // a number alone says little
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortNames(c.first, c.second), c.names) << c.first << " / " << c.second;
  }
}

// A sentence longer than a line breaks at its last blank within the line, the rest
// indented; a word longer than a line stays whole.
TEST(BrokenLine, AtBlanksWithinTheColumns) {
  const std::string words =
      "Unterschied 1: Zeile 12 in codes-a-vom-montag.txt, Zeile 12 in codes-b-vom-dienstag.txt";
  ASSERT_GT(words.size(), kComparisonColumns);
  EXPECT_EQ(BrokenLine(words, Charset::kAscii),
            "Unterschied 1: Zeile 12 in codes-a-vom-montag.txt, Zeile 12 in\n"
            "  codes-b-vom-dienstag.txt\n");
  const std::string indented = "  Der Tippfehler steckt in " + std::string(40, 'b') +
                               ".txt: nur a.txt hat hier einen Code mit fuenf Antworten.";
  EXPECT_EQ(BrokenLine(indented, Charset::kAscii),
            "  Der Tippfehler steckt in " + std::string(40, 'b') +
                ".txt: nur\n    a.txt hat hier einen Code mit fuenf Antworten.\n");
  const std::string exact(kComparisonColumns, 'x');
  EXPECT_EQ(BrokenLine(exact, Charset::kAscii), exact + "\n");
  EXPECT_EQ(BrokenLine(exact + " y", Charset::kAscii), exact + "\n  y\n");
  const std::string long_word(100, 'w');
  EXPECT_EQ(BrokenLine("von " + long_word + " und", Charset::kAscii),
            "von\n  " + long_word + "\n  und\n");
  // Columns are characters: 80 "ü" in UTF-8 are 160 bytes and fit.
  std::string umlauts;
  for (std::size_t i = 0; i < kComparisonColumns; ++i) umlauts += "\xC3\xBC";
  EXPECT_EQ(BrokenLine(umlauts, Charset::kUtf8), umlauts + "\n");
  // A wide character takes two columns: 39 of them and " x" fit, 40 do not.
  std::string wide;
  for (int i = 0; i < 39; ++i) wide += "\xE6\x97\xA5";  // U+65E5
  EXPECT_EQ(BrokenLine(wide + " x", Charset::kUtf8), wide + " x\n");
  wide += "\xE6\x97\xA5";
  EXPECT_EQ(BrokenLine(wide + " x", Charset::kUtf8), wide + "\n  x\n");
  EXPECT_EQ(BrokenLine("kurz", Charset::kAscii), "kurz\n");
  // Words joined by a kept blank stay on one line.
  const std::string joined = std::string(75, 'x') + " (12" + kKeptBlank + "Zeilen)";
  EXPECT_EQ(BrokenLine(joined, Charset::kAscii), std::string(75, 'x') + "\n  (12 Zeilen)\n");
}

}  // namespace
