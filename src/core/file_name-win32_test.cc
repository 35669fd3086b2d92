#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/file_name.h"

namespace {

// A folder of its own for the test (the core's tests stand on the core alone).
class Folder {
 public:
  Folder()
      : path_(std::filesystem::temp_directory_path() /
              ("umfrage-name-" + std::to_string(GetCurrentProcessId()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directory(path_);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Each name beside its look-alike of the ANSI code page is a file of its own.
TEST(NativePath, NamesBeyondTheAnsiCodePageAreTheirOwnFiles) {
  const Folder dir;
  const std::string folder = NameOf(dir.path()) + "\\";
  const struct {
    const char* name;
    const char* look_alike;
  } rows[] = {
      {"Y\xC4\xB1lmaz.txt", "Yilmaz.txt"},
      {"\xC5\x9E"
       "en.txt",
       "Sen.txt"},
      {"\xC4\x90or\xC4\x91"
       "evi\xC4\x87.txt",
       "\xC3\x90ordevic.txt"},
      {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "??.txt"},
  };
  for (const auto& row : rows) {
    const std::string look_alike = folder + row.look_alike;
    std::ofstream(NativePath(look_alike), std::ios::binary) << "look-alike";
    const std::string name = folder + row.name;
    std::ofstream(NativePath(name), std::ios::binary) << "named";
    EXPECT_EQ(Read(NativePath(name)), "named") << row.name;
    // "?" cannot be in a Windows name: the look-alike of 日本 cannot even be made.
    if (std::string(row.look_alike) != "??.txt") {
      EXPECT_EQ(Read(NativePath(look_alike)), "look-alike") << row.name;
    }
    EXPECT_TRUE(std::filesystem::exists(NativePath(name)));
    bool listed = false;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      listed = listed || NameOf(entry.path()) == name;
    }
    EXPECT_TRUE(listed) << row.name;
  }
}

TEST(NativePath, NoUtf8NamesNoFile) {
  EXPECT_TRUE(NativePath("caf\xE9.txt").empty());
  EXPECT_FALSE(std::filesystem::exists(NativePath("caf\xE9.txt")));
}

}  // namespace
