#include "evaluation/commands/desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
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
  EXPECT_NE(shown.find("Bitte 1, 2, 3 oder 4 eingeben."), std::string::npos);
  std::string rest;
  EXPECT_TRUE(std::getline(in, rest));  // nothing read after "4"
  EXPECT_EQ(rest, "1");
}

}  // namespace
