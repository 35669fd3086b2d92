#include "evaluation/report/export_data.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/participant_code.h"

namespace {

// What names and texts may hold, and how each language's literal must carry it: quotes
// and backslashes, UTF-8 letters, control bytes and bytes that are no UTF-8 at all.
TEST(ExportLiterals, EscapeWhatTheLanguageCannotHold) {
  const struct {
    std::string text;
    std::string spss;
    std::string r;
  } table[] = {
      {"", "\"\"", "\"\""},
      {"a\"b.txt", "\"a\"\"b.txt\"", "\"a\\\"b.txt\""},
      {"C:\\Umfrage\\x.txt", "\"C:\\Umfrage\\x.txt\"", "\"C:\\\\Umfrage\\\\x.txt\""},
      {"it's", "\"it's\"", "\"it's\""},
      {"L\xC3\xA4nder", "\"L\xC3\xA4nder\"", "\"L\\u00e4nder\""},
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\"", "\"\\U{01f600}\""},
      {"a\nb\rc\td", "\"a\\x0Ab\\x0Dc\\x09d\"", "\"a\\u000ab\\u000dc\\u0009d\""},
      {std::string("\0", 1), "\"\\x00\"", "\"\\\\x00\""},
      {"\x7F", "\"\\x7F\"", "\"\\u007f\""},
      {"\xC2\x85", "\"\\xC2\\x85\"", "\"\\u0085\""},           // NEL, a line end to some
      {"\xC2\x9F", "\"\\xC2\\x9F\"", "\"\\u009f\""},           // the last C1 control
      {"\xC2\xA0", "\"\xC2\xA0\"", "\"\\u00a0\""},             // the first after them
      {"\xE2\x80\xA8", "\"\\xE2\\x80\\xA8\"", "\"\\u2028\""},  // the line separator
      {"\xE2\x80\xA9", "\"\\xE2\\x80\\xA9\"", "\"\\u2029\""},  // the paragraph separator
      {"M\xFCller", "\"M\\xFCller\"", "\"M\\\\xFCller\""},     // ISO 8859-1, no UTF-8
      {"\xC3", "\"\\xC3\"", "\"\\\\xC3\""},                    // cut short
      {"\xC3(", "\"\\xC3(\"", "\"\\\\xC3(\""},                 // no continuation
      {"\xC0\xAF", "\"\\xC0\\xAF\"", "\"\\\\xC0\\\\xAF\""},    // overlong '/'
      {"\xE0\x80\xAF", "\"\\xE0\\x80\\xAF\"", "\"\\\\xE0\\\\x80\\\\xAF\""},  // overlong too
      {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\"", "\"\\\\xED\\\\xA0\\\\x80\""},  // a surrogate
      {"\xED\xBF\xBF", "\"\\xED\\xBF\\xBF\"", "\"\\\\xED\\\\xBF\\\\xBF\""},  // the last one
      {"\xED\x9F\xBF", "\"\xED\x9F\xBF\"", "\"\\ud7ff\""},                   // just below them
      {"\xF0\x8F\xBF\xBF", "\"\\xF0\\x8F\\xBF\\xBF\"",
       "\"\\\\xF0\\\\x8F\\\\xBF\\\\xBF\""},  // overlong U+FFFF
      {"\xF0\x90\x80\x80", "\"\xF0\x90\x80\x80\"", "\"\\U{010000}\""},
      {"\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\"",
       "\"\\\\xF4\\\\x90\\\\x80\\\\x80\""},  // beyond U+10FFFF
      {"\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\"", "\"\\U{10ffff}\""},
      {"\xEF\xBF\xBD", "\"\xEF\xBF\xBD\"", "\"\\ufffd\""},
      // Lead bytes at the ends of their ranges, and just outside them.
      {"\xC1\xBF", "\"\\xC1\\xBF\"", "\"\\\\xC1\\\\xBF\""},  // overlong U+007F
      {"\xC2\x80", "\"\\xC2\\x80\"", "\"\\u0080\""},
      {"\xBF\xBF", "\"\\xBF\\xBF\"", "\"\\\\xBF\\\\xBF\""},  // continuations, no lead
      {"\xDF\xBF", "\"\xDF\xBF\"", "\"\\u07ff\""},
      {"\xE0\xA0\x80", "\"\xE0\xA0\x80\"", "\"\\u0800\""},
      {"\xEF\xBF\xBF", "\"\xEF\xBF\xBF\"", "\"\\uffff\""},
      {"\xF5\x80\x80\x80", "\"\\xF5\\x80\\x80\\x80\"", "\"\\\\xF5\\\\x80\\\\x80\\\\x80\""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(SpssLiteral(row.text), row.spss);
    EXPECT_EQ(RLiteral(row.text), row.r);
  }
}

// One value per name, ASCII, whatever the name holds: the escape character itself is
// escaped, so that no name takes the value of another.
TEST(NameAsData, EveryNameItsOwnAsciiValue) {
  const struct {
    std::string name;
    std::string value;
  } rows[] = {
      {"codes.txt", "codes.txt"},
      {" !\"#'()*+,-./09:;<=>?@AZ[]^_`az{|}~", " !\"#'()*+,-./09:;<=>?@AZ[]^_`az{|}~"},
      {"a\nb.txt", "a\\x0Ab.txt"},
      {"a\\x0Ab.txt", "a\\\\x0Ab.txt"},  // the name that would have looked the same
      {"C:\\Umfrage\\codes.txt", "C:\\\\Umfrage\\\\codes.txt"},
      {std::string("\0\x1F\x7F", 3), "\\x00\\x1F\\x7F"},
      {"M\xC3\xBCller.txt", "M\\xC3\\xBCller.txt"},  // UTF-8, in every locale alike
      {"M\xFCller.txt", "M\\xFCller.txt"},           // ISO 8859-1
      {"a\xE2\x80\xA8"
       "b",
       "a\\xE2\\x80\\xA8b"},                                           // U+2028
      {"\xE2\x80\x8B\xEF\xBB\xBF", "\\xE2\\x80\\x8B\\xEF\\xBB\\xBF"},  // U+200B, U+FEFF
      {"x\xE2\x80\xAEtxt.exe", "x\\xE2\\x80\\xAEtxt.exe"},             // U+202E
  };
  for (const auto& row : rows) EXPECT_EQ(NameAsData(row.name), row.value) << row.name;
  EXPECT_NE(NameAsData("a\nb.txt"), NameAsData("a\\x0Ab.txt"));
  EXPECT_NE(NameAsData("\\"), NameAsData("\\x5C"));
}

// The names of the inputs go into the data as NameAsData has them.
TEST(ExportRows, KeepsTheNamesAsData) {
  std::ostringstream text;
  ExportRows rows(text, true);
  rows.StartInput("a\nb.txt");
  rows.StartInput("a\\x0Ab.txt");
  EXPECT_EQ(rows.inputs(), (std::vector<std::string>{"a\\x0Ab.txt", "a\\\\x0Ab.txt"}));
}

// A long text is cut into pieces of at most kLiteralPiece bytes, never inside an escape
// or a character, each on a line of its own.
TEST(ExportLiterals, LongTextsInPieces) {
  const std::string a(kLiteralPiece, 'a');
  EXPECT_EQ(SpssLiteral(a), '"' + a + '"');
  EXPECT_EQ(SpssLiteral(a + "b"), '"' + a + "\" +\n  \"b\"");
  EXPECT_EQ(RLiteral(a), '"' + a + '"');
  EXPECT_EQ(RLiteral(a + "b"), "paste0(\n    \"" + a + "\",\n    \"b\")");
  const std::string short_a(kLiteralPiece - 1, 'a');
  EXPECT_EQ(SpssLiteral(short_a + "\""), '"' + short_a + "\" +\n  \"\"\"\"");
  EXPECT_EQ(SpssLiteral(short_a + "\xC3\xA4"), '"' + short_a + "\" +\n  \"\xC3\xA4\"");
  EXPECT_EQ(RLiteral(short_a + "\xC3\xA4"), "paste0(\n    \"" + short_a + "\",\n    \"\\u00e4\")");
  EXPECT_EQ(RLiteral(short_a + "\\"), "paste0(\n    \"" + short_a + "\",\n    \"\\\\\")");
  EXPECT_EQ(RLiteral(std::string(3 * kLiteralPiece, 'x')),
            "paste0(\n    \"" + std::string(kLiteralPiece, 'x') + "\",\n    \"" +
                std::string(kLiteralPiece, 'x') + "\",\n    \"" + std::string(kLiteralPiece, 'x') +
                "\")");
}

DecodedCode DecodedOf(const std::string& stored_bytes) {
  DecodedCode decoded{};
  EXPECT_TRUE(DecodeInto(ParticipantCode(AnswersNumberFromBytes(stored_bytes)), decoded));
  return decoded;
}

// Each kind of code as a line of numbers: options as they are, 8 invalid, 9 unanswered,
// the missing mark where there are no answers; inputs and status texts numbered as met.
TEST(ExportRows, OneLineOfNumbersPerCode) {
  std::ostringstream text;
  {
    ExportRows rows(text, true);
    rows.StartInput("a.txt");
    for (const char* stored : {"31254", "42000", "31254", "19760"}) rows.Add(DecodedOf(stored));
    rows.StartInput("b.txt");
    for (const char* stored : {"aaaaa", "-1234", "00012", "42000"}) rows.Add(DecodedOf(stored));
    EXPECT_EQ(rows.cases(), 8u);
    EXPECT_EQ(rows.inputs(), (std::vector<std::string>{"a.txt", "b.txt"}));
    ASSERT_EQ(rows.statuses().size(), 6u);
    EXPECT_STREQ(rows.statuses()[0], "ok");
    EXPECT_STREQ(rows.statuses()[1], "unvollständig");
    EXPECT_STREQ(rows.statuses()[2], "ungültige Antwort");
    EXPECT_EQ(rows.status_values(),
              (std::vector<std::string>{
                  "ok", "unvollstaendig", "ungueltige Antwort", "keine Antwort lesbar",
                  "nicht entschluesselbar: Antwortzahl negativ",
                  "nicht entschluesselbar: Antwortzahl kuerzer als fuenf Stellen"}));
  }
  EXPECT_EQ(text.str(),
            "1 147238409 31254 3 1 2 5 4 1\n"
            "1 197862815 42000 4 2 9 9 9 2\n"
            "1 147238409 31254 3 1 2 5 4 1\n"
            "1 93090175 19760 1 8 8 8 9 3\n"
            "2 -47109185 -10000 . . . . . 4\n"
            "2 -5812559 -1234 . . . . . 5\n"
            "2 57347 12 . . . . . 6\n"
            "2 197862815 42000 4 2 9 9 9 2\n");
  std::ostringstream single;
  {
    ExportRows rows(single, false);
    rows.StartInput("a.txt");
    rows.Add(DecodedOf("55555"));
  }
  EXPECT_EQ(single.str(), "261720420 55555 5 5 5 5 5 1\n");
}

// The words both exports write, in ASCII but for the subgroup's option texts, which are
// UTF-8 as the value labels are.
TEST(ExportWords, CommentsAndLabelsInAscii) {
  EXPECT_EQ(DataSetComment("SPSS", "1.4", "22.12.2026, 11:30 Uhr"),
            "Teilnehmercodes der Umfrage als SPSS-Datensatz, von umfrage-auswertung 1.4 am "
            "22.12.2026, 11:30 Uhr");
  EXPECT_EQ(DataSetComment("R", "1.4", ""),
            "Teilnehmercodes der Umfrage als R-Datensatz, von umfrage-auswertung 1.4");
  EXPECT_EQ(SubgroupComment(""), "");
  EXPECT_EQ(SubgroupComment("nur Teilnehmer mit Frage 2: Keines von diesen L\xE4ndern"),
            "Die Daten zeigen nur Teilnehmer mit Frage 2: Keines von diesen L\xC3\xA4ndern");
  EXPECT_EQ(LeftOutComment(12), "12 gelesene Codes gehoeren nicht zur Teilgruppe und fehlen hier");
  EXPECT_EQ(ExportWords(kAnswersNumberLabel), "Antwortzahl (die fuenf Antworten als eine Zahl)");
  for (const char* label : {kInputLabel, kCodeLabel, kAnswersNumberLabel, kStatusLabel}) {
    EXPECT_EQ(SpssLiteral(ExportWords(label)), '"' + ExportWords(label) + '"') << label;
    EXPECT_EQ(RLiteral(ExportWords(label)), '"' + ExportWords(label) + '"') << label;
  }
}

}  // namespace
