// What a test may see inside the questionnaire's answer record, beyond its calls.
#ifndef UMFRAGE_TESTING_ANSWER_RECORD_PEER_H_
#define UMFRAGE_TESTING_ANSWER_RECORD_PEER_H_

#include <string>

#include "questionnaire/answer_record.h"

class FileAnswerRecordPeer {
 public:
  // What the last RecordAnswers read back from its file: nothing unless the file read was
  // the one it created.
  static const std::string& ReadBack(const FileAnswerRecord& record) { return record.read_back_; }
};

#endif  // UMFRAGE_TESTING_ANSWER_RECORD_PEER_H_
