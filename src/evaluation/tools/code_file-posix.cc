/*
 * Appends bytes to a POSIX file: Open keeps the descriptor in the handle that Append writes
 * through and the destructor closes, so Append needs a successful Open first.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "core/ending_signals.h"
#include "evaluation/output/output_file.h"
#include "evaluation/tools/code_file.h"

namespace {

int Descriptor(void* handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }

}  // namespace

AppendFile::~AppendFile() {
  // Descriptor 0 is valid yet makes a null handle, so open_ decides, not handle_.
  if (open_) close(Descriptor(handle_));
}

bool AppendFile::Open(const std::string& path, std::string& error) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = FileErrorText(errno);
    return false;
  }
  handle_ = reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
  open_ = true;
  return true;
}

bool AppendFile::Append(std::string_view bytes) {
  const int fd = Descriptor(handle_);
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // A write may take only part: 4 of 10 bytes written leaves 6 for the next round.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  // Reached with empty input too, which then only syncs.
  return fsync(fd) == 0;
}

const char* NewFileLineEnd() { return "\n"; }

// The interrupt closes standard input, and the dialogue sees the end of its input.
void EndInputOnInterrupt() { InterruptEndsInput(); }
