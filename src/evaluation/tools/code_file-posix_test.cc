#include "evaluation/tools/code_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

// The opened file itself is looked at, not only its name beforehand: a device that the
// name leads to when it is opened is refused, with the reason the name's check would give,
// and closed again: the lowest free descriptor is the same after as before.
TEST(AppendFile, RefusesADeviceItHasOpened) {
  const auto lowest_free = [] {
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) close(fd);
    return fd;
  };
  const int before = lowest_free();
  AppendFile file;
  std::string error;
  EXPECT_FALSE(file.Open("/dev/null", error));
  EXPECT_EQ(error, EntryTargetProblem(EntryTarget::kDevice));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(lowest_free(), before);
}

}  // namespace
