#include "questionnaire/answer_record.h"

#include <string_view>

#include "core/participant_code.h"

// Looked at without opening it, so that a FIFO cannot hold the run and an unreadable file
// still goes.
void FileAnswerRecord::ClearLeftOverFile() { ClearAnswersPath(path_); }

std::int32_t FileAnswerRecord::RecordAnswers(const Answers& answers) {
  const std::string_view answer_bytes(answers.data(), answers.size());
  // A file that could not be created, or not whole, reads back as nothing or as less.
  file_.CreateWith(answer_bytes);
  // One byte more than was written, so that a longer file reads back as longer.
  read_back_ = file_.ReadBack(kQuestionCount + 1);
  // Before the closing screen is written, whose output may stall for any time.
  file_.Remove();

  // The code is the number this run's bytes spell, whatever the file held: a file that is
  // not this run's (unwritable, planted, stale) never decides it.
  return ParticipantCode(AnswersNumberFromBytes(answer_bytes));
}

// A file planted at the path meanwhile, by another account or after a rename, is not this
// run's to delete.
void FileAnswerRecord::DeleteAnswersFile() { file_.RemoveLeftBehind(); }
