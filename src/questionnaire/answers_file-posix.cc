#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "core/ending_signals.h"
#include "core/file_io.h"
#include "questionnaire/answers_file.h"

namespace {

constexpr mode_t kOwnerOnly = 0600;
// Opening never waits for a FIFO's other end, never takes a terminal, never follows a link.
constexpr int kSafeOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool SameFile(const struct stat& a, const unsigned long long (&identity)[2]) {
  return static_cast<unsigned long long>(a.st_dev) == identity[0] &&
         static_cast<unsigned long long>(a.st_ino) == identity[1];
}

// Opens the file new, arming its removal while the ending signals are held, so that no
// signal finds it unarmed: its descriptor, or none with nothing left at the path.
std::optional<int> OpenArmed(const std::string& path) {
  const EndingSignalsHeld held;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | kSafeOpen, kOwnerOnly);
  if (fd < 0) return std::nullopt;
  // Emptied through this descriptor on every removal, whatever name it has by then.
  if (!ArmRemoval(path, fd)) {
    unlink(path.c_str());
    close(fd);
    return std::nullopt;
  }
  return fd;
}

// The handlers are installed before the file exists, so that the time it stands holds only
// its own calls, not a hundred sigactions; without them no file is made, and a file that
// cannot be made leaves the actions as they were.
std::optional<int> CreateArmed(const std::string& path) {
  const std::optional<int> armed = HandleEndingSignals() ? OpenArmed(path) : std::optional<int>();
  if (!armed) RestoreEndingSignals();
  return armed;
}

}  // namespace

void ClearAnswersPath(const std::string& path) {
  struct stat found {};
  if (lstat(path.c_str(), &found) != 0) return;
  // Another account's file is no leftover of this one's runs, even where root could remove
  // it or its mode lets anyone write it.
  if (found.st_uid != geteuid()) return;
  const bool removable = S_ISLNK(found.st_mode) || S_ISFIFO(found.st_mode) ||
                         S_ISREG(found.st_mode) || S_ISSOCK(found.st_mode);
  if (!removable) return;  // a folder or a device is not a file of ours
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return;
  if (!S_ISREG(found.st_mode)) return;
  // Not removable: emptied, if it is still the file looked at, of this one name.
  const int fd = open(path.c_str(), O_WRONLY | kSafeOpen);
  if (fd < 0) return;
  struct stat opened {};
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1 &&
      opened.st_dev == found.st_dev && opened.st_ino == found.st_ino &&
      opened.st_uid == geteuid()) {
    // If this fails too, nothing more can be done: the folder and the file refuse every change.
    [[maybe_unused]] const int truncation = ftruncate(fd, 0);
  }
  close(fd);
}

AnswersFile::AnswersFile(std::string path) : path_(std::move(path)) {}

bool AnswersFile::CreateWith(std::string_view bytes) {
  if (created_ || path_.size() > kLongestArmedPath) return false;
  const std::optional<int> armed = CreateArmed(path_);
  if (!armed) return false;
  created_ = true;
  const int fd = *armed;
  // Held open by the armed slot until the removal closes it, so that no other file can
  // take its inode meanwhile and pass for it.
  struct stat made {};
  if (fstat(fd, &made) == 0) {
    identity_[0] = static_cast<unsigned long long>(made.st_dev);
    identity_[1] = static_cast<unsigned long long>(made.st_ino);
  }
  // Beyond a file-size limit the write fails, and the code comes from the answers.
  return WriteAll(fd, bytes).error == 0;
}

std::string AnswersFile::ReadBack(std::size_t at_most) {
  if (!created_) return "";
  const int fd = open(path_.c_str(), O_RDONLY | kSafeOpen);
  if (fd < 0) return "";
  std::string content;
  struct stat opened {};
  if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && SameFile(opened, identity_)) {
    content.resize(at_most);
    // What was read before a failure is what the file holds as far as it can be read.
    content.resize(ReadUpTo(fd, content.data(), at_most).bytes);
  }
  close(fd);
  return content;
}

bool AnswersFile::StaysAfterRemoval() {
  struct stat named {};
  return lstat(path_.c_str(), &named) == 0 && SameFile(named, identity_);
}

void AnswersFile::RemoveLeftBehind() {
  if (!left_behind_) return;
  struct stat named {};
  // Emptied when it was removed; its name goes while it is still this file's.
  if (lstat(path_.c_str(), &named) == 0 && S_ISREG(named.st_mode) && SameFile(named, identity_) &&
      unlink(path_.c_str()) == 0) {
    left_behind_ = false;
  }
}
