// The loops over real Windows handles (run under Wine): a pipe whose reader takes a little
// at a time, a pipe nobody reads any more, and a file written and read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <string>
#include <thread>

#include "core/file_io.h"

namespace {

std::string Numbered(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
  return bytes;
}

FileHandle Held(HANDLE handle) { return reinterpret_cast<FileHandle>(handle); }

// A new file in the temporary folder, removed when its handle is closed.
HANDLE NewFile(DWORD access) {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t name[MAX_PATH + 1] = {};
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"umf", 0, name) == 0) {
    return INVALID_HANDLE_VALUE;
  }
  return CreateFileW(name, access, 0, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

TEST(FileIo, PipeWithASmallReaderGetsEveryByteInOrder) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  // A small buffer, so that the writes wait for the reader.
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 512));
  const std::string data = Numbered(200000);
  std::string got;
  std::thread reader([&] {
    char part[100];
    for (;;) {
      const Transfer step = ReadUpTo(Held(read_end), part, sizeof part);
      got.append(part, step.bytes);
      if (step.bytes < sizeof part) break;
    }
  });
  const Transfer done = WriteAll(Held(write_end), data);
  CloseHandle(write_end);
  reader.join();
  CloseHandle(read_end);
  EXPECT_EQ(done.error, 0);
  EXPECT_EQ(done.bytes, data.size());
  EXPECT_TRUE(got == data) << got.size() << " bytes arrived of " << data.size();
}

TEST(FileIo, PipeWithoutReaderFailsWithBrokenPipe) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  CloseHandle(read_end);
  const Transfer done = WriteAll(Held(write_end), "x");
  CloseHandle(write_end);
  EXPECT_EQ(done.bytes, 0u);
  EXPECT_EQ(done.error, EPIPE);
}

TEST(FileIo, WritesAFileAndReadsItBackToItsEnd) {
  const HANDLE file = NewFile(GENERIC_READ | GENERIC_WRITE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const std::string data = Numbered(100000);
  const Transfer written = WriteAll(Held(file), data);
  SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  std::string back(data.size() + 10, '\0');
  const Transfer read = ReadUpTo(Held(file), back.data(), back.size());
  CloseHandle(file);
  EXPECT_EQ(written.error, 0);
  EXPECT_EQ(written.bytes, data.size());
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.bytes, data.size());
  back.resize(read.bytes);
  EXPECT_TRUE(back == data);
}

TEST(FileIo, ReadOnlyHandleRefusesTheWrite) {
  const HANDLE file = NewFile(GENERIC_READ);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  const Transfer done = WriteAll(Held(file), "x");
  CloseHandle(file);
  EXPECT_EQ(done.bytes, 0u);
  EXPECT_EQ(done.error, EACCES);
}

}  // namespace

namespace {

// A file another program holds open without sharing, as Excel holds an open workbook.
TEST(FileIo, AFileHeldOpenElsewhereIsBusyNotForbidden) {
  wchar_t folder[MAX_PATH + 1] = {};
  wchar_t name[MAX_PATH + 1] = {};
  ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
  ASSERT_NE(GetTempFileNameW(folder, L"umf", 0, name), 0u);
  const HANDLE held = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const HANDLE second = CreateFileW(name, GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  const int error = LastFileError();
  if (second != INVALID_HANDLE_VALUE) CloseHandle(second);
  CloseHandle(held);
  EXPECT_EQ(second, INVALID_HANDLE_VALUE);
  EXPECT_EQ(error, EBUSY);
}

}  // namespace
