#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include "core/console_text.h"

namespace {

TEST(LocaleUsesUtf8, FollowsTheEnvironmentAndLeavesTheLocale) {
  static char utf8[] = "LC_ALL=C.UTF-8";
  static char classic[] = "LC_ALL=C";
  const bool has_utf8_locale = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  std::setlocale(LC_CTYPE, "C");
  putenv(classic);
  EXPECT_FALSE(LocaleUsesUtf8());
  // A locale that is not installed is no UTF-8, whatever its name says.
  static char missing[] = "LC_ALL=xx_XX.UTF-8";
  putenv(missing);
  EXPECT_FALSE(LocaleUsesUtf8());
  putenv(classic);
  if (!has_utf8_locale) GTEST_SKIP() << "no UTF-8 locale here";
  putenv(utf8);
  EXPECT_TRUE(LocaleUsesUtf8());
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
  putenv(classic);
  // The process's own locale is left as it was also where it is not "C".
  std::setlocale(LC_CTYPE, "C.UTF-8");
  EXPECT_FALSE(LocaleUsesUtf8());
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace
