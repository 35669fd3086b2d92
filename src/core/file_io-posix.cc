#include <unistd.h>

#include <cerrno>

#include "core/ending_signals.h"
#include "core/file_io.h"

int LastFileError() { return errno; }

namespace file_io_platform {

Transfer WriteOnce(FileHandle file, const char* data, std::size_t size) {
  const ssize_t written = write(static_cast<int>(file), data, size);
  if (written < 0) return {0, errno};
  return {static_cast<std::size_t>(written), 0};
}

Transfer ReadOnce(FileHandle file, char* buffer, std::size_t size) {
  const ssize_t got = read(static_cast<int>(file), buffer, size);
  if (got < 0) return {0, errno};
  return {static_cast<std::size_t>(got), 0};
}

}  // namespace file_io_platform

Transfer WriteAll(FileHandle file, std::string_view data) {
  // Over a file-size limit the write is to fail with EFBIG, as a full disk does, instead of
  // SIGXFSZ ending the run with a file half written.
  const FileSizeLimitFailsWrites limited;
  return WriteAllThrough(file_io_platform::WriteOnce, file, data);
}

Transfer ReadUpTo(FileHandle file, char* buffer, std::size_t size) {
  return ReadUpToThrough(file_io_platform::ReadOnce, file, buffer, size);
}
