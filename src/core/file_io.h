// Reading and writing an open file through the platform's own handle, whole or with the
// reason, the same way for every file both programs write: the evaluator's output, the
// code file of entry and the questionnaire's answers file.
#ifndef UMFRAGE_CORE_FILE_IO_H_
#define UMFRAGE_CORE_FILE_IO_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

// A descriptor (POSIX) or a HANDLE (Windows): the one type every open file of ours is held in.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;  // also Windows' INVALID_HANDLE_VALUE

// How a read or a write ended: the bytes it moved, and 0 or the errno value of the failure
// that stopped it (Windows' errors mapped to the nearest), which only the evaluator's
// command layer puts into words.
struct Transfer {
  std::size_t bytes = 0;
  int error = 0;
};

// The errno value of the file operation that failed last in this thread: errno itself
// (POSIX), or GetLastError()'s code mapped to the nearest (Windows).
int LastFileError();

// One call of the platform's write or read, as the loops below make them: `error` EINTR for
// a call interrupted before it moved anything, which is made again.
using WriteStep = Transfer (*)(FileHandle file, const char* data, std::size_t size);
using ReadStep = Transfer (*)(FileHandle file, char* buffer, std::size_t size);

// Writes all of `data`, as many calls as it takes. A write that stores nothing and names no
// error ends it with ENOSPC: the file takes no more. POSIX: beyond a file-size limit the
// write fails with EFBIG instead of SIGXFSZ ending the process.
Transfer WriteAll(FileHandle file, std::string_view data);
// Reads until `size` bytes are read or the file ends; the bytes read before a failure are
// counted too.
Transfer ReadUpTo(FileHandle file, char* buffer, std::size_t size);

// The loops themselves, over any step, so that a test can stand in for the platform.
Transfer WriteAllThrough(WriteStep write_once, FileHandle file, std::string_view data);
Transfer ReadUpToThrough(ReadStep read_once, FileHandle file, char* buffer, std::size_t size);

namespace file_io_platform {
// One write of at most `size` bytes, and one read.
Transfer WriteOnce(FileHandle file, const char* data, std::size_t size);
Transfer ReadOnce(FileHandle file, char* buffer, std::size_t size);
}  // namespace file_io_platform

#endif  // UMFRAGE_CORE_FILE_IO_H_
