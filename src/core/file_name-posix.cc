/*
 * Hands names through unchanged and copies the arguments after argv[0].
 */
#include "core/file_name.h"

std::filesystem::path NativePath(const std::string& name) { return name; }

std::string NameOf(const std::filesystem::path& path) { return path.string(); }

bool NamesAreUtf8() { return false; }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 0 the range would start past its end.
  return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
}
