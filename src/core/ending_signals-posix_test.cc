// What a signal does while files are armed, seen from outside in a child process: the
// interrupt that ends the input keeps doing so after a file came and went, and a file
// still armed is removed whatever was disarmed before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/ending_signals.h"

namespace {

// Runs `steps` in a child and returns its wait status.
template <typename Steps>
int InChild(Steps steps) {
  const pid_t child = fork();
  if (child == 0) {
    steps();
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(EndingSignals, InterruptStillEndsTheInputAfterAFileWasRemoved) {
  char folder[] = "/tmp/umfrage-signals-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/out.tmp";
  const int status = InChild([&path] {
    InterruptEndsInput();
    std::ofstream(path) << "x";
    {
      const EndingSignalsHeld held;
      ArmRemoval(path);
    }
    {
      const EndingSignalsHeld held;
      RemoveArmed(path);
    }
    RestoreEndingSignals();
    raise(SIGINT);
    char byte = 0;
    // Standard input is closed by then: the read fails at once.
    if (read(STDIN_FILENO, &byte, 1) >= 0 || errno != EBADF) _exit(3);
  });
  rmdir(folder);  // the file was removed in the child
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A file armed beside another is left alone and stays armed when the other is removed and
// the handlers are asked to go: the ending signal still removes it.
TEST(EndingSignals, FileStillArmedWhenAnotherWasRemovedIsRemovedOnTheSignal) {
  char folder[] = "/tmp/umfrage-signals-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string first = std::string(folder) + "/first.tmp";
  const std::string second = std::string(folder) + "/second.tmp";
  const int status = InChild([&first, &second] {
    std::ofstream(first) << "x";
    std::ofstream(second) << "x";
    {
      const EndingSignalsHeld held;
      ArmRemoval(first);
      ArmRemoval(second);
    }
    {
      const EndingSignalsHeld held;
      RemoveArmed(first);
    }
    if (access(first.c_str(), F_OK) == 0 || access(second.c_str(), F_OK) != 0) _exit(3);
    RestoreEndingSignals();
    raise(SIGTERM);
  });
  const bool second_left = access(second.c_str(), F_OK) == 0;
  unlink(second.c_str());
  rmdir(folder);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_FALSE(second_left);
}

// A path of kLongestArmedPath bytes is armed, a longer one refused; with every slot taken
// one more file is refused, and a slot disarmed is taken again.
TEST(EndingSignals, ArmsUpToItsLimits) {
  const int status = InChild([] {
    const EndingSignalsHeld held;
    const std::string longest = "/" + std::string(kLongestArmedPath - 1, 'a');
    if (ArmRemoval(longest + "a")) _exit(3);
    if (!ArmRemoval(longest)) _exit(4);
    for (int slot = 1; slot < kArmedFileSlots; ++slot) {
      if (!ArmRemoval("/nonexistent/armed-" + std::to_string(slot))) _exit(5);
    }
    if (ArmRemoval("/nonexistent/one-more")) _exit(6);
    DisarmRemoval(longest);
    if (!ArmRemoval("/nonexistent/one-more")) _exit(7);
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Once nothing is armed, the handlers go: every signal's action is the one found before.
TEST(EndingSignals, RestoringPutsBackEveryActionFound) {
  const int status = InChild([] {
    struct sigaction before[NSIG] = {};
    for (int number = 1; number < NSIG; ++number) sigaction(number, nullptr, &before[number]);
    {
      const EndingSignalsHeld held;
      ArmRemoval("/nonexistent/armed");
    }
    {
      const EndingSignalsHeld held;
      DisarmRemoval("/nonexistent/armed");
    }
    RestoreEndingSignals();
    for (int number = 1; number < NSIG; ++number) {
      struct sigaction now {};
      sigaction(number, nullptr, &now);
      if (now.sa_handler != before[number].sa_handler) _exit(number);
    }
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << WEXITSTATUS(status) << " kept its handler";
}

// The real-time signals the C library keeps for itself (glibc: 32 and 33), sent from
// outside while a file is armed, wait until it is removed and then end the process as
// usual: a file armed with its descriptor is emptied and gone first.
TEST(EndingSignals, ReservedRealTimeSignalsWaitUntilTheFileIsGone) {
#ifdef SIGRTMIN
  std::vector<int> reserved;
  for (int number = 32; number < SIGRTMIN; ++number) reserved.push_back(number);
  if (reserved.empty()) GTEST_SKIP() << "the C library keeps no real-time signal";
  for (const int number : reserved) {
    SCOPED_TRACE("signal " + std::to_string(number));
    char folder[] = "/tmp/umfrage-signals-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/answers";
    const std::string copy = std::string(folder) + "/copy";
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const int status = InChild([&] {
      close(report[0]);
      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
      if (fd < 0 || write(fd, "31254", 5) != 5 || link(path.c_str(), copy.c_str()) != 0) _exit(3);
      {
        const EndingSignalsHeld held;
        if (!ArmRemoval(path, fd)) _exit(4);
      }
      kill(getpid(), number);
      // Still running, with the file there: the signal waits.
      if (access(path.c_str(), F_OK) == 0 && write(report[1], "w", 1) != 1) _exit(5);
      {
        const EndingSignalsHeld held;
        RemoveArmed(path);
      }
      RestoreEndingSignals();
      if (write(report[1], "x", 1) != 1) _exit(6);  // not reached where the signal ends it
    });
    close(report[1]);
    char seen[3] = {};
    const ssize_t got = read(report[0], seen, 2);
    close(report[0]);
    std::ifstream in(copy, std::ios::binary);
    const std::string left((std::istreambuf_iterator<char>(in)), {});
    const bool answers_file_left = access(path.c_str(), F_OK) == 0;
    unlink(path.c_str());
    unlink(copy.c_str());
    rmdir(folder);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), number);
    EXPECT_EQ(std::string(seen, got > 0 ? static_cast<std::size_t>(got) : 0), "w");
    EXPECT_FALSE(answers_file_left);
    EXPECT_EQ(left, "");
  }
#else
  GTEST_SKIP() << "no real-time signals";
#endif
}

// The interrupt that ends the input leaves errno as the interrupted code had it, also when
// standard input is closed already and closing it fails.
TEST(EndingSignals, InterruptThatEndsTheInputKeepsErrno) {
  const int status = InChild([] {
    InterruptEndsInput();
    for (int time = 0; time < 2; ++time) {
      errno = ERANGE;
      raise(SIGINT);
      if (errno != ERANGE) _exit(3 + time);
    }
    RestoreEndingSignals();
  });
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Under the guard, the SIGXFSZ of a write beyond the file-size limit is dropped and the
// write fails; one that another process sends meanwhile waits and ends the process as the
// guard goes.
TEST(FileSizeLimitFailsWrites, DropsTheLimitsSignalAndKeepsOneSentFromOutside) {
  struct Case {
    const char* name;
    bool sent_from_outside;
  };
  for (const Case c : {Case{"the limit's", false}, Case{"from outside", true}}) {
    SCOPED_TRACE(c.name);
    const int status = InChild([&c] {
      {
        const FileSizeLimitFailsWrites limited;
        if (c.sent_from_outside) {
          const pid_t sender = fork();
          if (sender == 0) {
            kill(getppid(), SIGXFSZ);
            _exit(0);
          }
          int sent = 0;
          while (waitpid(sender, &sent, 0) < 0 && errno == EINTR) {
          }
        } else {
          const struct rlimit nothing = {0, RLIM_INFINITY};
          if (setrlimit(RLIMIT_FSIZE, &nothing) != 0) _exit(3);
          const int fd = open("/dev/shm", O_TMPFILE | O_WRONLY, 0600);
          const int fallback = fd >= 0 ? fd : open("/tmp", O_TMPFILE | O_WRONLY, 0600);
          if (fallback < 0) _exit(4);
          if (write(fallback, "x", 1) != -1 || errno != EFBIG) _exit(5);
        }
      }
      _exit(0);  // reached only when no signal was kept
    });
    if (c.sent_from_outside) {
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    } else {
      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
  }
}

}  // namespace
