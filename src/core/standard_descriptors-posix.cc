#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/standard_descriptors.h"

namespace {
constexpr int kStandardDescriptors = 3;
}  // namespace

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd < kStandardDescriptors; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor: this one, as those below it are open. It is opened the
    // other way round (input for writing, outputs for reading), so that what the program
    // reads or writes there still fails as it did on the closed descriptor.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) close(opened);
  }
}
