/*
 * Checks the entry dialogue and the inspection of code files on text held in memory. Enter plays a
 * whole session from the typed text against a FakeStore and hands back the screen, the stored
 * bytes and the outcome, which the tests compare with what they expect. The inspection gets file
 * contents directly, with their line ends and leading bytes spelled out.
 */
#include "evaluation/tools/code_entry.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Keeps what was appended, and fails from a chosen append on, as a full disk would.
class FakeStore : public CodeStore {
 public:
  bool Append(std::string_view bytes) override {
    // A failed append is not counted, so once the two are equal all later ones fail too. With 1
    // the first append succeeds and the second fails; -1 is never reached.
    if (appends_ == fail_from_) return false;
    ++appends_;
    contents += bytes;
    return true;
  }
  std::string contents;
  int fail_from_ = -1;

 private:
  int appends_ = 0;
};

// What one session leaves behind: the screen without the typed text, the bytes the store took, and
// the returned outcome.
struct Session {
  std::string transcript;
  std::string stored;
  EntryOutcome outcome;
};

// By default a session on a new file whose store never fails; the line end is "\n" throughout.
Session Enter(const std::string& typed, const ExistingCodes& existing = {}, int fail_from = -1) {
  std::istringstream in(typed);
  std::ostringstream out;
  FakeStore store;
  store.fail_from_ = fail_from;
  Session session;
  session.outcome = EnterCodes(in, out, store, "codes.txt", existing, "\n");
  session.transcript = out.str();
  session.stored = store.contents;
  return session;
}

// Each kind of line once, with the exact screen it gives.
TEST(EnterCodes, GoldenSession) {
  const Session session = Enter(
      "147238409\n"
      "147238419\nj\n"  // a slip, its hint taken...
      "n\n"             // ...which repeats the code before: not stored
      "14723840\nn\n"   // a slip, its hint refused
      "abc\n"
      "-47109185\nj\n"   // no answers readable: stored on request
      " 261 720 420 \n"  // in groups
      "\n"
      "58158110\n");  // after the end: never read
  // The code typed in groups is stored without its blanks, as the line is written from the decoded
  // number and not from the typed text.
  EXPECT_EQ(session.stored, "147238409\n-47109185\n261720420\n");
  EXPECT_EQ(session.outcome.added, 3u);
  EXPECT_FALSE(session.outcome.store_failed);
  // Nothing echoes the typed lines here, so a reply stands right behind its prompt. The prompt
  // stays at "Code 2" through the refusals, as the number rises only with a stored code.
  EXPECT_EQ(session.transcript,
            "Codes erfassen in codes.txt (neue Datei).\n"
            "Je Zeile einen Code eingeben; eine leere Zeile beendet die Erfassung.\n"
            "\n"
            "Code 1:   gespeichert als Code 1 (Antworten 3 1 2 5 4).\n"
            "Code 2:   \"147238419\" ist kein Teilnehmercode.\n"
            "  Tippfehler? vielleicht 147238409 - Zettel pruefen; uebernehmen? (j/n)"
            "   Derselbe Code wie eben.\n"
            "  Noch einmal speichern (zwei Teilnehmer mit gleichen Antworten)? (j/n)"
            "   nicht gespeichert.\n"
            "Code 2:   \"14723840\" ist kein Teilnehmercode.\n"
            "  Tippfehler? vielleicht 147238409 - Zettel pruefen; uebernehmen? (j/n)"
            "   nicht gespeichert.\n"
            "Code 2:   \"abc\" ist keine ganze Zahl; nicht gespeichert.\n"
            "Code 2:   Dieser Code enthaelt keine fuenf Antworten (keine Antwort lesbar).\n"
            "  Trotzdem speichern? (j/n)   gespeichert als Code 2.\n"
            "Code 3:   gespeichert als Code 3 (Antworten 5 5 5 5 5).\n"
            "Code 4: \n"
            "3 Codes hinzugefuegt; codes.txt enthaelt jetzt 3 Codes.\n");
}

// An existing file: its count goes on, its open last line is closed first, and its last
// code counts as the one before.
TEST(EnterCodes, GoesOnFromTheFile) {
  ExistingCodes existing;
  existing.exists = true;
  existing.codes = 12;
  existing.last_code = 147238409;
  existing.ends_open = true;
  // The first code equals the file's last one and so needs the "j"; the second is stored without a
  // question.
  const Session session = Enter("147238409\nj\n261720420\n", existing);
  // The leading line end closes the file's open line and comes once, before the first new code.
  EXPECT_EQ(session.stored, "\n147238409\n261720420\n");
  EXPECT_NE(session.transcript.find("(enthaelt bisher 12 Codes)"), std::string::npos);
  EXPECT_NE(session.transcript.find("Derselbe Code wie eben"), std::string::npos);
  // 12 codes in the file and two new ones make 14.
  EXPECT_NE(session.transcript.find("gespeichert als Code 14 (Antworten 5 5 5 5 5)"),
            std::string::npos);
  EXPECT_NE(session.transcript.find("2 Codes hinzugefuegt; codes.txt enthaelt jetzt 14 Codes."),
            std::string::npos);
}

TEST(EnterCodes, EndOfInputInAQuestionStoresNothingMore) {
  // The slip has a hint, so the input ends just where its question waits for an answer; that must
  // not count as a yes.
  const Session session = Enter("147238419\n");
  EXPECT_EQ(session.stored, "");
  EXPECT_NE(session.transcript.find("0 Codes hinzugefuegt"), std::string::npos);
}

TEST(EnterCodes, AFailedWriteEndsAndSaysSo) {
  // The store takes one append and refuses the next, so the first code stays stored and counted.
  const Session session = Enter("147238409\n261720420\n", {}, 1);
  EXPECT_EQ(session.stored, "147238409\n");
  EXPECT_TRUE(session.outcome.store_failed);
  EXPECT_EQ(session.outcome.added, 1u);
  EXPECT_NE(session.transcript.find("Schreiben fehlgeschlagen: der Code 261720420 wurde nicht "
                                    "gespeichert."),
            std::string::npos);
}

TEST(InspectCodeFile, CountsCodesAndSeesTheLineEnds) {
  // The second case has three lines but two codes, as "abc" is none, and its last line is open. In
  // the third the blank line counts as no code. The bytes before the code in the fourth must not
  // hide it, and the heading in the last gives a file with lines but no codes.
  const struct {
    std::string contents;
    std::uint64_t codes;
    bool ends_open;
    bool crlf;
    bool has_lines;
  } cases[] = {
      {"", 0, false, false, false},
      {"147238409\nabc\n261720420", 2, true, false, true},
      {"147238409\r\n\r\n", 1, false, true, true},
      {"\xEF\xBB\xBF"
       "147238409\n",
       1, false, false, true},
      {"Codes von PC 1\r\n", 0, false, true, true},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.contents);
    // Made anew for each case, since the inspection adds to the count it is given.
    ExistingCodes existing;
    ASSERT_TRUE(InspectCodeFile(in, existing));
    EXPECT_EQ(existing.codes, c.codes) << c.contents;
    EXPECT_EQ(existing.ends_open, c.ends_open) << c.contents;
    EXPECT_EQ(existing.crlf, c.crlf) << c.contents;
    EXPECT_EQ(existing.has_lines, c.has_lines) << c.contents;
  }
  // The length 6 is needed: without it the string would stop at the first zero byte, after three
  // bytes.
  std::istringstream utf16(
      std::string("\xFF\xFE"
                  "1\0\n\0",
                  6));
  ExistingCodes existing;
  ASSERT_TRUE(InspectCodeFile(utf16, existing));
  EXPECT_TRUE(existing.utf16);
}

}  // namespace
