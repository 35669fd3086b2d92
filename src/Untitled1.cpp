// umfrage: a console questionnaire of five questions that ends with a participant code.
#include <iostream>

#include "answer_record.h"
#include "console.h"
#include "survey.h"

int main() {
  RealConsole console;
  FileAnswerRecord record(kAnswersFilePath);
  return RunSurvey(std::cin, std::cout, console, record);
}
