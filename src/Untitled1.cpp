// umfrage: a console questionnaire of five questions that ends with a participant code.
#include <iostream>

#include "core/standard_descriptors.h"
#include "questionnaire/answer_record.h"
#include "questionnaire/console.h"
#include "questionnaire/survey.h"

int main() {
  // Before anything is opened: the answers file must never become standard output.
  OpenClosedStandardDescriptors();
  RealConsole console;
  FileAnswerRecord record(kAnswersFilePath);
  return RunSurvey(std::cin, std::cout, console, record);
}
