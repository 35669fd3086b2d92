// umfrage: a console questionnaire of five questions that ends with a participant code.
#include <iostream>

#include "questionnaire/answer_record.h"
#include "questionnaire/console.h"
#include "questionnaire/survey.h"

int main() {
  RealConsole console;
  FileAnswerRecord record(kAnswersFilePath);
  return RunSurvey(std::cin, std::cout, console, record);
}
