#include "questionnaire/answer_record.h"

#include <string_view>

#include "core/participant_code.h"
#include "questionnaire/answers_file.h"

// Looked at without opening it, so that a FIFO cannot hold the run and an unreadable file
// still goes.
void FileAnswerRecord::ClearLeftOverFile() { ClearAnswersPath(path_); }

std::int32_t FileAnswerRecord::RecordAnswers(const Answers& answers) {
  const std::string_view answer_bytes(answers.data(), answers.size());
  AnswersFile file(path_);
  const bool stored = file.CreateWith(answer_bytes);
  // One byte more than was written, so that a longer file does not pass for ours.
  read_back_ = file.ReadBack(kQuestionCount + 1);
  // Gone before the closing screen is written, whose output may stall for any time.
  file.Remove();

  // The read-back decides whether the file held exactly this run's bytes. Either way the
  // code is the number those bytes spell: a file that is not this run's (unwritable,
  // planted, stale) never decides it.
  answers_stored_ = stored && read_back_ == answer_bytes;
  return ParticipantCode(AnswersNumberFromBytes(answer_bytes));
}

void FileAnswerRecord::DeleteAnswersFile() { ClearAnswersPath(path_); }

// Nothing is held open between the steps.
void FileAnswerRecord::Release() {}
