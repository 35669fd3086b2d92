// umfrage: a console questionnaire of five questions that ends with a participant code.
#include <iostream>

#include "core/ending_signals.h"
#include "core/standard_descriptors.h"
#include "questionnaire/answer_record.h"
#include "questionnaire/console.h"
#include "questionnaire/survey.h"

int main() {
  // Before an answer is typed: no core dump and no debugger of the account holds them.
  ForbidCoreDumps();
  // Before anything is opened: the answers file must never become standard output.
  OpenClosedStandardDescriptors();
  RealConsole console;
  FileAnswerRecord record(kAnswersFilePath);
  return RunSurvey(std::cin, std::cout, console, record);
}
