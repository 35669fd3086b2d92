#include "evaluation/commands/desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "testing/temp_dir.h"
#include "testing/testdata.h"

namespace {

TEST(ReportNameFor, BesideTheCodesFile) {
  EXPECT_EQ(ReportNameFor("C:\\Umfrage\\codes.txt"), "C:\\Umfrage\\codes-bericht.html");
  EXPECT_EQ(ReportNameFor("/home/a/codes"), "/home/a/codes-bericht.html");
  EXPECT_EQ(ReportNameFor("C:\\Umfrage.alt\\codes"), "C:\\Umfrage.alt\\codes-bericht.html");
  EXPECT_EQ(ReportNameFor("pc1.codes.txt"), "pc1.codes-bericht.html");
}

// Dropped files: the report beside the first, what the window says, and the wait for Enter.
TEST(RunFromDesktop, DroppedFilesGiveTheirReport) {
  const TempDir folder;
  const std::filesystem::path codes = folder.path() / "codes.txt";
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  std::istringstream in("\n");
  std::ostringstream out;
  EXPECT_EQ(RunFromDesktop({codes.string()}, in, out), 0);
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "codes-bericht.html"));
  const std::string shown = out.str();
  EXPECT_NE(shown.find("Bericht geschrieben: " + (folder.path() / "codes-bericht.html").string() +
                       "\n  Teilnehmercodes: 10, abgewiesene Zeilen: 0\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Zum Schliessen des Fensters die Eingabetaste druecken."),
            std::string::npos);
  EXPECT_TRUE(in.eof() || in.peek() == EOF);  // the Enter was read
}

TEST(RunFromDesktop, MenuAsksAgainUntilTheEnd) {
  std::istringstream in("9\n4\n1\n");
  std::ostringstream out;
  EXPECT_EQ(RunFromDesktop({}, in, out), 0);
  const std::string shown = out.str();
  EXPECT_NE(shown.find("Bitte 1, 2, 3, 4 oder 5 eingeben."), std::string::npos);
  std::string rest;
  EXPECT_TRUE(std::getline(in, rest));  // nothing read after "4"
  EXPECT_EQ(rest, "1");
}

// The exports beside the codes file, each the same as the command line's, and a rejected
// line shown once though the file is read twice.
TEST(RunFromDesktop, MenuWritesTheExportsBesideTheCodes) {
  const TempDir folder;
  const std::filesystem::path codes = folder.path() / "pc1.codes.txt";
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  {
    std::ofstream extra(codes, std::ios::app | std::ios::binary);
    extra << "keine Zahl\n";
  }
  std::istringstream in("5\n\"" + codes.string() + "\"\n4\n");
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunFromDesktop({}, in, out), 1);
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

// When the second file cannot be written, the window says so, and so do the messages.
TEST(RunFromDesktop, MenuSaysWhyAnExportIsMissing) {
  const TempDir folder;
  const std::filesystem::path codes = folder.path() / "codes.txt";
  std::filesystem::copy_file(TestdataPath("codes.txt"), codes);
  std::filesystem::create_directory(folder.path() / "codes.R");
  std::istringstream in("5\n" + codes.string() + "\n4\n");
  std::ostringstream out;
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunFromDesktop({}, in, out), 2);
  const std::string messages = testing::internal::GetCapturedStderr();
  EXPECT_NE(messages.find("codes.R: ist ein Ordner"), std::string::npos) << messages;
  EXPECT_NE(out.str().find("SPSS-Syntax geschrieben: " + (folder.path() / "codes.sps").string() +
                           "\n\n" + (folder.path() / "codes.R").string() +
                           " wurde nicht geschrieben (siehe die Meldung oben).\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
