#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "evaluation/output/output_file.h"

namespace output_file_platform {

int CreateNew(const std::string& path) {
  // The permissions a file written with '>' would get; O_NOFOLLOW keeps a planted link out.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  return close(fd) == 0 ? 0 : errno;
}

int SyncToDisk(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  const int failure = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return failure;
}

int ReplaceWith(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

}  // namespace output_file_platform
