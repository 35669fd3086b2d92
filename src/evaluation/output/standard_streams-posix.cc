#include <sys/stat.h>
#include <unistd.h>

#include "evaluation/output/standard_streams.h"

namespace {

bool IsFileOf(int descriptor, const std::string& name) {
  struct stat named {};
  struct stat opened {};
  return stat(name.c_str(), &named) == 0 && fstat(descriptor, &opened) == 0 &&
         named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

}  // namespace

// POSIX streams never translate line ends, and LF is the line end of its text files.
void SetUpStandardStreams(bool /*text_output*/) {}

bool IsStandardInputFile(const std::string& name) { return IsFileOf(STDIN_FILENO, name); }

bool IsStandardOutputFile(const std::string& name) { return IsFileOf(STDOUT_FILENO, name); }

bool IsStandardErrorFile(const std::string& name) { return IsFileOf(STDERR_FILENO, name); }
