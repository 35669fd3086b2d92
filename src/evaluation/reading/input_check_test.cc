/*
 * Checks the messages about unusable inputs and the guess from a file name. The name and wording
 * tests need no files; the InputProblem tests use a real temporary folder and compare the whole
 * message, so a changed word fails here. Report cases compare with ReportGivenAsInput, whose
 * wording has a test of its own.
 */
#include "evaluation/reading/input_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "testing/temp_dir.h"

namespace {

TEST(NamesAReport, KnowsTheExtensionsOfTheOutputsInAnyCase) {
  const struct {
    const char* name;
    bool report;
  } cases[] = {
      {"bericht2.html", true},
      {"b.HTM", true},
      {"daten.csv", true},
      {"umfrage.sps", true},
      {"umfrage.R", true},
      {"umfrage.r", true},
      {"x/y.Csv", true},
      {"codes.txt", false},
      {"html", false},
      {"bericht.html.txt", false},
      {"a.rr", false},
      {"ordner.r/codes", false},
      {"", false},
      {".", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesAReport(c.name), c.report) << c.name;
  }
}

TEST(ReportGivenAsInput, NamesTheKindAndGivesTheAdvice) {
  EXPECT_EQ(ReportGivenAsInput(InputKind::kHtml),
            "ist ein Bericht (HTML), keine Datei mit Teilnehmercodes; ein Bericht wird mit "
            "\"-o DATEI\" geschrieben");
  // An explicit advice replaces the default one and follows the semicolon unchanged.
  EXPECT_EQ(ReportGivenAsInput(InputKind::kSpss, "etwas anderes"),
            "ist ein Bericht (SPSS-Syntax), keine Datei mit Teilnehmercodes; etwas anderes");
}

// Each test in a folder of its own: the cases run side by side.
class InputProblemTest : public ::testing::Test {
 protected:
  std::string With(const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, which closes the file, so
    // the bytes are there for InputProblem to read; each call replaces the earlier contents.
    std::ofstream(name_, std::ios::binary) << bytes;
    return InputProblem(name_);
  }
  // Declared before name_, which is built from its path: members are initialised in the order of
  // declaration.
  const TempDir folder_;
  const std::string name_ = (folder_.path() / "codes.txt").string();
};

TEST_F(InputProblemTest, RefusesAReportByItsHeadNotByItsFirstByte) {
  EXPECT_EQ(With("<147238409\n58158110\n"), "");
  EXPECT_EQ(With("  <p>\n"), "");
  EXPECT_EQ(With("147238409 3 1 2 5 4\n"), "");  // a list's lines are each rejected
  EXPECT_EQ(With("\n <!DOCTYPE html>\n"), ReportGivenAsInput(InputKind::kHtml));
  EXPECT_EQ(With("code,antwortzahl,frage1\r\n"), ReportGivenAsInput(InputKind::kCsv));
  // The byte order mark is skipped before the first line is compared.
  EXPECT_EQ(With("\xEF\xBB\xBF* Encoding: UTF-8.\n"), ReportGivenAsInput(InputKind::kSpss));
  EXPECT_EQ(With("# Teilnehmercodes der Umfrage als R-Datensatz\n"),
            ReportGivenAsInput(InputKind::kR));
  EXPECT_EQ(With("Auswertung vom 1.1.2027\n"), ReportGivenAsInput(InputKind::kTable));
}

TEST_F(InputProblemTest, NamesWhatKeepsTheFileFromBeingRead) {
  EXPECT_EQ(InputProblem(name_ + ".fehlt"), "Datei kann nicht gelesen werden: nicht gefunden");
  EXPECT_EQ(InputProblem(folder_.path().string()),
            "Datei kann nicht gelesen werden: ist ein Ordner");
}

}  // namespace
