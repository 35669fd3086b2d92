#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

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

// The computer's part of the new files' names, as NameBeside writes it.
std::string HostNameOfNames() {
  const std::string name = NameBeside("b", 0);
  const std::size_t start = std::string(".~umfrage.").size() + 1;
  return name.substr(start, name.rfind('.', name.size() - 5) - start);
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
  {
    OutputFile output;
    ASSERT_EQ(output.Open(report.string(), false), 0);
    output.stream() << "half";
    output.stream().flush();
    EXPECT_EQ(Contents(report), "earlier");
    EXPECT_EQ(EntriesIn(folder.path()), 2u);  // the output's own file beside it
  }                                           // not committed: as when a read failed
  EXPECT_EQ(Contents(report), "earlier");
  EXPECT_EQ(EntriesIn(folder.path()), 1u);
  EXPECT_EQ(EndingAction(), SIG_DFL);  // nothing is left to remove

  OutputFile output;
  ASSERT_EQ(output.Open(report.string(), false), 0);
  output.stream() << "whole";
  ASSERT_EQ(output.Commit(), 0);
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
  OutputFile output;
  ASSERT_EQ(output.Open(link.string(), true), 0);
  output.stream() << "new";
  ASSERT_EQ(output.Commit(), 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(target), "new");
}

// A link that dangles makes its target, as '>' does; a loop of links is refused by name,
// and nothing is made.
TEST(OutputFile, ADanglingLinkMakesItsTargetAndALoopIsRefused) {
  const TempDir folder;
  const fs::path link = folder.path() / "link.txt";
  fs::create_symlink("sub/../made.txt", link);
  fs::create_directory(folder.path() / "sub");
  {
    OutputFile output;
    ASSERT_EQ(output.Open(link.string(), false), 0);
    output.stream() << "new";
    ASSERT_EQ(output.Commit(), 0);
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Contents(folder.path() / "made.txt"), "new");
  EXPECT_EQ(EntriesIn(folder.path()), 3u);

  const fs::path one = folder.path() / "one.txt";
  fs::create_symlink("two.txt", one);
  fs::create_symlink("one.txt", folder.path() / "two.txt");
  OutputFile looped;
  EXPECT_EQ(looped.Open(one.string(), false), ELOOP);
  EXPECT_TRUE(fs::is_symlink(one));
  EXPECT_EQ(EntriesIn(folder.path()), 5u);
  EXPECT_EQ(EndingAction(), SIG_DFL);

  // A chain as long as a redirection follows is followed; one link more is a loop.
  fs::path chain = folder.path() / "end.txt";
  for (int link_number = 0; link_number < 40; ++link_number) {
    const fs::path next = folder.path() / ("chain" + std::to_string(link_number));
    fs::create_symlink(chain.filename(), next);
    chain = next;
  }
  ASSERT_EQ(looped.Open(chain.string(), false), 0);
  ASSERT_EQ(looped.Commit(), 0);
  EXPECT_TRUE(fs::is_regular_file(folder.path() / "end.txt"));
  fs::create_symlink(chain.filename(), folder.path() / "longer");
  OutputFile longer;
  EXPECT_EQ(longer.Open((folder.path() / "longer").string(), false), ELOOP);
}

// The new file's name fits wherever the output's name fits, whole characters kept of it,
// and says whose run made it.
TEST(OutputFile, TheNameBesideFitsAndSaysItsProcess) {
  const TempDir folder;
  const struct {
    std::size_t size;
    bool umlauts;  // of two bytes each behind a first letter: a cut must not split one
  } cases[] = {{255, false}, {248, false}, {246, false}, {1, false}, {255, true}, {254, true}};
  for (const auto& c : cases) {
    std::string name(c.size, 'n');
    for (std::size_t i = 1; c.umlauts && i + 1 < name.size(); i += 2) {
      name.replace(i, 2, "\xC3\xA4");
    }
    const std::string path = (folder.path() / name).string();
    const std::string beside = NameBeside(path, 7);
    const std::string beside_own = fs::path(beside).filename().string();
    EXPECT_LE(beside_own.size(), kLongestFileName) << name.size();
    EXPECT_EQ(fs::path(beside).parent_path(), folder.path());
    EXPECT_EQ(beside_own.substr(0, 1), name.substr(0, 1));
    EXPECT_NE(static_cast<unsigned char>(beside_own.at(beside_own.find(".~umfrage.") - 1)) & 0xC0,
              0xC0u)
        << "the last kept character is cut";
    EXPECT_EQ(ProcessOfNameBeside(beside_own), static_cast<unsigned long>(getpid()));
    EXPECT_EQ(ProcessOfNameBeside(fs::path(NameBeside(path, 0)).filename().string()),
              static_cast<unsigned long>(getpid()));
    OutputFile output;
    ASSERT_EQ(output.Open(path, false), 0) << name.size();
    output.stream() << "long";
    ASSERT_EQ(output.Commit(), 0);
    EXPECT_EQ(Contents(path), "long");
  }
  EXPECT_EQ(NameBeside("b.txt", 0).substr(0, 15), "b.txt.~umfrage.");
  const std::string host = HostNameOfNames();
  for (const std::string& other : std::vector<std::string>{
           "bericht.html", "bericht.html.tmp123", "x.tmp", "x.~umfrage.anderer-rechner.123.tmp",
           "x.~umfrage." + host + ".12a.tmp", "x.~umfrage." + host + "..tmp",
           "x.~umfrage." + host + ".12-.tmp", "x.~umfrage." + host + ".12-3x.tmp",
           "x.~umfrage." + host + "x.12.tmp"}) {
    EXPECT_EQ(ProcessOfNameBeside(other), 0u) << other;
  }
  EXPECT_EQ(ProcessOfNameBeside("x.~umfrage." + host + ".12-3.tmp"), 12u);
}

// A run's file whose process has ended (a kill -9) is removed by the next run into that
// folder; a running process's file, another account's, a link, and other names stay.
TEST(OutputFile, AnEndedRunsFileIsRemovedByTheNext) {
  const TempDir folder;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const auto of_process = [&folder](const std::string& own, unsigned long process) {
    const std::string beside = NameBeside((folder.path() / own).string(), 0);
    const std::string mine = "." + std::to_string(getpid()) + ".tmp";
    return beside.substr(0, beside.size() - mine.size()) + "." + std::to_string(process) + ".tmp";
  };
  const std::string ended = of_process("alt.html", static_cast<unsigned long>(child));
  const std::string running = of_process("laufend.html", 1);
  const std::string foreign = of_process("fremd.html", static_cast<unsigned long>(child));
  const std::string linked = of_process("link.html", static_cast<unsigned long>(child));
  Write(ended, "ended");
  Write(running, "running");
  Write(foreign, "another account's");
  fs::create_symlink("alt.html", linked);
  const bool as_root = geteuid() == 0;
  if (as_root) {
    ASSERT_EQ(chown(foreign.c_str(), 65534, 65534), 0);
  }
  Write(folder.path() / "other.tmp", "other");
  OutputFile output;
  ASSERT_EQ(output.Open((folder.path() / "bericht.html").string(), false), 0);
  ASSERT_EQ(output.Commit(), 0);
  EXPECT_FALSE(fs::exists(ended));
  EXPECT_EQ(Contents(running), "running");
  EXPECT_TRUE(fs::is_symlink(linked));
  EXPECT_EQ(Contents(folder.path() / "other.tmp"), "other");
  if (as_root) {
    EXPECT_EQ(Contents(foreign), "another account's");
  }
  EXPECT_EQ(EntriesIn(folder.path()), as_root ? 5u : 4u);
}

TEST(OutputFile, ADeviceIsWrittenAndStaysADevice) {
  OutputFile output;
  ASSERT_EQ(output.Open("/dev/null", false), 0);
  output.stream() << "gone";
  ASSERT_EQ(output.Commit(), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  OutputFile full;
  ASSERT_EQ(full.Open("/dev/full", false), 0);
  full.stream() << "x";
  EXPECT_EQ(full.Commit(), ENOSPC);
  EXPECT_TRUE(fs::is_character_file("/dev/full"));

  const int before = LowestFree();
  {
    OutputFile dropped;  // not committed, as when a read failed: closed all the same
    ASSERT_EQ(dropped.Open("/dev/null", false), 0);
    dropped.stream() << "gone";
  }
  EXPECT_EQ(LowestFree(), before);
}

// A new file gets the permissions that a file written with '>' gets.
TEST(OutputFile, ANewFileIsMadeAsARedirectionMakesIt) {
  const TempDir folder;
  const fs::path report = folder.path() / "bericht.txt";
  OutputFile output;
  const mode_t mask = umask(027);
  const int opened = output.Open(report.string(), false);
  umask(mask);
  ASSERT_EQ(opened, 0);
  ASSERT_EQ(output.Commit(), 0);
  EXPECT_EQ(fs::status(report).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(OutputFile, GivesTheErrnoValueOfWhyItCannotBeWritten) {
  const TempDir folder;
  OutputFile missing_folder;
  EXPECT_EQ(missing_folder.Open((folder.path() / "nicht/da.txt").string(), true), ENOENT);
  EXPECT_EQ(EndingAction(), SIG_DFL);  // nothing was made that a signal would remove
}

TEST(OutputFile, AFolderIsNoOutput) {
  const TempDir folder;
  OutputFile output;
  EXPECT_EQ(output.Open(folder.path().string(), false), EISDIR);
  EXPECT_EQ(EntriesIn(folder.path()), 0u);
  // What is written after a failed start is not taken as written.
  output.stream() << "lost";
  EXPECT_EQ(output.Commit(), EBADF);
  // Nor is nothing.
  OutputFile empty;
  EXPECT_NE(empty.Open(folder.path().string(), false), 0);
  EXPECT_EQ(empty.Commit(), EBADF);
}

// A new file that cannot take the name (a folder was put there meanwhile) is removed when
// the commit fails, and then forgotten: a file of that name afterwards stays.
TEST(OutputFile, ANewFileThatCannotTakeTheNameIsRemovedOnce) {
  const TempDir folder;
  const fs::path report = folder.path() / "bericht.html";
  const std::string beside = NameBeside(report.string(), 0);
  {
    OutputFile output;
    ASSERT_EQ(output.Open(report.string(), false), 0);
    output.stream() << "lost";
    ASSERT_TRUE(fs::create_directory(report));
    Write(report / "inside.txt", "kept");
    EXPECT_EQ(output.Commit(), EISDIR);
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
  for (int attempt = 0; attempt < 100; ++attempt) {
    Write(NameBeside(report.string(), attempt), std::to_string(attempt));
  }
  OutputFile output;
  EXPECT_EQ(output.Open(report.string(), false), EEXIST);
  EXPECT_FALSE(fs::exists(report));
  EXPECT_EQ(EntriesIn(folder.path()), 100u);
  EXPECT_EQ(Contents(NameBeside(report.string(), 99)), "99");
  EXPECT_EQ(EndingAction(), SIG_DFL);
}

// The new file's name is armed for removal by the ending signals: a name as long as can be
// armed is taken, a longer one refused before anything is created.
TEST(OutputFile, TheNameBesideIsAsLongAsCanBeArmed) {
  const TempDir folder;
  // What the new file's name adds to a short name.
  const std::string suffix = NameBeside("b", 0).substr(1);
  std::string name = folder.path().string();
  // Folders of 100 bytes' names, until the rest fits in one name.
  while (kLongestArmedPath - suffix.size() - name.size() > 201) {
    name += "/" + std::string(100, 'd');
    ASSERT_TRUE(fs::create_directory(name));
  }
  name += "/" + std::string(kLongestArmedPath - suffix.size() - name.size() - 1, 'b');
  ASSERT_EQ(name.size() + suffix.size(), kLongestArmedPath);
  {
    OutputFile output;
    ASSERT_EQ(output.Open(name, false), 0);
    output.stream() << "longest";
    ASSERT_EQ(output.Commit(), 0);
  }
  EXPECT_EQ(Contents(name), "longest");
  OutputFile longer;
  EXPECT_EQ(longer.Open(name + "x", false), EEXIST);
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
  const std::string beside = NameBeside(report.string(), 0);
  int descriptor = -1;
  {
    OutputFile output;
    ASSERT_EQ(output.Open(report.string(), false), 0);
    EXPECT_TRUE(fs::exists(beside));
    output.stream() << "whole";
    ASSERT_EQ(output.Commit(), 0);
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
