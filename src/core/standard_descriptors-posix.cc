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
    // The lowest free descriptor: this one, as those below it are open.
    const int opened = open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) close(opened);
  }
}
