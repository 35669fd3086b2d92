#include "evaluation/commands/desktop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <streambuf>

#include "testing/flushed_screen.h"
#include "testing/temp_dir.h"
#include "testing/testdata.h"

namespace {

TEST(ReportNameFor, BesideTheCodesFile) {
  EXPECT_EQ(ReportNameFor("C:\\Umfrage\\codes.txt"), "C:\\Umfrage\\codes-bericht.html");
  EXPECT_EQ(ReportNameFor("/home/a/codes"), "/home/a/codes-bericht.html");
  EXPECT_EQ(ReportNameFor("C:\\Umfrage.alt\\codes"), "C:\\Umfrage.alt\\codes-bericht.html");
  EXPECT_EQ(ReportNameFor("pc1.codes.txt"), "pc1.codes-bericht.html");
  EXPECT_EQ(ReportNameFor("C:\\Umfrage\\.codes"), "C:\\Umfrage\\.codes-bericht.html");
  EXPECT_EQ(ReportNameFor(".codes"), ".codes-bericht.html");
  EXPECT_EQ(ReportNameFor("C:\\Umfrage\\a.txt"), "C:\\Umfrage\\a-bericht.html");
  EXPECT_EQ(ReportNameFor("/home/a/b.c/a.txt"), "/home/a/b.c/a-bericht.html");
  EXPECT_EQ(ReportNameFor("a.txt"), "a-bericht.html");
  EXPECT_EQ(ReportNameFor("codes."), "codes-bericht.html");
}

// A name typed goes where the default codes.txt goes, unless it names its own folder.
TEST(InFolder, TypedNamesBesideTheProgram) {
  const std::string folder = "C:\\Umfrage\\";
  EXPECT_EQ(InFolder("codes.txt", folder), "C:\\Umfrage\\codes.txt");
  EXPECT_EQ(InFolder("alt\\codes.txt", folder), "C:\\Umfrage\\alt\\codes.txt");
  EXPECT_EQ(InFolder("C:\\Daten\\codes.txt", folder), "C:\\Daten\\codes.txt");
  EXPECT_EQ(InFolder("D:codes.txt", folder), "D:codes.txt");
  EXPECT_EQ(InFolder("D:", folder), "D:");
  EXPECT_EQ(InFolder("\\\\server\\share\\codes.txt", folder), "\\\\server\\share\\codes.txt");
  EXPECT_EQ(InFolder("/home/a/codes.txt", "/opt/"), "/home/a/codes.txt");
  EXPECT_EQ(InFolder("codes.txt", ""), "codes.txt");
  EXPECT_EQ(InFolder("", folder), "");
}

// Dropped files: the report beside the first, what the window says, and the wait for Enter.
TEST(RunFromDesktop, DroppedFilesGiveTheirReport) {
  const TempDir folder;
  const std::filesystem::path codes = folder.path() / "codes.txt";
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  std::istringstream in("\n");
  std::ostringstream out;
  EXPECT_EQ(RunFromDesktop({codes.string()}, in, out, Charset::kAscii), 0);
  std::ifstream report(folder.path() / "codes-bericht.html", std::ios::binary);
  std::string first_line;
  EXPECT_TRUE(std::getline(report, first_line));
  EXPECT_EQ(first_line, "<!DOCTYPE html>");
  const std::string shown = out.str();
  EXPECT_NE(shown.find("Bericht geschrieben: " + (folder.path() / "codes-bericht.html").string() +
                       "\n  Teilnehmercodes: 10, abgewiesene Zeilen: 0\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Zum Schliessen des Fensters die Eingabetaste druecken."),
            std::string::npos);
  EXPECT_TRUE(in.eof() || in.peek() == EOF);  // the Enter was read
}

// A report dropped instead of its codes: advice for the window, not for a command line.
TEST(RunFromDesktop, DroppedReportGetsAdviceForTheWindow) {
  std::istringstream in("\n");
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunFromDesktop({TestdataPath("codes.html").string()}, in, out, Charset::kAscii), 2);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("codes.html: ist ein Bericht (HTML), keine Datei mit Teilnehmercodes; "
                        "nehmen Sie die Codedatei (etwa codes.txt), nicht den Bericht\n"),
            std::string::npos)
      << errors;
  EXPECT_EQ(errors.find("DATEI"), std::string::npos) << errors;
  EXPECT_NE(out.str().find("Kein Bericht geschrieben"), std::string::npos);
}

// Every action first, the end last, each with the number it is chosen by.
TEST(RunFromDesktop, MenuEndsWithBeenden) {
  std::istringstream in("5\n");
  std::ostringstream out;
  EXPECT_EQ(RunFromDesktop({}, in, out, Charset::kAscii), 0);
  EXPECT_NE(out.str().find("  3  Zwei Abschriften vergleichen\n"
                           "  4  Daten fuer SPSS und R ausgeben (neben der Codedatei)\n"
                           "  5  Beenden\n\n"
                           "Bitte waehlen (1-5): "),
            std::string::npos)
      << out.str();
}

// A report named for the exports: advice for the window, and nothing written.
TEST(RunFromDesktop, ExportsOfAReportGetAdviceForTheWindow) {
  const TempDir folder;
  const std::filesystem::path report = folder.path() / "codes.html";
  std::filesystem::copy_file(TestdataPath("codes.html"), report);
  std::istringstream in("4\n" + report.string() + "\n");
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunFromDesktop({}, in, out, Charset::kAscii), 2);
  const std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("codes.html: ist ein Bericht (HTML), keine Datei mit Teilnehmercodes; "
                        "nehmen Sie die Codedatei (etwa codes.txt), nicht den Bericht\n"),
            std::string::npos)
      << errors;
  EXPECT_EQ(errors.find("DATEI"), std::string::npos) << errors;
  EXPECT_NE(out.str().find((folder.path() / "codes.sps").string() +
                           " wurde nicht geschrieben (siehe die Meldung oben).\n"),
            std::string::npos)
      << out.str();
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "codes.sps"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "codes.R"));
}

// A letter typed for a digit gets entry's hint in the window's messages and in the report.
TEST(RunFromDesktop, LetterForADigitGetsTheHintEntryGives) {
  const TempDir folder;
  const std::filesystem::path codes = folder.path() / "codes.txt";
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  std::ofstream(codes, std::ios::app | std::ios::binary) << "1472384O9\n";
  std::istringstream in("\n");
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunFromDesktop({codes.string()}, in, out, Charset::kAscii), 1);
  const std::string messages = testing::internal::GetCapturedStderr();
  const std::string hint = "ist kein Teilnehmercode (Buchstabe statt Ziffer? vielleicht 147238409)";
  EXPECT_NE(messages.find("Zeile 13: \"1472384O9\" " + hint), std::string::npos) << messages;
  std::ifstream report(folder.path() / "codes-bericht.html", std::ios::binary);
  const std::string html{std::istreambuf_iterator<char>(report), {}};
  EXPECT_NE(html.find("&quot;1472384O9&quot; " + hint), std::string::npos);
}

TEST(RunFromDesktop, MenuAsksAgainUntilTheEnd) {
  std::istringstream in("9\n5\n1\n");
  std::ostringstream out;
  EXPECT_EQ(RunFromDesktop({}, in, out, Charset::kAscii), 0);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("Bitte 1, 2, 3, 4 oder 5 eingeben."), std::string::npos);
  EXPECT_NE(shown.find("Bitte waehlen (1-5): "), std::string::npos);
  std::string rest;
  EXPECT_TRUE(std::getline(in, rest));  // nothing read after "5"
  EXPECT_EQ(rest, "1");
}

TEST(RunFromDesktop, TextsInTheWindowsCharacterSet) {
  for (const auto& [charset, choose] :
       {std::pair{Charset::kUtf8, "Bitte w\xC3\xA4hlen (1-5): "},
        std::pair{Charset::kWindows1252, "Bitte w\xE4hlen (1-5): "}}) {
    std::istringstream in("5\n");
    std::ostringstream out;
    EXPECT_EQ(RunFromDesktop({}, in, out, charset), 0);
    EXPECT_NE(out.str().find(choose), std::string::npos) << out.str();
  }
}

// Fails the output once more than a menu's worth of pages is written: a menu that took
// the end of its input for an answer would ask on for ever. Keeps the end of what it got.
class LimitedOutput : public std::streambuf {
 public:
  std::string tail() const { return tail_; }

 protected:
  int_type overflow(int_type c) override {
    if (++written_ > kLimit) return traits_type::eof();
    tail_ += traits_type::to_char_type(c);
    if (tail_.size() > kTail) tail_.erase(0, tail_.size() - kTail);
    return traits_type::not_eof(c);
  }

 private:
  static constexpr std::size_t kLimit = std::size_t{64} << 10;
  static constexpr std::size_t kTail = 80;
  std::size_t written_ = 0;
  std::string tail_;
};

// At the end of the input the menu ends, right after the question it was at.
TEST(RunFromDesktop, EndOfInputEndsTheMenuAtEveryQuestion) {
  const struct {
    const char* typed;
    const char* last_question;
  } rows[] = {
      {"", "Bitte waehlen (1-5): "},
      {"9\n", "Bitte waehlen (1-5): "},
      {"1\n", "(Eingabetaste: codes.txt neben dem Programm): "},
      {"2\n", "(Name, oder die Datei in dieses Fenster ziehen): "},
      {"2\nnichtda.txt\n", "etwa 1,2 (Eingabetaste: keine): "},
      {"2\nnichtda.txt\n7,7\n", "etwa 1,2 (Eingabetaste: keine): "},
      {"3\n", "Erste Abschrift: "},
      {"3\na.txt\n", "Zweite Abschrift: "},
  };
  for (const auto& row : rows) {
    std::istringstream in(row.typed);
    LimitedOutput limited;
    std::ostream out(&limited);
    out.exceptions(std::ios::badbit);
    int status = -1;
    EXPECT_NO_THROW(status = RunFromDesktop({}, in, out, Charset::kAscii)) << row.typed;
    EXPECT_EQ(status, 0) << row.typed;  // no action done
    const std::string tail = limited.tail();
    EXPECT_EQ(tail.substr(tail.size() - std::strlen(row.last_question)), row.last_question)
        << row.typed;
  }
}

// A window's output is not tied to its input: each question must be flushed before its
// answer is awaited, and all that was said before the window's end.
TEST(RunFromDesktop, EachQuestionIsShownBeforeItsAnswerIsRead) {
  Screen screen;
  Keys keys("9\n2\nnichtda.txt\n\n3\na.txt\nb.txt\n5\n", screen);
  std::istream in(&keys);
  std::ostream out(&screen);
  RunFromDesktop({}, in, out, Charset::kAscii);
  EXPECT_EQ(keys.unseen, 0);
  EXPECT_EQ(screen.shown, screen.str().size());
}

// A window shows the messages as they come, and the program's output when it is flushed.
class Window : public std::streambuf {
 public:
  // Standard error, unbuffered as the program's own.
  class Messages : public std::streambuf {
   public:
    explicit Messages(Window& window) : window_(window) {}

   protected:
    int_type overflow(int_type c) override {
      window_.shown += traits_type::to_char_type(c);
      return traits_type::not_eof(c);
    }

   private:
    Window& window_;
  };

  std::string shown;

 protected:
  int_type overflow(int_type c) override {
    written_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  int sync() override {
    shown += written_;
    written_.clear();
    return 0;
  }

 private:
  std::string written_;
};

// The menu with standard output and standard error on one window, as the program runs it;
// the menu's status.
int RunInWindow(std::istream& in, Window& window) {
  Window::Messages messages(window);
  std::streambuf* const output = std::cout.rdbuf(&window);
  std::streambuf* const errors = std::cerr.rdbuf(&messages);
  const int status = RunFromDesktop({}, in, std::cout, Charset::kAscii);
  std::cout.flush();
  std::cout.rdbuf(output);
  std::cerr.rdbuf(errors);
  return status;
}

// Entry and comparison write on standard output and standard error; the blank line after
// the last question comes before either, as the menu runs in its window.
TEST(RunFromDesktop, BlankLineBeforeWhatAnActionSays) {
  const TempDir folder;
  const std::string missing = (folder.path() / "nichtda.txt").string();
  const std::string first = TestdataPath("typing-erste.txt").string();
  const std::string second = TestdataPath("typing-zweite.txt").string();
  // The input ends after the last action, so the menu ends with its status.
  std::istringstream in("1\n" + folder.path().string() + "\n3\n" + missing + "\n" + missing +
                        "\n3\n" + first + "\n" + second + "\n");
  Window window;
  const int status = RunInWindow(in, window);
  EXPECT_EQ(status, 1);
  EXPECT_NE(window.shown.find("(Eingabetaste: codes.txt neben dem Programm): \n"
                              "umfrage-auswertung: " +
                              folder.path().string() + ": ist ein Ordner"),
            std::string::npos)
      << window.shown;
  EXPECT_NE(window.shown.find("Zweite Abschrift: \numfrage-auswertung: " + missing +
                              ": Datei kann nicht gelesen werden: nicht gefunden\n\n"),
            std::string::npos)
      << window.shown;
  EXPECT_NE(window.shown.find("Zweite Abschrift: \nVergleich von " + first), std::string::npos)
      << window.shown;
  EXPECT_NE(window.shown.find("\nUnterschied 1: Zeile "), std::string::npos) << window.shown;
}

// Windows puts a dragged path with a blank in quotes; the file is the one inside them.
TEST(RunFromDesktop, DraggedPathInQuotes) {
  const TempDir folder;
  const std::filesystem::path codes = folder.path() / "meine codes.txt";
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  std::istringstream in("2\n  \"" + codes.string() + "\"  \n\n5\n");
  std::ostringstream out;
  EXPECT_EQ(RunFromDesktop({}, in, out, Charset::kAscii), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "meine codes-bericht.html")) << out.str();
}

TEST(RunFromDesktop, ReportWithACrossTableAndACleanEndAfterAFailure) {
  const TempDir folder;
  const std::filesystem::path codes = folder.path() / "codes.txt";
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  const std::string missing = (folder.path() / "nichtda.txt").string();
  // A pair asked again until it is one; a missing file fails; the end by the menu is clean.
  std::istringstream in("2\n" + codes.string() + "\n1,1\n1 2\n2\n" + missing + "\n\n5\n");
  std::ostringstream out;
  EXPECT_EQ(RunFromDesktop({}, in, out, Charset::kAscii), 0);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("Bitte zwei verschiedene Fragen von 1 bis 5 eingeben"), std::string::npos);
  EXPECT_NE(shown.find("Kein Bericht geschrieben"), std::string::npos);
  std::ifstream report(folder.path() / "codes-bericht.html");
  const std::string html((std::istreambuf_iterator<char>(report)), {});
  EXPECT_NE(html.find("<h2>Kreuztabelle: Frage 1 &#215; Frage 2</h2>"), std::string::npos);

  // The same failure and then the end of the input: the failure's status.
  std::istringstream ended("2\n" + missing + "\n\n");
  std::ostringstream ignored;
  EXPECT_EQ(RunFromDesktop({}, ended, ignored, Charset::kAscii), 2);
}

// The pair as an operator types it, or asked again; a blank answer then makes no table.
TEST(RunFromDesktop, CrossTableAsTyped) {
  const struct {
    const char* typed;
    const char* table;  // nullptr: asked again
  } rows[] = {
      {"1,2", "Frage 1 &#215; Frage 2"},
      {"2 1", "Frage 2 &#215; Frage 1"},
      {"3x5", "Frage 3 &#215; Frage 5"},
      {"5X4", "Frage 5 &#215; Frage 4"},
      {"1;5", "Frage 1 &#215; Frage 5"},
      {"4-3", "Frage 4 &#215; Frage 3"},
      {"52", "Frage 5 &#215; Frage 2"},
      {"1/2", nullptr},
      {"1,1", nullptr},
      {"6,1", nullptr},
      {"1,6", nullptr},
      {"0,1", nullptr},
      {"1,2,3", nullptr},
      {"1", nullptr},
  };
  const TempDir folder;
  const std::filesystem::path codes = folder.path() / "codes.txt";
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  for (const auto& row : rows) {
    std::istringstream in("2\n" + codes.string() + "\n" + row.typed + "\n\n5\n");
    std::ostringstream out;
    EXPECT_EQ(RunFromDesktop({}, in, out, Charset::kAscii), 0) << row.typed;
    EXPECT_EQ(out.str().find("Bitte zwei verschiedene Fragen") != std::string::npos,
              row.table == nullptr)
        << row.typed;
    std::ifstream report(folder.path() / "codes-bericht.html");
    const std::string html((std::istreambuf_iterator<char>(report)), {});
    EXPECT_EQ(html.find("<h2>Kreuztabelle:") != std::string::npos, row.table != nullptr)
        << row.typed;
    if (row.table != nullptr) {
      EXPECT_NE(html.find(std::string("<h2>Kreuztabelle: ") + row.table + "</h2>"),
                std::string::npos)
          << row.typed;
    }
  }
}

// The fixture's ten codes and a line that is none ("keine Zahl"), as `name` in `folder`.
std::filesystem::path CodesWithARejectedLine(const TempDir& folder, const char* name) {
  std::filesystem::path codes = folder.path() / name;
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  std::ofstream extra(codes, std::ios::app | std::ios::binary);
  extra << "keine Zahl\n";
  return codes;
}

// The exports beside the codes file, each the same as the command line's, and a rejected
// line shown once though the file is read twice.
TEST(RunFromDesktop, MenuWritesTheExportsBesideTheCodes) {
  const TempDir folder;
  const std::filesystem::path codes = CodesWithARejectedLine(folder, "pc1.codes.txt");
  // The input ends after the action, so the menu ends with the action's status.
  std::istringstream in("4\n\"" + codes.string() + "\"\n");
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunFromDesktop({}, in, out, Charset::kAscii), 1);
  const std::string messages = testing::internal::GetCapturedStderr();
  const std::string shown = out.str();
  const std::filesystem::path stem = folder.path() / "pc1.codes";
  EXPECT_NE(shown.find("SPSS-Syntax geschrieben: " + stem.string() +
                       ".sps\nR-Skript geschrieben:    " + stem.string() +
                       ".R\n  Teilnehmercodes: 10, abgewiesene Zeilen: 1 (siehe oben)\n"),
            std::string::npos)
      << shown;
  EXPECT_EQ(messages.find("keine Zahl"), messages.rfind("keine Zahl")) << messages;
  EXPECT_NE(messages.find("keine Zahl"), std::string::npos) << messages;
  const auto read = [](const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
  EXPECT_EQ(read(stem.string() + ".sps").rfind("\xEF\xBB\xBF* Encoding: UTF-8.\n", 0), 0u);
  EXPECT_NE(read(stem.string() + ".R").find("umfrage <- local({"), std::string::npos);
  EXPECT_NE(read(stem.string() + ".R").find("\n147238409 31254 3 1 2 5 4 1\n"), std::string::npos);
}

// A rejected line is told before what was written, as the first run finds it.
TEST(RunFromDesktop, ExportsTellRejectedLinesFirst) {
  const TempDir folder;
  const std::filesystem::path codes = CodesWithARejectedLine(folder, "codes.txt");
  std::istringstream in("4\n" + codes.string() + "\n");
  Window window;
  const int status = RunInWindow(in, window);
  EXPECT_EQ(status, 1);
  const std::size_t rejected = window.shown.find("keine Zahl");
  EXPECT_NE(rejected, std::string::npos) << window.shown;
  EXPECT_EQ(rejected, window.shown.rfind("keine Zahl")) << window.shown;
  EXPECT_LT(rejected, window.shown.find("SPSS-Syntax geschrieben: ")) << window.shown;
}

// When the second file cannot be written, the window says so, and so do the messages.
TEST(RunFromDesktop, MenuSaysWhyAnExportIsMissing) {
  const TempDir folder;
  const std::filesystem::path codes = folder.path() / "codes.txt";
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  std::filesystem::create_directory(folder.path() / "codes.R");
  std::istringstream in("4\n" + codes.string() + "\n");
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunFromDesktop({}, in, out, Charset::kAscii), 2);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("codes.R: ist ein Ordner"), std::string::npos) << messages;
  EXPECT_NE(out.str().find("SPSS-Syntax geschrieben: " + (folder.path() / "codes.sps").string() +
                           "\n\n" + (folder.path() / "codes.R").string() +
                           " wurde nicht geschrieben (siehe die Meldung oben).\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
