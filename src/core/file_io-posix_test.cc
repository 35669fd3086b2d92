// The loops over real descriptors: a full device, a pipe whose reader takes a little at a
// time, a pipe nobody reads any more, and a signal that interrupts a write while it waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/file_io.h"

namespace {

// Bytes no two parts of which look alike, so that a part written twice or lost shows.
std::string Numbered(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return bytes;
}

// Reads the pipe's end to its close, `part` bytes a call.
std::string ReadSlowly(int fd, std::size_t part) {
  std::string got;
  std::string buffer(part, '\0');
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), part);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return got;
    got.append(buffer.data(), static_cast<std::size_t>(n));
  }
}

TEST(FileIo, FullDeviceFailsWithNoSpace) {
  const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (fd < 0) GTEST_SKIP() << "no /dev/full here";
  const Transfer done = WriteAll(fd, "12345\n");
  close(fd);
  EXPECT_EQ(done.bytes, 0u);
  EXPECT_EQ(done.error, ENOSPC);
}

TEST(FileIo, PipeWithASmallReaderGetsEveryByteInOrder) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Many times the pipe's capacity, so that the writes come back short.
  const std::string data = Numbered(1 << 20);
  std::string got;
  std::thread reader([&] { got = ReadSlowly(ends[0], 100); });
  const Transfer done = WriteAll(ends[1], data);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  EXPECT_EQ(done.error, 0);
  EXPECT_EQ(done.bytes, data.size());
  EXPECT_TRUE(got == data) << got.size() << " bytes arrived of " << data.size();
}

TEST(FileIo, PipeWithoutReaderFailsWithBrokenPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  struct sigaction ignore = {};
  struct sigaction before = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  const Transfer done = WriteAll(ends[1], "x");
  sigaction(SIGPIPE, &before, nullptr);
  close(ends[1]);
  EXPECT_EQ(done.bytes, 0u);
  EXPECT_EQ(done.error, EPIPE);
}

std::atomic<int> interruptions{0};
void CountInterruption(int /*signal*/) { ++interruptions; }

TEST(FileIo, SignalDuringABlockedWriteIsWrittenThrough) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // Filled to the brim, so that the next write waits with nothing written and the signal
  // ends it in EINTR rather than in a short write.
  const int flags = fcntl(ends[1], F_GETFL);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, flags | O_NONBLOCK), 0);
  std::size_t filled = 0;
  const std::string block(4096, '#');
  for (;;) {
    const ssize_t n = write(ends[1], block.data(), block.size());
    if (n <= 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ASSERT_EQ(errno, EAGAIN);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, flags), 0);
  // Without SA_RESTART, so that the kernel does not make the call again itself.
  struct sigaction count = {};
  struct sigaction before = {};
  count.sa_handler = CountInterruption;
  sigemptyset(&count.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &count, &before), 0);
  interruptions = 0;
  const pthread_t writer = pthread_self();
  const std::string data = Numbered(1000);
  std::string got;
  std::thread reader([&] {
    // Interrupts the write as long as it waits, then lets it through.
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      pthread_kill(writer, SIGUSR1);
    }
    got = ReadSlowly(ends[0], 4096);
  });
  const Transfer done = WriteAll(ends[1], data);
  close(ends[1]);
  reader.join();
  close(ends[0]);
  sigaction(SIGUSR1, &before, nullptr);
  EXPECT_GT(interruptions.load(), 0);
  EXPECT_EQ(done.error, 0);
  EXPECT_EQ(done.bytes, data.size());
  EXPECT_EQ(got.size(), filled + data.size());
  EXPECT_TRUE(got.substr(filled) == data);
}

TEST(FileIo, FileSizeLimitFailsTheWriteNotTheProcess) {
  char name[] = "/tmp/umfrage-file-io-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  unlink(name);
  const pid_t child = fork();
  if (child == 0) {
    const struct rlimit limit = {1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    const Transfer done = WriteAll(fd, std::string(4096, 'x'));
    _exit(done.bytes == 1024 && done.error == EFBIG ? 0 : 3);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  close(fd);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(FileIo, ReadsAFileBackToItsEnd) {
  char name[] = "/tmp/umfrage-file-io-XXXXXX";
  const int fd = mkstemp(name);
  ASSERT_GE(fd, 0);
  unlink(name);
  const std::string data = Numbered(100000);
  ASSERT_EQ(WriteAll(fd, data).error, 0);
  ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
  std::string back(data.size() + 10, '\0');
  // A failure of some call before is no failure of this read, which ends at the file's end.
  errno = EIO;
  const Transfer done = ReadUpTo(fd, back.data(), back.size());
  close(fd);
  EXPECT_EQ(done.error, 0);
  EXPECT_EQ(done.bytes, data.size());
  back.resize(done.bytes);
  EXPECT_TRUE(back == data);
}

TEST(FileIo, ReadOfAClosedDescriptorFails) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  close(ends[1]);
  char byte = 0;
  EXPECT_EQ(ReadUpTo(ends[0], &byte, 1).error, EBADF);
  EXPECT_EQ(WriteAll(ends[1], "x").error, EBADF);
}

}  // namespace
