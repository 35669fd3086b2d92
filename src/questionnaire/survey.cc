#include "questionnaire/survey.h"

#include <locale>

#include "core/catalogue.h"

namespace {

// Every line is flushed at once, so the participant sees it before the next wait.
void WriteLine(std::ostream& out, const char* text) { out << text << std::endl; }
void WriteBlankLine(std::ostream& out) { out << std::endl; }

}  // namespace

int RunSurvey(std::istream& in, std::ostream& out, Console& console, AnswerRecord& record) {
  in.imbue(std::locale::classic());
  out.imbue(std::locale::classic());

  record.ClearLeftOverFile();

  WriteLine(out, kGreeting);
  WriteBlankLine(out);
  WriteLine(out, kInstruction);
  WriteBlankLine(out);
  WriteLine(out, kWaitNotice);
  console.Pause(kWelcomePauseMilliseconds);
  console.Clear(kClearAfterPauseCommand);

  Answers answers;
  answers.fill(kUnanswered);  // a read that fails at the end of input sets nothing
  for (int i = 0; i < kQuestionCount; ++i) {
    const Question& question = kQuestions[i];
    WriteLine(out, question.text);
    WriteBlankLine(out);
    for (const char* option : question.options) WriteLine(out, option);
    in >> answers[i];  // skips white space, takes the next character
    console.Clear(kClearAfterAnswerCommand);
  }

  const std::int32_t code = record.RecordAnswers(answers);
  out << kCodeLinePrefix << code << std::endl;
  WriteBlankLine(out);
  WriteLine(out, kExitPrompt);
  record.DeleteAnswersFile();

  // The first read takes what ended the last answer's line, the second waits for Enter.
  in.get();
  in.get();
  return 0;
}
