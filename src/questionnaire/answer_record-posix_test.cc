// The answer record against what an attacker or bad luck puts at its path: links, FIFOs,
// devices, folders and files of other accounts. Nothing may be written through a link,
// nothing not the run's own may be changed, no answers may stay, and the code is right.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/ending_signals.h"
#include "core/participant_code.h"
#include "questionnaire/answer_record.h"
#include "questionnaire/answers_file.h"
#include "testing/temp_dir.h"
#include "testing/test_user.h"

namespace fs = std::filesystem;

namespace {

const Answers kAnswers = {'3', '1', '2', '5', '4'};
const std::int32_t kCodeOfTheAnswers = ParticipantCode(31254);
const char kForeignContent[] = "someone else's file";

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

// Whether any file under `dir` holds the answers.
bool AnswersAnywhere(const fs::path& dir) {
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file() && Read(entry.path()).find("31254") != std::string::npos)
      return true;
  }
  return false;
}

struct Place {
  fs::path dir;      // the folder of the answers file
  fs::path path;     // the answers file
  fs::path foreign;  // a file of someone else, beside the folder
};

// Whose account puts a case's things at the path before the run.
enum class Maker {
  kParticipant,     // the participant's own leftovers
  kAnotherAccount,  // nobody when the participant is root, root when it is nobody
  kRoot,            // what only root can make
};

struct HostileCase {
  const char* name;
  std::function<void(const Place&)> before;  // at the path before the run
  std::function<void(const Place&)> during;  // planted during the pause
  bool folder_read_only;                     // the participant may not change the folder
  bool needs_root;
  std::function<void(const Place&)> after;  // what must hold once the run has ended
  Maker maker = Maker::kParticipant;
  bool sticky_folder = false;  // only a file's owner may remove it, as in /tmp
};

const char kOtherAccountsContent[] = "98765";

// Another account's file, as it was made: neither emptied nor removed, and still one name.
void OtherAccountsFileUnchanged(const Place& p) {
  EXPECT_EQ(Read(p.path), kOtherAccountsContent);
  struct stat found {};
  ASSERT_EQ(lstat(p.path.c_str(), &found), 0);
  EXPECT_EQ(found.st_nlink, 1u);
}

void WriteOtherAccountsFile(const Place& p) {
  Write(p.path, kOtherAccountsContent);
  MakeWritableByEveryone(p.path.c_str());
}

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

void Nothing(const Place&) {}

void ForeignUnchanged(const Place& place) { EXPECT_EQ(Read(place.foreign), kForeignContent); }

const HostileCase kCases[] = {
    {"DanglingLink", [](const Place& p) { fs::create_symlink(p.dir / "elsewhere.txt", p.path); },
     Nothing, false, false,
     [](const Place& p) {
       EXPECT_FALSE(fs::exists(p.dir / "elsewhere.txt"));
       EXPECT_FALSE(fs::is_symlink(p.path));
     }},
    {"LinkToForeignFile", [](const Place& p) { fs::create_symlink(p.foreign, p.path); }, Nothing,
     false, false,
     [](const Place& p) {
       ForeignUnchanged(p);
       EXPECT_FALSE(fs::is_symlink(p.path));
     }},
    {"LinkToForeignFileInUnwritableFolder",
     [](const Place& p) { fs::create_symlink(p.foreign, p.path); }, Nothing, true, false,
     ForeignUnchanged},
    {"HardLinkToForeignFileInUnwritableFolder",
     [](const Place& p) { fs::create_hard_link(p.foreign, p.path); }, Nothing, true, false,
     ForeignUnchanged},
    {"LinkPlantedDuringThePause", Nothing,
     [](const Place& p) { fs::create_symlink(p.foreign, p.path); }, false, false,
     [](const Place& p) {
       ForeignUnchanged(p);
       EXPECT_TRUE(fs::is_symlink(p.path));
     }},
    // Planted after the start's clean-up, it is not this run's: neither emptied nor removed.
    {"FilePlantedDuringThePause", Nothing, WriteOtherAccountsFile, false, false,
     OtherAccountsFileUnchanged},
    {"FifoAtTheStart", [](const Place& p) { ASSERT_EQ(mkfifo(p.path.c_str(), 0666), 0); }, Nothing,
     false, false, [](const Place& p) { EXPECT_FALSE(fs::exists(fs::symlink_status(p.path))); }},
    {"FifoMadeDuringThePause", Nothing,
     [](const Place& p) { ASSERT_EQ(mkfifo(p.path.c_str(), 0666), 0); }, false, false,
     [](const Place& p) { EXPECT_TRUE(fs::is_fifo(fs::symlink_status(p.path))); }},
    {"UnreadableLeftOver",
     [](const Place& p) {
       Write(p.path, "55555");
       chmod(p.path.c_str(), 0);
     },
     Nothing, false, false, [](const Place& p) { EXPECT_FALSE(fs::exists(p.path)); }},
    {"EmptyFolderAtThePath", [](const Place& p) { fs::create_directory(p.path); }, Nothing, false,
     false, [](const Place& p) { EXPECT_TRUE(fs::is_directory(p.path)); }},
    {"DeviceAtThePath",
     [](const Place& p) { ASSERT_EQ(mknod(p.path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); },
     Nothing, false, true, [](const Place& p) { EXPECT_TRUE(fs::is_character_file(p.path)); },
     Maker::kRoot},
    // Writable by everyone, and removable by root or, outside a sticky folder, by anyone:
    // still not this account's leftover.
    {"AnotherAccountsFileInAStickyFolder", WriteOtherAccountsFile, Nothing, false, false,
     OtherAccountsFileUnchanged, Maker::kAnotherAccount, true},
    {"AnotherAccountsFileInAnOpenFolder", WriteOtherAccountsFile, Nothing, false, false,
     OtherAccountsFileUnchanged, Maker::kAnotherAccount},
    {"AnotherAccountsLinkToForeignFile",
     [](const Place& p) { fs::create_symlink(p.foreign, p.path); }, Nothing, false, false,
     [](const Place& p) {
       ForeignUnchanged(p);
       EXPECT_TRUE(fs::is_symlink(p.path));
     },
     Maker::kAnotherAccount, true},
};

class HostilePathTest : public testing::TestWithParam<std::tuple<HostileCase, bool>> {};

TEST_P(HostilePathTest, NoAnswersStayAndNothingForeignChanges) {
  const HostileCase& c = std::get<0>(GetParam());
  const bool unprivileged = std::get<1>(GetParam());
  if (c.needs_root && geteuid() != 0) GTEST_SKIP() << "only root makes device nodes";
  if ((unprivileged || c.maker == Maker::kAnotherAccount) && geteuid() != 0) {
    GTEST_SKIP() << "no second account without root";
  }
  TempDir top;
  const Place place{top.path() / "shared", top.path() / "shared" / "Umfrage.txt",
                    top.path() / "foreign.txt"};
  fs::create_directory(place.dir);
  chmod(place.dir.c_str(), c.sticky_folder ? 01777 : 0777);
  Write(place.foreign, kForeignContent);
  MakeWritableByEveryone(place.foreign.c_str());
  // Steps as the unprivileged account or as the account running this.
  const auto as_account = [](bool as_unprivileged, const std::function<void()>& steps) {
    if (!as_unprivileged) return steps();
    UnprivilegedScope account;
    ASSERT_TRUE(account.active());
    steps();
  };
  const bool made_unprivileged = c.maker == Maker::kParticipant      ? unprivileged
                                 : c.maker == Maker::kAnotherAccount ? !unprivileged
                                                                     : false;
  as_account(made_unprivileged, [&] { c.before(place); });
  if (c.folder_read_only) MakeReadOnly(place.dir.c_str());

  FileAnswerRecord record(place.path.string());
  const auto as_participant = [&](const std::function<void()>& steps) {
    as_account(unprivileged, steps);
  };
  as_participant([&] { record.ClearLeftOverFile(); });
  c.during(place);
  as_participant([&] {
    EXPECT_EQ(record.RecordAnswers(kAnswers), kCodeOfTheAnswers);
    record.DeleteAnswersFile();
  });
  chmod(place.dir.c_str(), 0777);
  EXPECT_FALSE(AnswersAnywhere(top.path()));
  c.after(place);
}

INSTANTIATE_TEST_SUITE_P(SetUps, HostilePathTest,
                         testing::Combine(testing::ValuesIn(kCases), testing::Bool()),
                         [](const testing::TestParamInfo<HostilePathTest::ParamType>& param_info) {
                           return std::string(std::get<0>(param_info.param).name) +
                                  (std::get<1>(param_info.param) ? "_Unprivileged" : "_AsIs");
                         });

// Readable and writable by its owner only, from the moment it exists.
TEST(AnswersFile, IsCreatedForItsOwnerOnlyAndRemoved) {
  TempDir dir;
  const fs::path path = dir.path() / "Umfrage.txt";
  const mode_t previous = umask(0);  // the mode is the file's own, whatever the umask
  AnswersFile file(path.string());
  ASSERT_TRUE(file.CreateWith("31254"));
  umask(previous);
  struct stat made {};
  ASSERT_EQ(lstat(path.c_str(), &made), 0);
  EXPECT_EQ(made.st_mode & 07777, 0600u);
  EXPECT_EQ(file.ReadBack(6), "31254");
  file.Remove();
  EXPECT_FALSE(fs::exists(path));
}

// Swapped for another file after its creation, the path is neither read nor removed.
TEST(AnswersFile, ReadsAndRemovesOnlyTheFileItMade) {
  TempDir dir;
  const fs::path path = dir.path() / "Umfrage.txt";
  AnswersFile file(path.string());
  ASSERT_TRUE(file.CreateWith("31254"));
  fs::remove(path);
  Write(path, "99999");
  EXPECT_EQ(file.ReadBack(6), "");
  file.Remove();
  EXPECT_EQ(Read(path), "99999");
  AnswersFile second(path.string());
  EXPECT_FALSE(second.CreateWith("12345"));  // something stands there
  EXPECT_EQ(Read(path), "99999");
}

// A file that cannot be made leaves the signals' actions as they were: an interrupt then
// ends the run as it would without the questionnaire's handlers.
TEST(AnswersFile, NotMadeLeavesTheSignalsActionsAsTheyWere) {
  TempDir dir;
  const fs::path path = dir.path() / "Umfrage.txt";
  Write(path, "99999");
  const auto action_of = [](int signal_number) {
    struct sigaction action {};
    sigaction(signal_number, nullptr, &action);
    return action.sa_handler;
  };
  const auto before_interrupt = action_of(SIGINT);
  const auto before_hangup = action_of(SIGHUP);
  AnswersFile file(path.string());
  ASSERT_FALSE(file.CreateWith("12345"));
  EXPECT_EQ(action_of(SIGINT), before_interrupt);
  EXPECT_EQ(action_of(SIGHUP), before_hangup);
  EXPECT_EQ(Read(path), "99999");
}

// Once removed, the file is no longer this one's: a later file at the path, made by another
// run, is neither emptied nor removed when this one is removed again or goes.
TEST(AnswersFile, RemovedOnceLeavesALaterFileAtThePathAlone) {
  TempDir dir;
  const fs::path path = dir.path() / "Umfrage.txt";
  AnswersFile first(path.string());
  ASSERT_TRUE(first.CreateWith("31254"));
  first.Remove();
  AnswersFile second(path.string());
  ASSERT_TRUE(second.CreateWith("12345"));
  first.Remove();
  EXPECT_EQ(second.ReadBack(6), "12345");
}

// A path as long as the ending handler can take is used; one byte longer, none is made.
TEST(AnswersFile, TakesAPathOfTheLongestArmedLength) {
  TempDir dir;
  std::string longest = dir.path().string();
  while (kLongestArmedPath - longest.size() > 250) {
    longest += "/" + std::string(200, 'd');
    ASSERT_TRUE(fs::create_directory(longest));
  }
  longest += "/" + std::string(kLongestArmedPath - longest.size() - 1, 'f');
  ASSERT_EQ(longest.size(), kLongestArmedPath);
  AnswersFile file(longest);
  ASSERT_TRUE(file.CreateWith("31254"));
  EXPECT_EQ(file.ReadBack(6), "31254");
  file.Remove();
  EXPECT_FALSE(fs::exists(longest));
  AnswersFile longer(longest + "f");
  EXPECT_FALSE(longer.CreateWith("31254"));
}

// A folder that refuses the removal keeps the emptied file; once it allows it, the file
// goes at the end of the run, but only while the path still names it.
TEST(AnswersFile, AFileLeftBehindGoesLaterAndOnlyItself) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "replaced" : "left as it was");
    TempDir dir;
    chmod(dir.path().c_str(), 0777);
    const fs::path path = dir.path() / "Umfrage.txt";
    AnswersFile file(path.string());
    {
      UnprivilegedScope participant;
      ASSERT_TRUE(participant.active());
      ASSERT_TRUE(file.CreateWith("31254"));
    }
    MakeReadOnly(dir.path().c_str());
    {
      UnprivilegedScope participant;
      ASSERT_TRUE(participant.active());
      file.Remove();
    }
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(Read(path), "");
    chmod(dir.path().c_str(), 0777);
    if (replaced) {
      fs::rename(path, dir.path() / "renamed");
      Write(path, kOtherAccountsContent);
    }
    {
      UnprivilegedScope participant;
      file.RemoveLeftBehind();
    }
    if (replaced) {
      EXPECT_EQ(Read(path), kOtherAccountsContent);
    } else {
      EXPECT_FALSE(fs::exists(path));
    }
  }
}

// With every slot of the ending handler taken, the file is not made: nothing is left at
// the path and no descriptor stays open.
TEST(AnswersFile, IsNotMadeWhenTheEndingHandlerCannotTakeIt) {
  TempDir dir;
  const fs::path path = dir.path() / "Umfrage.txt";
  std::vector<std::string> others;
  bool all_armed = true;
  {
    const EndingSignalsHeld held;
    for (int slot = 0; slot < kArmedFileSlots; ++slot) {
      others.push_back((dir.path() / ("other-" + std::to_string(slot))).string());
      all_armed = ArmRemoval(others.back()) && all_armed;
    }
  }
  const int lowest_free = open("/dev/null", O_RDONLY);
  close(lowest_free);
  bool created = false;
  {
    AnswersFile file(path.string());
    created = file.CreateWith("31254");
  }
  const int lowest_free_after = open("/dev/null", O_RDONLY);
  close(lowest_free_after);
  {
    const EndingSignalsHeld held;
    for (const std::string& other : others) DisarmRemoval(other);
  }
  RestoreEndingSignals();
  ASSERT_TRUE(all_armed);
  EXPECT_FALSE(created);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(lowest_free_after, lowest_free);
}

}  // namespace
