#include "questionnaire/answer_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/participant_code.h"
#include "testing/answer_record_peer.h"
#include "testing/temp_dir.h"
#include "testing/test_user.h"

namespace fs = std::filesystem;

namespace {

const Answers kAnswers = {'3', '1', '2', '5', '4'};
const std::int32_t kCodeOfTheAnswers = ParticipantCode(31254);

class AnswerRecordTest : public testing::Test {
 protected:
  void WriteFile(const std::string& content) { std::ofstream(path_, std::ios::binary) << content; }
  std::string ReadFile() {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::string& ReadBack() const { return FileAnswerRecordPeer::ReadBack(record_); }

  TempDir dir_;
  fs::path path_ = dir_.path() / "Umfrage.txt";
  FileAnswerRecord record_{path_.string()};
};

TEST_F(AnswerRecordTest, LeftOverFileIsDeletedAtStart) {
  WriteFile("55555");
  record_.ClearLeftOverFile();
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(AnswerRecordTest, NoFileAtStartCreatesNone) {
  record_.ClearLeftOverFile();
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(AnswerRecordTest, StoresFiveBytesAndDeletesThem) {
  WriteFile("a much longer file from another program");
  record_.ClearLeftOverFile();
  EXPECT_EQ(record_.RecordAnswers(kAnswers), kCodeOfTheAnswers);
  EXPECT_EQ(ReadBack(), "31254");
  EXPECT_FALSE(fs::exists(path_));  // gone before the closing screen
  record_.DeleteAnswersFile();
  EXPECT_FALSE(fs::exists(path_));
  record_.DeleteAnswersFile();  // emptying a file that cannot be deleted never makes one
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(AnswerRecordTest, UnreadableAnswersGiveTheNoNumberCode) {
  EXPECT_EQ(record_.RecordAnswers({'a', 'a', 'a', 'a', 'a'}), ParticipantCode(kNoAnswersNumber));
  EXPECT_EQ(ReadBack(), "aaaaa");
}

TEST_F(AnswerRecordTest, FolderThatCannotBeWrittenStillGivesTheCode) {
  MakeReadOnly(dir_.path().string().c_str());
  UnprivilegedScope participant;
  if (!participant.active()) GTEST_SKIP() << "file permissions cannot be enforced here";
  record_.ClearLeftOverFile();
  EXPECT_EQ(record_.RecordAnswers(kAnswers), kCodeOfTheAnswers);
  EXPECT_FALSE(fs::exists(path_));
  record_.DeleteAnswersFile();
}

// A file that outlives every deletion and write must not hand its number to this run.
TEST_F(AnswerRecordTest, StaleFileThatCannotBeDeletedOrWrittenIsIgnored) {
  WriteFile("99999");
  MakeReadOnly(path_.string().c_str());
  MakeReadOnly(dir_.path().string().c_str());
  UnprivilegedScope participant;
  if (!participant.active()) GTEST_SKIP() << "file permissions cannot be enforced here";
  record_.ClearLeftOverFile();
  EXPECT_EQ(record_.RecordAnswers(kAnswers), kCodeOfTheAnswers);
  EXPECT_EQ(ReadBack(), "");
  EXPECT_EQ(ReadFile(), "99999");
  record_.DeleteAnswersFile();
}

// A folder the participant may not change, holding the participant's own leftover that
// it may write: the file cannot be deleted, so it is emptied at the start; not being this
// run's own, it is never written, and at the end it is left as the start left it.
TEST_F(AnswerRecordTest, OwnLeftOverThatCannotBeDeletedIsEmptiedAtStart) {
  fs::permissions(dir_.path(), fs::perms::all);
  {
    UnprivilegedScope participant;
    if (!participant.active()) GTEST_SKIP() << "file permissions cannot be enforced here";
    WriteFile("55555");  // the answers of an earlier run of this account
  }
  MakeReadOnly(dir_.path().string().c_str());
  UnprivilegedScope participant;
  record_.ClearLeftOverFile();
  EXPECT_EQ(ReadFile(), "");
  EXPECT_EQ(record_.RecordAnswers(kAnswers), kCodeOfTheAnswers);
  EXPECT_EQ(ReadBack(), "");
  EXPECT_EQ(ReadFile(), "");
  record_.DeleteAnswersFile();
  EXPECT_TRUE(fs::exists(path_));
  EXPECT_EQ(fs::file_size(path_), 0u);
}

// A directory in the file's place opens for reading on some systems but holds no bytes.
TEST_F(AnswerRecordTest, DirectoryInPlaceOfTheFileIsIgnored) {
  fs::create_directories(path_ / "keep");
  record_.ClearLeftOverFile();
  EXPECT_EQ(record_.RecordAnswers(kAnswers), kCodeOfTheAnswers);
  record_.DeleteAnswersFile();
  EXPECT_TRUE(fs::is_directory(path_ / "keep"));
}

}  // namespace
