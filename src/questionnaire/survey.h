// One participant's way through the questionnaire, from start to exit.
#ifndef UMFRAGE_QUESTIONNAIRE_SURVEY_H_
#define UMFRAGE_QUESTIONNAIRE_SURVEY_H_

#include <istream>
#include <ostream>

#include "questionnaire/answer_record.h"
#include "questionnaire/console.h"

inline constexpr unsigned kWelcomePauseMilliseconds = 8000;
inline constexpr char kClearAfterPauseCommand[] = "cls";
inline constexpr char kClearAfterAnswerCommand[] = "CLS";
// Stands for an answer whose read found the input ended: no option and no white space.
inline constexpr char kUnanswered = '0';

// Runs the whole questionnaire over these streams and returns the exit status.
int RunSurvey(std::istream& in, std::ostream& out, Console& console, AnswerRecord& record);

#endif  // UMFRAGE_QUESTIONNAIRE_SURVEY_H_
