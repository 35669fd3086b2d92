#include "questionnaire/answer_record.h"

#include <string_view>

#include "core/participant_code.h"
#include "questionnaire/answers_file.h"

// Looked at without opening it, so that a FIFO cannot hold the run and an unreadable file
// still goes.
void FileAnswerRecord::ClearLeftOverFile() { ClearAnswersPath(path_); }

std::int32_t FileAnswerRecord::RecordAnswers(const Answers& answers) {
  const std::string_view answer_bytes(answers.data(), answers.size());
  // Removed as it goes out of scope: before the closing screen is written, whose output may
  // stall for any time.
  AnswersFile file(path_);
  // A file that could not be created, or not whole, reads back as nothing or as less.
  file.CreateWith(answer_bytes);
  // One byte more than was written, so that a longer file reads back as longer.
  read_back_ = file.ReadBack(kQuestionCount + 1);

  // The code is the number this run's bytes spell, whatever the file held: a file that is
  // not this run's (unwritable, planted, stale) never decides it.
  return ParticipantCode(AnswersNumberFromBytes(answer_bytes));
}

void FileAnswerRecord::DeleteAnswersFile() { ClearAnswersPath(path_); }
