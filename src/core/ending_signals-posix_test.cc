// What a signal does while files are armed, seen from outside in a child process: the
// interrupt that ends the input keeps doing so after a file came and went, and a file
// still armed is removed whatever was disarmed before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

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

}  // namespace
