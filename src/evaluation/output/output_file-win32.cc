#include <windows.h>

#include <cerrno>
#include <string>

#include "core/file_io.h"
#include "core/file_name.h"
#include "evaluation/output/output_file.h"
#include "evaluation/output/standard_streams.h"

namespace output_file_platform {

namespace {

HANDLE HandleOf(FileHandle handle) { return reinterpret_cast<HANDLE>(handle); }

int Opened(HANDLE file, FileHandle& handle) {
  if (file == INVALID_HANDLE_VALUE) return LastFileError();
  handle = reinterpret_cast<FileHandle>(file);
  return 0;
}

}  // namespace

// The null device (NUL), a console (CON) or a named pipe: such a name stands for a device in
// every folder, also with an ending (NUL.txt), and a file system's status knows none of it.
bool IsStream(const std::string& path, const std::filesystem::file_status& /*status*/) {
  const HANDLE named = CreateFileW(NativePath(path).c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(named);
  CloseHandle(named);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

int CreateNew(const std::string& path, FileHandle& handle) {
  return Opened(CreateFileW(NativePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr),
                handle);
}

int OpenInPlace(const std::string& path, FileHandle& handle) {
  return Opened(
      CreateFileW(NativePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
      handle);
}

bool NamesOpenStream(const std::string& path) { return IsStandardOutputFile(path); }

bool OpenAlreadyOpen(const std::string& path, FileHandle& handle, int& error) {
  if (!NamesOpenStream(path)) return false;
  HANDLE copy = INVALID_HANDLE_VALUE;
  const HANDLE process = GetCurrentProcess();
  if (!DuplicateHandle(process, GetStdHandle(STD_OUTPUT_HANDLE), process, &copy, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    handle = kNoFile;
    error = LastFileError();
    return true;
  }
  handle = reinterpret_cast<FileHandle>(copy);
  error = 0;
  return true;
}

// Windows keeps no permission bits; a file's access is its folder's.
void CopyPermissions(FileHandle /*handle*/, unsigned /*permissions*/) {}

int SyncToDisk(FileHandle handle) {
  return FlushFileBuffers(HandleOf(handle)) ? 0 : LastFileError();
}

int Close(FileHandle handle) { return CloseHandle(HandleOf(handle)) ? 0 : LastFileError(); }

int ReplaceWith(const std::string& from, const std::string& to) {
  if (MoveFileExW(NativePath(from).c_str(), NativePath(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return 0;
  }
  return LastFileError();
}

bool TextLinesEndInCrLf() { return true; }

unsigned long ProcessNumber() { return GetCurrentProcessId(); }

std::string HostName() {
  constexpr std::size_t kLongestKept = 32;
  char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof name;
  if (!GetComputerNameA(name, &size)) return "";
  std::string kept;
  for (DWORD i = 0; i < size && kept.size() < kLongestKept; ++i) {
    const char c = name[i];
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    kept += plain ? c : '-';
  }
  return kept;
}

bool ProcessRuns(unsigned long number) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(number));
  // Only a number no process has is an ended run's; one not open to this account runs.
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return runs;
}

void RemoveLeftover(const std::string& path) {
  const std::filesystem::path wide = NativePath(path);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
    return;
  }
  DeleteFileW(wide.c_str());
}

// The rename was written through (MOVEFILE_WRITE_THROUGH); a folder has no flush of its own.
int SyncFolder(const std::string& /*file*/) { return 0; }

}  // namespace output_file_platform
