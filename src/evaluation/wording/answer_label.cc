/*
 * Words the two special answers itself and looks up the rest in the catalogue.
 */
#include "evaluation/wording/answer_label.h"

#include "core/catalogue.h"

std::string AnswerLabel(int question, Answer answer, Charset charset) {
  switch (answer) {
    case Answer::kUnanswered:
      return "nicht beantwortet";
    case Answer::kInvalid:
      return InCharset("ungültig", charset);
    default:
      // Option numbers start at 1: number 1 reads options[0].
      return kQuestions[question].options[OptionNumber(answer) - 1];
  }
}
