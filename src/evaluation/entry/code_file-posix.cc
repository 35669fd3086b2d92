#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/ending_signals.h"
#include "core/file_io.h"
#include "evaluation/entry/code_file.h"

namespace {

int Descriptor(FileHandle handle) { return static_cast<int>(handle); }

EntryTarget TargetOf(const struct stat& file) {
  struct stat input = {};
  if (S_ISDIR(file.st_mode)) return EntryTarget::kFolder;
  if (S_ISCHR(file.st_mode) || S_ISBLK(file.st_mode)) return EntryTarget::kDevice;
  if (S_ISFIFO(file.st_mode)) return EntryTarget::kPipe;
  if (!S_ISREG(file.st_mode)) return EntryTarget::kOther;
  if (fstat(STDIN_FILENO, &input) == 0 && input.st_dev == file.st_dev &&
      input.st_ino == file.st_ino) {
    return EntryTarget::kStandardInput;
  }
  return EntryTarget::kRegular;
}

}  // namespace

std::string EntryFileProblem(const std::string& path) {
  struct stat file = {};
  // A name that cannot be looked up is for the opening to explain.
  if (stat(path.c_str(), &file) != 0) return EntryTargetProblem(EntryTarget::kMissing);
  return EntryTargetProblem(TargetOf(file));
}

AppendFile::~AppendFile() {
  if (handle_ != kNoFile) close(Descriptor(handle_));
}

int AppendFile::Open(const std::string& path, EntryTarget& opened) {
  // Not blocking, so that a FIFO put in the name's place since the check cannot make the
  // opening wait for a reader; what was opened is checked once more.
  const int fd =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) return errno;
  struct stat file = {};
  int error = 0;
  opened = EntryTarget::kOther;
  if (fstat(fd, &file) != 0) {
    error = errno;
  } else if (opened = TargetOf(file); opened == EntryTarget::kRegular) {
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) error = errno;
  }
  if (error != 0 || opened != EntryTarget::kRegular) {
    close(fd);
    return error;
  }
  handle_ = fd;
  return 0;
}

Appended AppendFile::Append(std::string_view bytes) {
  const int fd = Descriptor(handle_);
  // Only this run appends (the file is no one's input), so its end is where the line goes.
  const off_t before = lseek(fd, 0, SEEK_END);
  if (before < 0) return {Stored::kNothing, errno};
  // Beyond a file-size limit (ulimit -f) the write fails with EFBIG, which is said and cut
  // back as any failed write, instead of ending the run in the middle of a line.
  const Transfer written = WriteAll(fd, bytes);
  if (written.error != 0) {
    if (written.bytes == 0) return {Stored::kNothing, written.error};
    // Through the descriptor held, so that the file cut is the one written.
    return {ftruncate(fd, before) == 0 ? Stored::kNothing : Stored::kTorn, written.error};
  }
  if (fsync(fd) != 0) return {Stored::kUnsynced, errno};
  return {Stored::kWhole, 0};
}

const char* NewFileLineEnd() { return "\n"; }

// The interrupt closes standard input, and the dialogue sees the end of its input.
void EndInputOnInterrupt() { InterruptEndsInput(); }

// Open at the start (a closed one is stood in by the null device), so closed only by the
// interrupt.
bool InputEndedByInterrupt() { return fcntl(STDIN_FILENO, F_GETFD) == -1 && errno == EBADF; }

std::string DialogueStreamsProblem() {
  // A closed stream is stood in by the null device opened the other way round.
  const int input_flags = fcntl(STDIN_FILENO, F_GETFL);
  struct stat input = {};
  if (input_flags == -1 || (input_flags & O_ACCMODE) == O_WRONLY) {
    return "Standardeingabe: Lesefehler (ist nicht geöffnet)";
  }
  if (fstat(STDIN_FILENO, &input) == 0 && S_ISDIR(input.st_mode)) {
    return "Standardeingabe: Lesefehler (ist ein Ordner)";
  }
  const int output_flags = fcntl(STDOUT_FILENO, F_GETFL);
  if (output_flags == -1 || (output_flags & O_ACCMODE) == O_RDONLY) {
    return "Standardausgabe: Schreiben fehlgeschlagen (ist nicht geöffnet)";
  }
  return "";
}
