#include <sys/stat.h>
#include <unistd.h>

#include "evaluation/output/standard_streams.h"

// POSIX streams never translate line ends, and LF is the line end of its text files.
void SetUpStandardStreams(bool /*text_output*/) {}

bool IsStandardInputFile(const std::string& name) {
  struct stat named {};
  struct stat input {};
  return stat(name.c_str(), &named) == 0 && fstat(STDIN_FILENO, &input) == 0 &&
         named.st_dev == input.st_dev && named.st_ino == input.st_ino;
}
