// Prints the transcript of one in-process questionnaire run over standard input, the form
// of testdata/transcript-31254.txt: tools/update-golden.sh makes that file with it.
#include <iostream>
#include <iterator>
#include <string>

#include "testing/survey_run.h"
#include "testing/temp_dir.h"

int main() {
  std::ios::sync_with_stdio(false);
  const std::string input(std::istreambuf_iterator<char>(std::cin), {});
  const TempDir dir;
  const SurveyRun run = RunSurveyRecorded(input, dir.path() / "Umfrage.txt");
  std::cout << run.transcript << std::flush;
  return run.status == 0 && std::cout ? 0 : 1;
}
