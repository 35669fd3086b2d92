#include <windows.h>

#include <cstring>

#include "questionnaire/answers_file.h"

namespace {

// What the console handler removes; it runs on a thread of its own.
char armed_path[MAX_PATH + 1];
volatile LONG armed = 0;

// Ctrl+C, Ctrl+Break and a closed window end the process: the file goes first, then the
// next handler and the default handling take their course.
BOOL WINAPI RemoveOnConsoleEnd(DWORD /*event*/) {
  if (InterlockedCompareExchange(&armed, 0, 0) != 0) DeleteFileA(armed_path);
  return FALSE;
}

// A name's own attributes: a reparse point (a link) is looked at, not followed.
HANDLE OpenItself(const std::string& path, DWORD access) {
  return CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool Identify(HANDLE file, unsigned long long (&identity)[2], DWORD* links = nullptr,
              DWORD* attributes = nullptr) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return false;
  identity[0] = info.dwVolumeSerialNumber;
  identity[1] = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  if (links != nullptr) *links = info.nNumberOfLinks;
  if (attributes != nullptr) *attributes = info.dwFileAttributes;
  return true;
}

// Whether the name resolves to a file of another name: a link that the attributes do not
// show, as Wine's view of a POSIX symbolic link, whose deletion would reach its target.
bool ResolvesElsewhere(const std::string& path) {
  const HANDLE file = OpenItself(path, 0);
  if (file == INVALID_HANDLE_VALUE) return false;
  char final_path[MAX_PATH + 8];
  const DWORD final_length = GetFinalPathNameByHandleA(file, final_path, sizeof final_path, 0);
  CloseHandle(file);
  char full_path[MAX_PATH + 1];
  const DWORD full_length = GetFullPathNameA(path.c_str(), sizeof full_path, full_path, nullptr);
  if (final_length == 0 || final_length >= sizeof final_path || full_length == 0 ||
      full_length >= sizeof full_path) {
    return false;
  }
  const char* resolved = final_path;
  if (std::strncmp(resolved, "\\\\?\\", 4) == 0) resolved += 4;
  return lstrcmpiA(resolved, full_path) != 0;
}

}  // namespace

void ClearAnswersPath(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    if (link) RemoveDirectoryA(path.c_str());  // a link to a folder, not the folder
    return;
  }
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return;
  if (!link && ResolvesElsewhere(path)) return;  // not ours to delete, and not deletable alone
  // Windows reports success for a deletion the file system may then refuse: look.
  if (DeleteFileA(path.c_str()) && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
    return;
  if (link) return;
  const HANDLE file = OpenItself(path, GENERIC_WRITE);
  if (file == INVALID_HANDLE_VALUE) return;
  unsigned long long identity[2];
  DWORD links = 0;
  DWORD opened = 0;
  if (Identify(file, identity, &links, &opened) && links == 1 &&
      (opened & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
      GetFileType(file) == FILE_TYPE_DISK) {
    SetEndOfFile(file);  // at its start: emptied
  }
  CloseHandle(file);
}

AnswersFile::AnswersFile(std::string path) : path_(std::move(path)) {}

bool AnswersFile::CreateWith(std::string_view bytes) {
  if (created_ || path_.size() >= sizeof armed_path) return false;
  std::memcpy(armed_path, path_.c_str(), path_.size() + 1);
  SetConsoleCtrlHandler(RemoveOnConsoleEnd, TRUE);
  // CREATE_NEW fails for any name that exists, a link included; no other process may
  // open the file while it is written.
  const HANDLE file = CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    SetConsoleCtrlHandler(RemoveOnConsoleEnd, FALSE);
    return false;
  }
  InterlockedExchange(&armed, 1);
  created_ = true;
  Identify(file, identity_);
  DWORD written = 0;
  const bool wrote =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
      written == bytes.size();
  const bool closed = CloseHandle(file) != 0;
  return wrote && closed;
}

std::string AnswersFile::ReadBack(std::size_t at_most) {
  if (!created_) return "";
  const HANDLE file = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string content;
  unsigned long long identity[2];
  if (Identify(file, identity) && identity[0] == identity_[0] && identity[1] == identity_[1]) {
    content.resize(at_most);
    DWORD got = 0;
    if (!ReadFile(file, content.data(), static_cast<DWORD>(at_most), &got, nullptr)) got = 0;
    content.resize(got);
  }
  CloseHandle(file);
  return content;
}

void AnswersFile::Remove() {
  if (!created_) return;
  const HANDLE file = OpenItself(path_, 0);
  unsigned long long identity[2] = {0, 0};
  const bool ours = file != INVALID_HANDLE_VALUE && Identify(file, identity) &&
                    identity[0] == identity_[0] && identity[1] == identity_[1];
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (ours) ClearAnswersPath(path_);
  InterlockedExchange(&armed, 0);
  created_ = false;
  SetConsoleCtrlHandler(RemoveOnConsoleEnd, FALSE);
}
