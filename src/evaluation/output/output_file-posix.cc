#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <optional>
#include <string_view>

#include "evaluation/output/output_file.h"
#include "evaluation/output/standard_streams.h"

namespace output_file_platform {

namespace {

int DescriptorOf(FileHandle handle) { return static_cast<int>(handle); }

// The descriptor a name such as /dev/stdout or /proc/self/fd/3 stands for; none for any
// other name. Opened by name, such a name would be a second open of the descriptor's file
// and truncate it.
std::optional<int> DescriptorNamed(std::string_view path) {
  if (path == "/dev/stdin") return STDIN_FILENO;
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.substr(0, folder.size()) != folder) continue;
    const std::string_view number = path.substr(folder.size());
    int descriptor = -1;
    const auto [end, failure] =
        std::from_chars(number.data(), number.data() + number.size(), descriptor);
    if (failure == std::errc() && end == number.data() + number.size()) return descriptor;
  }
  return std::nullopt;
}

// A closed standard output is stood in by the null device opened for reading: writing
// /dev/null then is no write through standard output.
bool WritesTo(int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  return flags != -1 && (flags & O_ACCMODE) != O_RDONLY;
}

}  // namespace

bool IsStream(const std::string& /*path*/, const std::filesystem::file_status& status) {
  return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

int CreateNew(const std::string& path, FileHandle& handle) {
  // The permissions a file written with '>' would get; O_NOFOLLOW keeps a planted link out.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  handle = fd;
  return 0;
}

int OpenInPlace(const std::string& path, FileHandle& handle) {
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  handle = fd;
  return 0;
}

bool NamesOpenStream(const std::string& path) {
  return DescriptorNamed(path) || (IsStandardOutputFile(path) && WritesTo(STDOUT_FILENO));
}

bool OpenAlreadyOpen(const std::string& path, FileHandle& handle, int& error) {
  if (!NamesOpenStream(path)) return false;
  const std::optional<int> named = DescriptorNamed(path);
  const int fd = fcntl(named.value_or(STDOUT_FILENO), F_DUPFD_CLOEXEC, 0);
  handle = fd < 0 ? kNoFile : fd;
  error = fd < 0 ? errno : 0;
  return true;
}

void CopyPermissions(FileHandle handle, unsigned permissions) {
  // As with '>', what cannot be carried over is no reason to fail.
  static_cast<void>(fchmod(DescriptorOf(handle), static_cast<mode_t>(permissions & 07777)));
}

int SyncToDisk(FileHandle handle) { return fsync(DescriptorOf(handle)) == 0 ? 0 : errno; }

int Close(FileHandle handle) { return close(DescriptorOf(handle)) == 0 ? 0 : errno; }

int ReplaceWith(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool TextLinesEndInCrLf() { return false; }

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

std::string HostName() {
  constexpr std::size_t kLongestKept = 32;
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "";
  std::string kept;
  for (const char* c = name; *c != '\0' && kept.size() < kLongestKept; ++c) {
    const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                       (*c >= '0' && *c <= '9') || *c == '-';
    kept += plain ? *c : '-';
  }
  return kept;
}

bool ProcessRuns(unsigned long number) {
  // A number no process can have is taken as running, so that its file stays.
  if (number > static_cast<unsigned long>(INT_MAX)) return true;
  return kill(static_cast<pid_t>(number), 0) == 0 || errno != ESRCH;
}

void RemoveLeftover(const std::string& path) {
  struct stat file {};
  if (lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == geteuid()) {
    unlink(path.c_str());
  }
}

int SyncFolder(const std::string& file) {
  const std::size_t cut = file.rfind('/');
  const std::string folder = cut == std::string::npos ? "." : file.substr(0, cut == 0 ? 1 : cut);
  // A folder this account may write but not read cannot be synced by it; its rename stands.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int failure = fsync(fd) == 0 ? 0 : errno;
  // Some file systems sync no folder, keeping names as they keep their files.
  if (failure == EINVAL) failure = 0;
  // Nothing was written through it, so its close can lose nothing.
  close(fd);
  return failure;
}

}  // namespace output_file_platform
