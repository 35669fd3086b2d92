#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/ending_signals.h"
#include "evaluation/output/output_file.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The number the next descriptor opened gets.
int LowestFree() {
  const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) close(fd);
  return fd;
}

// What SIGTERM does now: the default, unless an output's new file is to be removed first.
void (*EndingAction())(int) {
  struct sigaction current {};
  EXPECT_EQ(sigaction(SIGTERM, nullptr, &current), 0);
  return current.sa_handler;
}

TEST(OutputFile, TakesTheNameOnlyWhenCommitted) {
  const TempDir folder;
  const fs::path report = folder.path() / "bericht.html";
  Write(report, "earlier");
  chmod(report.c_str(), 0600);
  std::string error;
  {
    OutputFile output;
    ASSERT_TRUE(output.Open(report.string(), false, error)) << error;
    output.stream() << "half";
    output.stream().flush();
    EXPECT_EQ(Contents(report), "earlier");
    EXPECT_EQ(EntriesIn(folder.path()), 2u);  // the output's own file beside it
  }                                           // not committed: as when a read failed
  EXPECT_EQ(Contents(report), "earlier");
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
  EXPECT_EQ(EndingAction(), SIG_DFL);  // nothing is left to remove

  OutputFile output;
  ASSERT_TRUE(output.Open(report.string(), false, error)) << error;
  output.stream() << "whole";
  ASSERT_TRUE(output.Commit(error)) << error;
  EXPECT_EQ(Contents(report), "whole");
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
  EXPECT_EQ(fs::status(report).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(EndingAction(), SIG_DFL);
}

TEST(OutputFile, ALinkKeepsPointingAtTheNewFile) {
  const TempDir folder;
  const fs::path target = folder.path() / "target.txt";
  const fs::path link = folder.path() / "link.txt";
  Write(target, "earlier");
  fs::create_symlink(target, link);
  std::string error;
  OutputFile output;
  ASSERT_TRUE(output.Open(link.string(), true, error)) << error;
  output.stream() << "new";
  ASSERT_TRUE(output.Commit(error)) << error;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(target), "new");
}

TEST(OutputFile, ADeviceIsWrittenAndStaysADevice) {
  std::string error;
  OutputFile output;
  ASSERT_TRUE(output.Open("/dev/null", false, error)) << error;
  output.stream() << "gone";
  ASSERT_TRUE(output.Commit(error)) << error;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  OutputFile full;
  ASSERT_TRUE(full.Open("/dev/full", false, error)) << error;
  full.stream() << "x";
  EXPECT_FALSE(full.Commit(error));
  EXPECT_EQ(error, "Datenträger voll");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  const int before = LowestFree();
  {
    OutputFile dropped;  // not committed, as when a read failed: closed all the same
    ASSERT_TRUE(dropped.Open("/dev/null", false, error)) << error;
    dropped.stream() << "gone";
  }
  EXPECT_EQ(LowestFree(), before);
}

// A new file gets the permissions that a file written with '>' gets.
TEST(OutputFile, ANewFileIsMadeAsARedirectionMakesIt) {
  const TempDir folder;
  const fs::path report = folder.path() / "bericht.txt";
  std::string error;
  OutputFile output;
  const mode_t mask = umask(027);
  const bool opened = output.Open(report.string(), false, error);
  umask(mask);
  ASSERT_TRUE(opened) << error;
  ASSERT_TRUE(output.Commit(error)) << error;
  EXPECT_EQ(fs::status(report).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(OutputFile, SaysWhyItCannotBeWritten) {
  const TempDir folder;
  std::string error;
  OutputFile missing_folder;
  EXPECT_FALSE(missing_folder.Open((folder.path() / "nicht/da.txt").string(), true, error));
  EXPECT_EQ(error, "Ordner nicht gefunden");
  EXPECT_EQ(EndingAction(), SIG_DFL);  // nothing was made that a signal would remove
}

TEST(OutputFile, AFolderIsNoOutput) {
  const TempDir folder;
  std::string error;
  OutputFile output;
  EXPECT_FALSE(output.Open(folder.path().string(), false, error));
  EXPECT_EQ(error, "ist ein Ordner");
  EXPECT_EQ(EntriesIn(folder.path()), 0u);
  // What is written after a failed start is not taken as written.
  output.stream() << "lost";
  EXPECT_FALSE(output.Commit(error));
  EXPECT_EQ(error, "ist nicht geöffnet");
  // Nor is nothing.
  OutputFile empty;
  EXPECT_FALSE(empty.Open(folder.path().string(), false, error));
  EXPECT_FALSE(empty.Commit(error));
  EXPECT_EQ(error, "ist nicht geöffnet");
}

// A new file that cannot take the name (a folder was put there meanwhile) is removed when
// the commit fails, and then forgotten: a file of that name afterwards stays.
TEST(OutputFile, ANewFileThatCannotTakeTheNameIsRemovedOnce) {
  const TempDir folder;
  const fs::path report = folder.path() / "bericht.html";
  const std::string beside = report.string() + ".tmp" + std::to_string(getpid());
  std::string error;
  {
    OutputFile output;
    ASSERT_TRUE(output.Open(report.string(), false, error)) << error;
    output.stream() << "lost";
    ASSERT_TRUE(fs::create_directory(report));
    Write(report / "inside.txt", "kept");
    EXPECT_FALSE(output.Commit(error));
    EXPECT_EQ(error, "ist ein Ordner");
    EXPECT_FALSE(fs::exists(beside));
    EXPECT_EQ(EndingAction(), SIG_DFL);
    Write(beside, "another run's");
  }
  EXPECT_EQ(Contents(beside), "another run's");
  EXPECT_EQ(Contents(report / "inside.txt"), "kept");
  EXPECT_EQ(EndingAction(), SIG_DFL);
}

// Every name the new file could take beside the output is taken: nothing is written, each
// of those files stays, and the ending signals act as usual again.
TEST(OutputFile, FailsWhenEveryNameBesideIsTaken) {
  ASSERT_EQ(EndingAction(), SIG_DFL);
  const TempDir folder;
  const fs::path report = folder.path() / "bericht.html";
  const std::string taken = report.string() + ".tmp" + std::to_string(getpid());
  Write(taken, "0");
  for (int attempt = 1; attempt < 100; ++attempt) {
    Write(taken + "-" + std::to_string(attempt), std::to_string(attempt));
  }
  std::string error;
  OutputFile output;
  EXPECT_FALSE(output.Open(report.string(), false, error));
  EXPECT_EQ(error, "kein freier Name für die Zwischendatei");
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(EntriesIn(folder.path()), 100u);
  EXPECT_EQ(Contents(taken + "-99"), "99");
  EXPECT_EQ(EndingAction(), SIG_DFL);
}

// The new file's name is armed for removal by the ending signals: a name as long as can be
// armed is taken, a longer one refused before anything is created.
TEST(OutputFile, TheNameBesideIsAsLongAsCanBeArmed) {
  const TempDir folder;
  const std::string suffix = ".tmp" + std::to_string(getpid());
  std::string name = folder.path().string();
  // Folders of 100 bytes' names, until the rest fits in one name.
  while (kLongestArmedPath - suffix.size() - name.size() > 201) {
    name += "/" + std::string(100, 'd');
    ASSERT_TRUE(fs::create_directory(name));
  }
  name += "/" + std::string(kLongestArmedPath - suffix.size() - name.size() - 1, 'b');
  ASSERT_EQ(name.size() + suffix.size(), kLongestArmedPath);
  std::string error;
  {
    OutputFile output;
    ASSERT_TRUE(output.Open(name, false, error)) << error;
    output.stream() << "longest";
    ASSERT_TRUE(output.Commit(error)) << error;
  }
  EXPECT_EQ(Contents(name), "longest");
  OutputFile longer;
  EXPECT_FALSE(longer.Open(name + "x", false, error));
  EXPECT_EQ(error, "kein freier Name für die Zwischendatei");
  EXPECT_EQ(EntriesIn(fs::path(name).parent_path()), 1u);
}

// How Windows' text files end their lines: a CR before each LF, whatever stands around it.
TEST(OutputFile, TextLinesOfWindowsEndInCrLf) {
  const struct {
    std::string_view data;
    const char* written;
  } cases[] = {{"", ""},
               {"a", "a"},
               {"\n", "\r\n"},
               {"ab\ncd\n", "ab\r\ncd\r\n"},
               {"\n\nx", "\r\n\r\nx"},
               {"a\r\n", "a\r\r\n"}};
  for (const auto& c : cases) EXPECT_EQ(WithCrLf(c.data), c.written) << c.data;
}

// Once committed, the new file's earlier name and its descriptor's number are no longer
// the output's: a file that takes that name, or a descriptor that number, afterwards stays
// when the output ends.
TEST(OutputFile, TouchesNothingOnceCommitted) {
  const TempDir folder;
  const fs::path report = folder.path() / "bericht.html";
  const std::string beside = report.string() + ".tmp" + std::to_string(getpid());
  std::string error;
  int descriptor = -1;
  {
    OutputFile output;
    ASSERT_TRUE(output.Open(report.string(), false, error)) << error;
    EXPECT_TRUE(fs::exists(beside));
    output.stream() << "whole";
    ASSERT_TRUE(output.Commit(error)) << error;
    Write(beside, "another run's");
    descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC);  // the lowest number free
    ASSERT_GE(descriptor, 0);
  }
  EXPECT_EQ(Contents(report), "whole");
  EXPECT_EQ(Contents(beside), "another run's");
  EXPECT_NE(fcntl(descriptor, F_GETFD), -1) << "closed when the output ended";
  close(descriptor);
}

}  // namespace
