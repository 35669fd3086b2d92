#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "evaluation/tools/code_file.h"
#include "evaluation/output/output_file.h"

namespace {

int Descriptor(void* handle) { return static_cast<int>(reinterpret_cast<std::intptr_t>(handle)); }

// Closing standard input is safe in a signal handler, and makes the blocked read, which the
// stream library retries after EINTR, fail: the dialogue sees the end of its input.
extern "C" void CloseInput(int /*signal*/) { close(STDIN_FILENO); }

}  // namespace

AppendFile::~AppendFile() {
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
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return fsync(fd) == 0;
}

const char* NewFileLineEnd() { return "\n"; }

void EndInputOnInterrupt() {
  struct sigaction previous = {};
  // A run started with Ctrl+C ignored (in the background) keeps ignoring it.
  if (sigaction(SIGINT, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
  struct sigaction action = {};
  action.sa_handler = CloseInput;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}
