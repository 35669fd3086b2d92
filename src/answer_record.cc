#include "answer_record.h"

#include <cstdio>
#include <string_view>

#include "participant_code.h"

void FileAnswerRecord::ClearLeftOverFile() {
  probe_.open(path_);
  if (probe_.fail()) return;
  // Windows cannot delete a file that is still open, so the probe lets go first.
  probe_.close();
  std::remove(path_.c_str());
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

  // A file that is not exactly this run's bytes (unwritable, stale, foreign) never
  // decides the code: the answers then give the number the round trip would have.
  const bool round_trip_holds = stored && read_back == answer_bytes;
  return ParticipantCode(AnswersNumberFromBytes(round_trip_holds ? read_back : answer_bytes));
}

void FileAnswerRecord::DeleteAnswersFile() { std::remove(path_.c_str()); }

void FileAnswerRecord::Release() {
  if (probe_.is_open()) probe_.close();
}
