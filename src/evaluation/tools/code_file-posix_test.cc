#include "evaluation/tools/code_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The opened file itself is looked at, not only its name beforehand: a device that the
// name leads to when it is opened is refused, with the reason the name's check would give.
TEST(AppendFile, RefusesADeviceItHasOpened) {
  AppendFile file;
  std::string error;
  EXPECT_FALSE(file.Open("/dev/null", error));
  EXPECT_EQ(error, EntryTargetProblem(EntryTarget::kDevice));
  EXPECT_FALSE(error.empty());
}

}  // namespace
