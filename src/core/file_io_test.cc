// The write and read loops over a stand-in for the platform's call, which plays each
// outcome a real file gives rarely or never on demand: a part, an interruption, nothing.
#include "core/file_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// The outcomes the stand-in's calls give in turn, each at most its `bytes`; after the last
// one every call takes all it is given.
std::vector<Transfer> script;
std::size_t calls = 0;
std::string written;
std::string source;  // what the reading stand-in reads from
std::size_t source_at = 0;

Transfer Scripted(std::size_t size) {
  const Transfer next = calls < script.size() ? script[calls] : Transfer{size, 0};
  ++calls;
  return {next.bytes < size ? next.bytes : size, next.error};
}

Transfer FakeWrite(FileHandle /*file*/, const char* data, std::size_t size) {
  const Transfer step = Scripted(size);
  if (step.error == 0) written.append(data, step.bytes);
  return step;
}

Transfer FakeRead(FileHandle /*file*/, char* buffer, std::size_t size) {
  const std::size_t left = source.size() - source_at;
  Transfer step = Scripted(size < left ? size : left);
  if (step.error != 0) step.bytes = 0;
  source.copy(buffer, step.bytes, source_at);
  source_at += step.bytes;
  return step;
}

void Play(std::vector<Transfer> steps) {
  script = std::move(steps);
  calls = 0;
  written.clear();
  source_at = 0;
}

struct WriteCase {
  const char* name;
  std::vector<Transfer> steps;
  std::size_t bytes;  // what WriteAll says it wrote
  int error;
  std::size_t calls;
};

class WriteAllCase : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteAllCase, WritesWhatItSaysAndEndsAsTheCallsDo) {
  const WriteCase& c = GetParam();
  Play(c.steps);
  const std::string data = "0123456789";
  const Transfer done = WriteAllThrough(FakeWrite, kNoFile, data);
  EXPECT_EQ(done.bytes, c.bytes);
  EXPECT_EQ(done.error, c.error);
  EXPECT_EQ(calls, c.calls);
  // Every byte counted went out once, in order, and nothing else.
  EXPECT_EQ(written, data.substr(0, c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WriteAllCase,
    testing::Values(WriteCase{"AllAtOnce", {}, 10, 0, 1},
                    WriteCase{"InShortParts", {{3, 0}, {1, 0}, {4, 0}}, 10, 0, 4},
                    WriteCase{"InterruptedThenWhole", {{0, EINTR}, {0, EINTR}}, 10, 0, 3},
                    WriteCase{"InterruptedBetweenParts", {{4, 0}, {0, EINTR}, {2, 0}}, 10, 0, 4},
                    WriteCase{"NothingStoredIsAFullFile", {{0, 0}}, 0, ENOSPC, 1},
                    WriteCase{"NothingStoredAfterAPart", {{6, 0}, {0, 0}}, 6, ENOSPC, 2},
                    WriteCase{"FailureAtOnce", {{0, EIO}}, 0, EIO, 1},
                    WriteCase{"FailureAfterAPartKeepsItsCount", {{7, 0}, {0, EFBIG}}, 7, EFBIG, 2},
                    WriteCase{
                        "InterruptedThenFull", {{2, 0}, {0, EINTR}, {0, ENOSPC}}, 2, ENOSPC, 3}),
    [](const testing::TestParamInfo<WriteCase>& param) { return param.param.name; });

TEST(WriteAll, NothingToWriteMakesNoCall) {
  Play({{0, EIO}});
  const Transfer done = WriteAllThrough(FakeWrite, kNoFile, "");
  EXPECT_EQ(done.bytes, 0u);
  EXPECT_EQ(done.error, 0);
  EXPECT_EQ(calls, 0u);
}

struct ReadCase {
  const char* name;
  std::string source;
  std::size_t size;  // asked for
  std::vector<Transfer> steps;
  std::size_t bytes;
  int error;
  std::size_t calls;  // none after the buffer is full
};

class ReadUpToCase : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadUpToCase, ReadsUntilFullEndOrFailure) {
  const ReadCase& c = GetParam();
  Play(c.steps);
  source = c.source;
  std::string buffer(c.size, '\0');
  const Transfer done = ReadUpToThrough(FakeRead, kNoFile, buffer.data(), buffer.size());
  EXPECT_EQ(done.bytes, c.bytes);
  EXPECT_EQ(done.error, c.error);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(buffer.substr(0, done.bytes), c.source.substr(0, c.bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ReadUpToCase,
    testing::Values(
        ReadCase{"FillsTheBuffer", "abcdefgh", 5, {}, 5, 0, 1},
        ReadCase{"StopsAtTheEnd", "abc", 8, {}, 3, 0, 2}, ReadCase{"EmptyFile", "", 8, {}, 0, 0, 1},
        ReadCase{"InShortParts", "abcdefgh", 8, {{1, 0}, {2, 0}}, 8, 0, 3},
        ReadCase{"InterruptedThenWhole", "abcdefgh", 8, {{0, EINTR}, {3, 0}}, 8, 0, 3},
        ReadCase{"FailureAfterAPartKeepsItsCount", "abcdefgh", 8, {{3, 0}, {0, EIO}}, 3, EIO, 2}),
    [](const testing::TestParamInfo<ReadCase>& param) { return param.param.name; });

}  // namespace
