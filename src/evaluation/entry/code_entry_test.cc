#include "evaluation/entry/code_entry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <sstream>
#include <string>
#include <utility>

#include "core/output_charset.h"
#include "evaluation/reading/code_line.h"
#include "evaluation/reading/line_reader.h"
#include "testing/flushed_screen.h"

namespace {

// The evaluator's own words, written in UTF-8 as its source writes them, as the user's
// character set shows them: transliterated in the C locale, code page 1252 on Windows.
std::string Own(std::string_view utf8) { return InCharset(utf8, UserCharset()); }

// Keeps what was appended, and fails from a chosen append on as a full disk would: with
// nothing written, or (as given) with the line in the file but not synced, or torn.
class FakeStore : public CodeStore {
 public:
  Appended Append(std::string_view bytes) override {
    if (appends_ == fail_from_) {
      if (fails_with_ == Fail::kOutOfMemory) throw std::bad_alloc();
      if (fails_with_ == Fail::kUnsynced) contents += bytes;
      if (fails_with_ == Fail::kTorn) contents += bytes.substr(0, 3);
      return {fails_with_ == Fail::kUnsynced ? Stored::kUnsynced
              : fails_with_ == Fail::kTorn   ? Stored::kTorn
                                             : Stored::kNothing,
              ENOSPC};
    }
    ++appends_;
    contents += bytes;
    // A success's error is never worded.
    return {Stored::kWhole, EIO};
  }
  enum class Fail { kNothing, kUnsynced, kTorn, kOutOfMemory };
  std::string contents;
  int fail_from_ = -1;
  Fail fails_with_ = Fail::kNothing;

 private:
  int appends_ = 0;
};

// Words only the full disk the store fails with, so that a transcript shows the store's
// errno value went through unchanged.
std::string Words(int error_number) {
  return error_number == ENOSPC ? "Datenträger voll" : "Fehler " + std::to_string(error_number);
}

struct Session {
  std::string transcript;
  std::string stored;
  EntryOutcome outcome;
};

Session Enter(const std::string& typed, const ExistingCodes& existing = {}, int fail_from = -1,
              FakeStore::Fail fails_with = FakeStore::Fail::kNothing) {
  std::istringstream in(typed);
  std::ostringstream out;
  FakeStore store;
  store.fail_from_ = fail_from;
  store.fails_with_ = fails_with;
  Session session;
  session.outcome = EnterCodes(in, out, store, "codes.txt", existing, "\n", Words);
  session.transcript = out.str();
  session.stored = store.contents;
  return session;
}

const char kHead[] =
    "Codes erfassen in codes.txt (neue Datei).\n"
    "Je Zeile einen Code eingeben; eine leere Zeile beendet die Erfassung.\n"
    "\n";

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
      "\nj\n"
      "58158110\n");  // after the end: never read
  EXPECT_EQ(session.stored, "147238409\n-47109185\n261720420\n");
  EXPECT_EQ(session.outcome.added, 3u);
  EXPECT_EQ(session.outcome.failure, "");
  EXPECT_EQ(session.transcript,
            Own(std::string(kHead) +
                "Code 1:   gespeichert als Code 1 (Antworten 3 1 2 5 4).\n"
                "Code 2:   \"147238419\" ist kein Teilnehmercode.\n"
                "  Tippfehler? vielleicht 147238409 - Zettel prüfen; übernehmen? (j/n)"
                "   Derselbe Code wie eben.\n"
                "  Noch einmal speichern (zwei Teilnehmer mit gleichen Antworten)? (j/n)"
                "   nicht gespeichert.\n"
                "Code 2:   \"14723840\" ist kein Teilnehmercode.\n"
                "  Tippfehler? vielleicht 147238409 - Zettel prüfen; übernehmen? (j/n)"
                "   nicht gespeichert.\n"
                "Code 2:   \"abc\" ist keine ganze Zahl; nicht gespeichert.\n"
                "Code 2:   Dieser Code enthält keine fünf Antworten (keine Antwort lesbar).\n"
                "  Trotzdem speichern? (j/n)   gespeichert als Code 2.\n"
                "Code 3:   gespeichert als Code 3 (Antworten 5 5 5 5 5).\n"
                "Code 4:   Erfassung beenden? (j/n) \n"
                "3 Codes hinzugefügt; codes.txt enthält jetzt 3 Codes.\n"));
}

// An existing file: its count goes on, its open last line is closed first, and its last
// code counts as the one before.
TEST(EnterCodes, GoesOnFromTheFile) {
  ExistingCodes existing;
  existing.exists = true;
  existing.codes = 12;
  existing.last_code = 147238409;
  existing.ends_open = true;
  existing.rejected = 3;
  const Session session = Enter("147238409\nj\n261720420\n", existing);
  EXPECT_EQ(session.stored, "\n147238409\n261720420\n");
  EXPECT_NE(session.transcript.find(Own("(enthält bisher 12 Codes und 3 Zeilen, die keine Codes "
                                        "sind).\n")),
            std::string::npos);
  existing.codes = 1;
  existing.rejected = 1;
  EXPECT_NE(Enter("", existing)
                .transcript.find(Own("(enthält bisher 1 Code und 1 Zeile, die kein "
                                     "Code ist).\n")),
            std::string::npos);
  existing.rejected = 0;
  EXPECT_NE(Enter("", existing).transcript.find(Own("(enthält bisher 1 Code).\n")),
            std::string::npos);
  EXPECT_NE(session.transcript.find(Own("Derselbe Code wie eben")), std::string::npos);
  EXPECT_NE(session.transcript.find(Own("gespeichert als Code 14 (Antworten 5 5 5 5 5)")),
            std::string::npos);
  EXPECT_NE(session.transcript.find(Own("2 Codes hinzugefügt; codes.txt enthält jetzt 14 Codes.")),
            std::string::npos);
}

// The slips of a hand: each question asked until answered, a code of fewer than five
// valid answers stored only when confirmed, letters for digits read for the hint only, a
// line too long for any code read past, and Enter once too often asked about.
TEST(EnterCodes, SlipsAreAskedAbout) {
  const std::string spaces(kMaxLineLength - 9, ' ');
  std::string nuls;
  for (std::size_t i = 0; i < kShownLineLength; ++i) nuls += "\\x00";
  const Session session = Enter(
      "197862815\nx\nJA\n"  // 4 2 - - -: confirmed after a word that is no answer
      "47322810\nNein\n"    // an invalid answer: refused
      "1O4569999\n"         // O for 0, with no code near
      "1472384O9\nja\n"     // O for 0 once more, and its code taken
      "l472384o9\nN\n"      // o and l, refused
      "I47238409\nj\n"      // I for 1, which repeats the code before
      "n\n"
      "Olaf\n"          // a word with lookalike letters is still a word
      "\n\n\nnein\n" +  // an empty line, and Enter on the question, are no end
      std::string(3 * kMaxLineLength, '\0') +
      "147238409\n" +           // too long, code and all
      spaces + "261720420\n" +  // the longest line read
      spaces + " 261720420" +   // one byte longer, at the end of the input
      "");
  EXPECT_EQ(session.stored, "197862815\n147238409\n261720420\n");
  EXPECT_EQ(session.outcome.failure, "");
  EXPECT_EQ(session.transcript,
            Own(std::string(kHead) +
                "Code 1:   Dieser Code enthält keine fünf Antworten (unvollständig).\n"
                "  Trotzdem speichern? (j/n)   Bitte j (ja) oder n (nein) eingeben.\n"
                "  Trotzdem speichern? (j/n)   gespeichert als Code 1 (Antworten 4 2 - - -).\n"
                "Code 2:   Dieser Code enthält keine fünf Antworten (ungültige Antwort).\n"
                "  Trotzdem speichern? (j/n)   nicht gespeichert.\n"
                "Code 2:   \"1O4569999\" ist kein Teilnehmercode (Buchstabe statt Ziffer?); "
                "nicht gespeichert.\n"
                "Code 2:   \"1472384O9\" ist kein Teilnehmercode (Buchstabe statt Ziffer?).\n"
                "  Tippfehler? vielleicht 147238409 - Zettel prüfen; übernehmen? (j/n)"
                "   gespeichert als Code 2 (Antworten 3 1 2 5 4).\n"
                "Code 3:   \"l472384o9\" ist kein Teilnehmercode (Buchstabe statt Ziffer?).\n"
                "  Tippfehler? vielleicht 147238409 - Zettel prüfen; übernehmen? (j/n)"
                "   nicht gespeichert.\n"
                "Code 3:   \"I47238409\" ist kein Teilnehmercode (Buchstabe statt Ziffer?).\n"
                "  Tippfehler? vielleicht 147238409 - Zettel prüfen; übernehmen? (j/n)"
                "   Derselbe Code wie eben.\n"
                "  Noch einmal speichern (zwei Teilnehmer mit gleichen Antworten)? (j/n)"
                "   nicht gespeichert.\n"
                "Code 3:   \"Olaf\" ist keine ganze Zahl; nicht gespeichert.\n"
                "Code 3:   Erfassung beenden? (j/n)   Bitte j (ja) oder n (nein) eingeben.\n"
                "  Erfassung beenden? (j/n)   Bitte j (ja) oder n (nein) eingeben.\n"
                "  Erfassung beenden? (j/n) "
                "Code 3:   \"" +
                nuls +
                "...\" ist zu lang für einen Teilnehmercode; nicht "
                "gespeichert.\n"
                "Code 3:   gespeichert als Code 3 (Antworten 5 5 5 5 5).\n"
                "Code 4:   \"26172042\" ist zu lang für einen Teilnehmercode; nicht "
                "gespeichert.\n"
                "Code 4: \n"
                "\n"
                "3 Codes hinzugefügt; codes.txt enthält jetzt 3 Codes.\n"));
}

// The end of the input in each question ends the entry there, with nothing more stored
// and no prompt after it.
TEST(EnterCodes, EndOfInputInAQuestionEndsTheEntry) {
  const char kEnd[] = "\n\n0 Codes hinzugefügt; codes.txt enthält jetzt 0 Codes.\n";
  const struct {
    std::string typed;
    std::string asked;
  } cases[] = {
      {"147238419\n",
       "  \"147238419\" ist kein Teilnehmercode.\n"
       "  Tippfehler? vielleicht 147238409 - Zettel prüfen; übernehmen? (j/n) "},
      {"197862815\n",
       "  Dieser Code enthält keine fünf Antworten (unvollständig).\n"
       "  Trotzdem speichern? (j/n) "},
      {"197862815\nmaybe\n",
       "  Dieser Code enthält keine fünf Antworten (unvollständig).\n"
       "  Trotzdem speichern? (j/n)   Bitte j (ja) oder n (nein) eingeben.\n"
       "  Trotzdem speichern? (j/n) "},
      {"\n", "  Erfassung beenden? (j/n) "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Enter(c.typed).transcript, Own(std::string(kHead) + "Code 1: " + c.asked + kEnd))
        << c.typed;
  }
  ExistingCodes existing;
  existing.last_code = 147238409;
  EXPECT_EQ(Enter("147238409\n", existing).transcript,
            Own(std::string(kHead) +
                "Code 1:   Derselbe Code wie eben.\n"
                "  Noch einmal speichern (zwei Teilnehmer mit gleichen Antworten)? (j/n) " +
                kEnd));
}

// A failed store ends the entry and says what the file holds: the code not stored, cut
// off, in the file but not safely, or partly there; running out of memory is said too.
TEST(EnterCodes, AFailedStoreEndsAndSaysWhatTheFileHolds) {
  const char kFirst[] = "Code 1:   gespeichert als Code 1 (Antworten 3 1 2 5 4).\nCode 2: ";
  const struct {
    FakeStore::Fail fail;
    std::string stored;
    std::string said;
    std::string failure;
  } cases[] = {
      {FakeStore::Fail::kNothing, "147238409\n",
       "  Schreiben fehlgeschlagen (Datenträger voll): der Code 261720420 wurde nicht "
       "gespeichert.\n",
       "Schreiben fehlgeschlagen (Datenträger voll); 1 Code wurde gespeichert, der Code "
       "261720420 nicht"},
      {FakeStore::Fail::kTorn, "147238409\n261",
       "  Schreiben fehlgeschlagen (Datenträger voll): der Code 261720420 wurde nicht "
       "gespeichert.\n"
       "  Die Datei endet in einem Teil davon; bitte ihre letzte Zeile löschen.\n",
       "Schreiben fehlgeschlagen (Datenträger voll); 1 Code wurde gespeichert, der Code "
       "261720420 nicht (ein Teil davon steht am Ende der Datei)"},
      {FakeStore::Fail::kUnsynced, "147238409\n261720420\n",
       "  Der Code 261720420 steht als Code 2 in der Datei, aber der Datenträger hat das "
       "Speichern nicht bestätigt (Datenträger voll); ob er erhalten bleibt, ist nicht "
       "sicher.\n",
       "Sichern auf dem Datenträger fehlgeschlagen (Datenträger voll); 1 Code wurde "
       "gespeichert, der Code 261720420 steht in der Datei, ist aber nicht sicher gespeichert"},
      {FakeStore::Fail::kOutOfMemory, "147238409\n",
       "\n  Zu wenig Arbeitsspeicher: die Erfassung endet.\n",
       "zu wenig Arbeitsspeicher; 1 Code wurde gespeichert"},
  };
  for (const auto& c : cases) {
    const Session session = Enter("147238409\n261720420\n58158110\n", {}, 1, c.fail);
    EXPECT_EQ(session.stored, c.stored);
    EXPECT_EQ(session.transcript, Own(kHead + (kFirst + c.said)));
    EXPECT_EQ(session.outcome.failure, c.failure);
    EXPECT_EQ(session.outcome.added, c.fail == FakeStore::Fail::kUnsynced ? 2u : 1u);
  }
}

// Where the output is not tied to the input (a window, a pipe), each prompt and question
// must be flushed before the answer is awaited, and the summary before the entry returns.
TEST(EnterCodes, EachQuestionIsShownBeforeItsAnswerIsRead) {
  Screen screen;
  Keys keys("147238409\n147238409\nx\nj\n\nj\n", screen);
  std::istream in(&keys);
  std::ostream out(&screen);
  FakeStore store;
  EnterCodes(in, out, store, "codes.txt", {}, "\n", Words);
  EXPECT_EQ(keys.unseen, 0);
  EXPECT_EQ(screen.shown, screen.str().size());
  EXPECT_EQ(store.contents, "147238409\n147238409\n");
}

// An output that takes `room` bytes and then fails, as a pipe whose reader quit.
class FailingScreen : public std::streambuf {
 public:
  explicit FailingScreen(std::size_t room) : room_(room) {}
  std::string shown;

 protected:
  int_type overflow(int_type c) override {
    if (shown.size() == room_ || traits_type::eq_int_type(c, traits_type::eof())) {
      return traits_type::eof();
    }
    shown += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
};

// A dialogue whose output fails stores nothing typed after the first prompt or question
// that could not be shown, and reads nothing more; what it stored stays counted.
TEST(EnterCodes, AnOutputThatFailsStoresNothingUnseen) {
  const std::string head = Own(kHead);
  const std::string first = "Code 1:   gespeichert als Code 1 (Antworten 3 1 2 5 4).\n";
  const std::string unseen =
      "Standardausgabe: Schreiben fehlgeschlagen, keine Eingabe kann bestätigt werden; ";
  const struct {
    std::size_t room;
    const char* typed;
    const char* stored;
  } cases[] = {
      {0, "147238409\n261720420\n", ""},
      {head.size() + 7, "147238409\n261720420\n", ""},  // "Code 1:" without its blank
      {head.size() + 8, "147238409\n261720420\n", "147238409\n"},
      {head.size() + first.size() + 7, "147238409\n261720420\n", "147238409\n"},
      // The question after a repeated code, and the one after an incomplete one.
      {head.size() + first.size() + 30, "147238409\n147238409\nj\n", "147238409\n"},
      {head.size() + first.size() + 30, "147238409\n197862815\nj\n", "147238409\n"},
      {head.size() + 20, "\nn\n147238409\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    std::istringstream in(c.typed);
    FailingScreen screen(c.room);
    std::ostream out(&screen);
    FakeStore store;
    const EntryOutcome outcome = EnterCodes(in, out, store, "codes.txt", {}, "\n", Words);
    EXPECT_EQ(store.contents, c.stored);
    const std::uint64_t added = *c.stored == '\0' ? 0 : 1;
    EXPECT_EQ(outcome.added, added);
    EXPECT_EQ(outcome.failure,
              unseen + (added == 0 ? "0 Codes wurden" : "1 Code wurde") + " gespeichert");
    EXPECT_EQ(outcome.read_failure, "");
  }
  // Shown whole, the same input is stored whole.
  const Session whole = Enter("147238409\n147238409\nj\n197862815\nj\n\nj\n");
  EXPECT_EQ(whole.stored, "147238409\n147238409\n197862815\n");
  EXPECT_EQ(whole.outcome.failure, "");
}

// Keys that fail after their lines, as a read error does.
class FailingKeys : public std::streambuf {
 public:
  explicit FailingKeys(std::string typed) : typed_(std::move(typed)) {
    setg(typed_.data(), typed_.data(), typed_.data() + typed_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("Lesefehler"); }

 private:
  std::string typed_;
};

// A read error ends the dialogue as its input's end does, and is told apart from it.
TEST(EnterCodes, AReadErrorIsToldApartFromTheEnd) {
  for (const std::string typed : {"147238409\n", "147238409\n147238409\n"}) {
    SCOPED_TRACE(typed);
    FailingKeys keys(typed);
    std::istream in(&keys);
    std::ostringstream out;
    FakeStore store;
    const EntryOutcome outcome = EnterCodes(in, out, store, "codes.txt", {}, "\n", Words);
    EXPECT_EQ(store.contents, "147238409\n");
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.read_failure, "Lesefehler; 1 Code wurde gespeichert");
  }
  const Session ended = Enter("147238409\n");
  EXPECT_EQ(ended.outcome.read_failure, "");
}

TEST(InspectCodeFile, CountsCodesAndSeesTheLineEnds) {
  const struct {
    std::string contents;
    std::uint64_t codes;
    std::uint64_t rejected;
    std::optional<std::int32_t> last_code;
    bool ends_open;
    bool crlf;
    bool has_lines;
  } cases[] = {
      {"", 0, 0, std::nullopt, false, false, false},
      {"147238409\nabc\n261720420", 2, 1, 261720420, true, false, true},
      {"147238409\r\n\r\n", 1, 0, 147238409, false, true, true},
      {"\xEF\xBB\xBF"
       "147238409\n",
       1, 0, 147238409, false, false, true},
      {"Codes von PC 1\r\n", 0, 1, std::nullopt, false, true, true},
      {std::string(2000, '1') + "\n147238409\n104569999\n \n", 1, 2, 147238409, false, false, true},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.contents);
    ExistingCodes existing;
    ASSERT_TRUE(InspectCodeFile(in, existing));
    EXPECT_EQ(existing.codes, c.codes) << c.contents;
    EXPECT_EQ(existing.rejected, c.rejected) << c.contents;
    EXPECT_EQ(existing.last_code, c.last_code) << c.contents;
    EXPECT_EQ(existing.ends_open, c.ends_open) << c.contents;
    EXPECT_EQ(existing.crlf, c.crlf) << c.contents;
    EXPECT_EQ(existing.has_lines, c.has_lines) << c.contents;
  }
  std::istringstream utf16(
      std::string("\xFF\xFE"
                  "1\0\n\0",
                  6));
  ExistingCodes existing;
  ASSERT_TRUE(InspectCodeFile(utf16, existing));
  EXPECT_TRUE(existing.utf16);
}

}  // namespace
