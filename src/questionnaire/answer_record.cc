#include "questionnaire/answer_record.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "core/participant_code.h"

namespace {

// A file that cannot be deleted is at least emptied, so that no answers outlast the run.
// Whether it is gone is looked at, not what remove says: Wine reports success for a
// deletion that the file system then refuses. Emptying never creates a file.
void DeleteOrEmpty(const std::string& path) {
  std::remove(path.c_str());
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored)) {
    std::filesystem::resize_file(path, 0, ignored);
  }
}

}  // namespace

void FileAnswerRecord::ClearLeftOverFile() {
  probe_.open(path_);
  if (probe_.fail()) return;
  // Windows cannot delete a file that is still open, so the probe lets go first.
  probe_.close();
  DeleteOrEmpty(path_);
}

std::int32_t FileAnswerRecord::RecordAnswers(const Answers& answers) {
  const std::string_view answer_bytes(answers.data(), answers.size());

  std::ofstream writer(path_, std::ios::out | std::ios::trunc);
  writer.write(answer_bytes.data(), static_cast<std::streamsize>(answer_bytes.size()));
  writer.close();
  const bool stored = !writer.fail();

  // One byte more than was written, so that a longer file does not pass for ours.
  std::ifstream reader(path_);
  char content[kQuestionCount + 1];
  reader.read(content, sizeof content);
  const std::string_view read_back(content, static_cast<std::size_t>(reader.gcount()));
  reader.close();

  // The read-back decides whether the file held exactly this run's bytes. Either way the
  // code is the number those bytes spell: a file that is not this run's (unwritable,
  // stale, foreign) never decides it.
  answers_stored_ = stored && read_back == answer_bytes;
  return ParticipantCode(AnswersNumberFromBytes(answer_bytes));
}

void FileAnswerRecord::DeleteAnswersFile() { DeleteOrEmpty(path_); }

void FileAnswerRecord::Release() {
  if (probe_.is_open()) probe_.close();
}
