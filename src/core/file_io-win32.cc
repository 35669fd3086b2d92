#include <windows.h>

#include <cerrno>

#include "core/file_io.h"

namespace {

// The most one call moves: a DWORD counts it.
constexpr std::size_t kLargestPart = std::size_t{1} << 30;

HANDLE HandleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

DWORD PartOf(std::size_t size) {
  return static_cast<DWORD>(size < kLargestPart ? size : kLargestPart);
}

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    // A file another program holds open (a code file open in Excel) is for the operator to
    // close, not a missing right.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_TOO_LARGE:
      return EFBIG;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NO_DATA:
    case ERROR_BROKEN_PIPE:
      return EPIPE;
    default:
      return EIO;
  }
}

}  // namespace

int LastFileError() { return ErrnoOf(GetLastError()); }

namespace file_io_platform {

Transfer WriteOnce(FileHandle file, const char* data, std::size_t size) {
  DWORD written = 0;
  if (!WriteFile(HandleOf(file), data, PartOf(size), &written, nullptr)) {
    return {0, LastFileError()};
  }
  return {written, 0};
}

Transfer ReadOnce(FileHandle file, char* buffer, std::size_t size) {
  DWORD got = 0;
  if (!ReadFile(HandleOf(file), buffer, PartOf(size), &got, nullptr)) {
    const DWORD error = GetLastError();
    // A pipe whose writer closed it has ended, as a file does.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, 0};
    return {0, ErrnoOf(error)};
  }
  return {got, 0};
}

}  // namespace file_io_platform

// Windows has no file-size limit that ends a process.
Transfer WriteAll(FileHandle file, std::string_view data) {
  return WriteAllThrough(file_io_platform::WriteOnce, file, data);
}

Transfer ReadUpTo(FileHandle file, char* buffer, std::size_t size) {
  return ReadUpToThrough(file_io_platform::ReadOnce, file, buffer, size);
}
