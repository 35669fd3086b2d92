/*
 * Checks OutputProblem against real files in a temporary folder, comparing its German text, empty
 * where the output is allowed, with a table of cases.
 */
#include "evaluation/output/output_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const char kIsAnInput[] = "ist auch eine Eingabedatei; die Ausgabe würde sie ersetzen";

TEST(OutputProblem, SaysWhereTheOutputWouldLoseSomething) {
  const TempDir folder;
  const std::string codes = (folder.path() / "codes.txt").string();
  const std::string other = (folder.path() / "andere.txt").string();
  // Both must exist, as a missing output is accepted before inputs are compared; their equal
  // contents show that sameness is not judged by bytes.
  std::ofstream(codes) << "147238409\n";
  std::ofstream(other) << "147238409\n";
  const std::string new_name = (folder.path() / "bericht.html").string();
  // Spelled differently from codes but the same file, so a plain string comparison would miss it.
  const std::string same_again = (folder.path() / "." / "codes.txt").string();
  const struct {
    std::string output;
    std::vector<std::string> inputs;
    std::string problem;
  } kCases[] = {
      {new_name, {codes}, ""},
      {other, {codes}, ""},
      {folder.path().string(), {codes}, "ist ein Ordner"},
      {folder.path().string(), {}, "ist ein Ordner"},
      {codes, {codes}, kIsAnInput},
      {same_again, {other, codes}, kIsAnInput},
      {codes, {}, ""},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(OutputProblem(c.output, c.inputs), c.problem) << c.output;
  }
}

}  // namespace
