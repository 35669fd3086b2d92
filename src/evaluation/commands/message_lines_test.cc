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
  // Columns as a terminal counts them: a wide character two, a combining mark none. 39
  // CJK characters and two blanks are 80 columns; one more letter breaks the line.
  std::string wide;
  for (int i = 0; i < 39; ++i) wide += "\xE6\x97\xA5";  // U+65E5
  EXPECT_EQ(BrokenIntoLines(wide + " a", Charset::kUtf8), wide + " a");
  EXPECT_EQ(BrokenIntoLines(wide + " ab", Charset::kUtf8), wide + "\n  ab");
  EXPECT_EQ(BrokenIntoLines("x " + wide + " a", Charset::kUtf8), "x " + wide + "\n  a");
  // "u" and U+0308 are one column, as the "Ã¼" above.
  std::string combined;
  for (int i = 0; i < 78; ++i) combined += "u\xCC\x88";
  EXPECT_EQ(BrokenIntoLines(combined + " a", Charset::kUtf8), combined + " a");
  EXPECT_EQ(BrokenIntoLines(combined + " ab", Charset::kUtf8), combined + "\n  ab");
  // A continuation line of 38 wide characters and " b" is 78 columns and stays whole;
  // with 39 it is 80 and breaks again.
  const std::string head(79, 'a');
  EXPECT_EQ(BrokenIntoLines(head + ' ' + wide.substr(3) + " b", Charset::kUtf8),
            head + "\n  " + wide.substr(3) + " b");
  EXPECT_EQ(BrokenIntoLines(head + ' ' + wide + " b", Charset::kUtf8),
            head + "\n  " + wide + "\n  b");
  // In UTF-8 a byte that is no UTF-8 is one column, as a terminal shows it a replacement.
  const std::string stray(78, '\xFF');
  EXPECT_EQ(BrokenIntoLines(stray + " a", Charset::kUtf8), stray + " a");
  EXPECT_EQ(BrokenIntoLines(stray + " ab", Charset::kUtf8), stray + "\n  ab");
  // Outside UTF-8 every byte is a column, whatever it would be in UTF-8.
  const std::string latin1(78, '\xE6');
  EXPECT_EQ(BrokenIntoLines(latin1 + " a", Charset::kLatin1), latin1 + " a");
  EXPECT_EQ(BrokenIntoLines(latin1 + " ab", Charset::kLatin1), latin1 + "\n  ab");
  // Continuation lines are 78 wide after their indent.
  std::string many;
  for (int i = 0; i < 30; ++i) many += "abcdefghi ";
  const std::string broken = BrokenIntoLines(many, Charset::kAscii);
  std::istringstream lines(broken);
  for (std::string part; std::getline(lines, part);) EXPECT_LE(part.size(), 80u) << part;
  EXPECT_EQ(broken.find("\n  ", 0), 79u);
  // A continuation line of exactly 78 columns stays whole; one more breaks it again.
  const std::string first(79, 'a');
  const std::string second = std::string(76, 'b') + " c";
  EXPECT_EQ(BrokenIntoLines(first + ' ' + second, Charset::kAscii), first + "\n  " + second);
  EXPECT_EQ(BrokenIntoLines(first + ' ' + second + 'd', Charset::kAscii),
            first + "\n  " + std::string(76, 'b') + "\n  cd");
}

// Standard error's own buffer: keeps what it is given, or fails its writes or its flush.
class ErrorOutput : public std::stringbuf {
 public:
  bool writes_fail = false;
  bool flush_fails = false;

 protected:
  std::streamsize xsputn(const char* text, std::streamsize size) override {
    return writes_fail ? 0 : std::stringbuf::xsputn(text, size);
  }
  int sync() override { return flush_fails ? -1 : 0; }
};

TEST(MessageLines, OnATerminalEachLineIsBrokenAndTheRestWrittenAtTheEnd) {
  const std::string line = std::string(50, 'a') + ' ' + std::string(50, 'b');
  ErrorOutput output;
  std::ostream errors(&output);
  {
    const MessageLines message_lines(errors, true);
    errors << line << '\n' << "Rest";
    EXPECT_EQ(output.str(), std::string(50, 'a') + "\n  " + std::string(50, 'b') + "\n");
  }
  EXPECT_EQ(output.str(), std::string(50, 'a') + "\n  " + std::string(50, 'b') + "\nRest");
  EXPECT_EQ(errors.rdbuf(), &output);
  EXPECT_TRUE(errors.good());
  // Elsewhere the stream is left as it is.
  ErrorOutput elsewhere;
  std::ostream unbroken(&elsewhere);
  {
    const MessageLines message_lines(unbroken, false);
    unbroken << line << '\n';
  }
  EXPECT_EQ(elsewhere.str(), line + "\n");
}

// The stream keeps its state through the breaking, and is bad when the rest is lost.
TEST(MessageLines, TheStreamIsBadWhenTheRestCannotBeWritten) {
  const struct {
    bool writes_fail;
    bool flush_fails;
    bool failed_before;
    std::ios::iostate state;
  } rows[] = {
      {false, false, false, std::ios::goodbit},
      {true, false, false, std::ios::badbit},
      {false, true, false, std::ios::badbit},
      {false, false, true, std::ios::failbit},
  };
  for (const auto& row : rows) {
    ErrorOutput output;
    output.writes_fail = row.writes_fail;
    output.flush_fails = row.flush_fails;
    std::ostream errors(&output);
    {
      const MessageLines message_lines(errors, true);
      errors << "Rest";
      if (row.failed_before) errors.setstate(std::ios::failbit);
    }
    EXPECT_EQ(errors.rdstate(), row.state) << row.writes_fail << row.flush_fails;
    EXPECT_EQ(errors.rdbuf(), &output);
  }
}

}  // namespace
