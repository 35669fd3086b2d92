// The answers file that carries one run's answers to the participant code.
#ifndef UMFRAGE_QUESTIONNAIRE_ANSWER_RECORD_H_
#define UMFRAGE_QUESTIONNAIRE_ANSWER_RECORD_H_

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "core/catalogue.h"

using Answers = std::array<char, kQuestionCount>;

// On systems without drive letters this names a file of that literal name in the
// working directory.
inline constexpr char kAnswersFilePath[] = "C:\\Umfrage.txt";

// The four steps the run takes, in this order, once each.
class AnswerRecord {
 public:
  virtual ~AnswerRecord() = default;
  // Deletes a file left over from an earlier run, if one can be opened; one that cannot be
  // deleted is emptied where it can be written.
  virtual void ClearLeftOverFile() = 0;
  // Stores the answers, reads them back and returns the participant code.
  virtual std::int32_t RecordAnswers(const Answers& answers) = 0;
  // Deletes the answers file, or empties it where it can be written but not deleted.
  virtual void DeleteAnswersFile() = 0;
  virtual void Release() = 0;
};

class FileAnswerRecord : public AnswerRecord {
 public:
  explicit FileAnswerRecord(std::string path) : path_(std::move(path)) {}
  void ClearLeftOverFile() override;
  std::int32_t RecordAnswers(const Answers& answers) override;
  void DeleteAnswersFile() override;
  void Release() override;

  // Whether the last RecordAnswers read back exactly the bytes it wrote.
  bool answers_stored() const { return answers_stored_; }

 private:
  std::string path_;
  std::ifstream probe_;
  bool answers_stored_ = false;
};

#endif  // UMFRAGE_QUESTIONNAIRE_ANSWER_RECORD_H_
