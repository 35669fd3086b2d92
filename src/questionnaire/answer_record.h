// The answers file that carries one run's answers to the participant code.
#ifndef UMFRAGE_QUESTIONNAIRE_ANSWER_RECORD_H_
#define UMFRAGE_QUESTIONNAIRE_ANSWER_RECORD_H_

#include <array>
#include <cstdint>
#include <string>

#include "core/catalogue.h"
#include "questionnaire/answers_file.h"

using Answers = std::array<char, kQuestionCount>;

// On systems without drive letters this names a file of that literal name in the
// working directory.
inline constexpr char kAnswersFilePath[] = "C:\\Umfrage.txt";

// The three steps the run takes, in this order, once each.
class AnswerRecord {
 public:
  virtual ~AnswerRecord() = default;
  // Removes what an earlier run of this account left at the path; a file that cannot be
  // removed is emptied where it can be written. Another account's file is left alone.
  virtual void ClearLeftOverFile() = 0;
  // Stores the answers, reads them back, deletes the file and returns the participant code.
  virtual std::int32_t RecordAnswers(const Answers& answers) = 0;
  // Removes this run's own file, if a folder that refused its removal left it; nothing
  // else that stands at the path by then.
  virtual void DeleteAnswersFile() = 0;
};

class FileAnswerRecord : public AnswerRecord {
 public:
  explicit FileAnswerRecord(std::string path) : path_(path), file_(std::move(path)) {}
  void ClearLeftOverFile() override;
  std::int32_t RecordAnswers(const Answers& answers) override;
  void DeleteAnswersFile() override;

 private:
  friend class FileAnswerRecordPeer;  // testing/answer_record_peer.h
  std::string path_;
  AnswersFile file_;       // this run's own file, known by device and inode
  std::string read_back_;  // what the last read-back found; only tests look at it
};

#endif  // UMFRAGE_QUESTIONNAIRE_ANSWER_RECORD_H_
