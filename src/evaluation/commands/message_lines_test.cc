#include "evaluation/commands/message_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(BrokenIntoLines, WithinEightyColumnsAtBlanksOutsideQuotes) {
  const struct {
    const char* line;
    const char* broken;
  } rows[] = {
      {"kurz", "kurz"},
      // 84 columns: the hint's number moves to a line of its own instead of being cut.
      {"codes.txt: Zeile 7: \"147238419\" ist kein Teilnehmercode (Tippfehler? vielleicht "
       "147238409)",
       "codes.txt: Zeile 7: \"147238419\" ist kein Teilnehmercode (Tippfehler? vielleicht\n"
       "  147238409)"},
      // Exactly 80 stays; the shown line in quotes is never broken inside.
      {"0123456789012345678901234567890123456789012345678901234567890123456789 123456789",
       "0123456789012345678901234567890123456789012345678901234567890123456789 123456789"},
      {"a: \"x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x\" b",
       "a: \"x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x\"\n  b"},
      {"a: \"x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x\" b",
       "a:\n  \"x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x x\"\n"
       "  b"},
      // A file name longer than a line stays whole.
      {"umfrage-auswertung: /a/very/long/folder/name/that/goes/on/and/on/for/ever/and/ever/"
       "codes.txt: nicht gefunden",
       "umfrage-auswertung:\n  /a/very/long/folder/name/that/goes/on/and/on/for/ever/and/ever/"
       "codes.txt:\n  nicht gefunden"},
  };
  for (const auto& row : rows) EXPECT_EQ(BrokenIntoLines(row.line, Charset::kAscii), row.broken);
  // Columns are letters: 78 umlauts and two blanks are 80 columns, not 236 bytes.
  std::string umlauts;
  for (int i = 0; i < 78; ++i) umlauts += "\xC3\xBC";
  EXPECT_EQ(BrokenIntoLines(umlauts + " a", Charset::kUtf8), umlauts + " a");
  EXPECT_EQ(BrokenIntoLines(umlauts + " ab", Charset::kUtf8), umlauts + "\n  ab");
  // Continuation lines are 78 wide after their indent.
  std::string many;
  for (int i = 0; i < 30; ++i) many += "abcdefghi ";
  const std::string broken = BrokenIntoLines(many, Charset::kAscii);
  std::istringstream lines(broken);
  for (std::string part; std::getline(lines, part);) EXPECT_LE(part.size(), 80u) << part;
  EXPECT_EQ(broken.find("\n  ", 0), 79u);
}

}  // namespace
