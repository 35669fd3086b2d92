#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "evaluation/entry/code_file.h"
#include "testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The opened file itself is looked at, not only its name beforehand: a device that the
// name leads to when it is opened is refused, with the reason the name's check would give,
// and closed again: the lowest free descriptor is the same after as before.
TEST(AppendFile, RefusesADeviceItHasOpened) {
  const auto lowest_free = [] {
    const int fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) close(fd);
    return fd;
  };
  // Standard input, whatever it is, is not the file's to close when it ends.
  if (fcntl(STDIN_FILENO, F_GETFD) == -1) {
    ASSERT_EQ(open("/dev/null", O_RDONLY), STDIN_FILENO);
  }
  const int before = lowest_free();
  {
    AppendFile file;
    EntryTarget opened = EntryTarget::kRegular;
    EXPECT_EQ(file.Open("/dev/null", opened), 0);
    EXPECT_EQ(opened, EntryTarget::kDevice);
    EXPECT_EQ(lowest_free(), before);
  }
  EXPECT_EQ(lowest_free(), before);
}

// A missing file is made with the permissions that a file written with '>>' gets.
TEST(AppendFile, ANewFileIsMadeAsARedirectionMakesIt) {
  const TempDir folder;
  const fs::path codes = folder.path() / "codes.txt";
  AppendFile file;
  EntryTarget opened = EntryTarget::kOther;
  const mode_t mask = umask(027);
  const int error = file.Open(codes.string(), opened);
  umask(mask);
  ASSERT_EQ(error, 0);
  EXPECT_EQ(opened, EntryTarget::kRegular);
  EXPECT_EQ(fs::status(codes).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
