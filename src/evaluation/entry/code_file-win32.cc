#include <windows.h>

#include "core/ending_signals.h"
#include "core/file_io.h"
#include "core/file_name.h"
#include "evaluation/entry/code_file.h"

namespace {

// The same file: one volume, one file index.
bool SameFile(HANDLE one, HANDLE other) {
  BY_HANDLE_FILE_INFORMATION a = {};
  BY_HANDLE_FILE_INFORMATION b = {};
  return GetFileInformationByHandle(one, &a) != 0 && GetFileInformationByHandle(other, &b) != 0 &&
         a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

EntryTarget TargetOf(HANDLE file) {
  switch (GetFileType(file)) {
    case FILE_TYPE_DISK:
      break;
    case FILE_TYPE_CHAR:
      return EntryTarget::kDevice;
    case FILE_TYPE_PIPE:
      return EntryTarget::kPipe;
    default:
      return EntryTarget::kOther;
  }
  BY_HANDLE_FILE_INFORMATION information = {};
  if (GetFileInformationByHandle(file, &information) != 0 &&
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return EntryTarget::kFolder;
  }
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input != nullptr && input != INVALID_HANDLE_VALUE && GetFileType(input) == FILE_TYPE_DISK &&
      SameFile(file, input)) {
    return EntryTarget::kStandardInput;
  }
  return EntryTarget::kRegular;
}

}  // namespace

std::string EntryFileProblem(const std::string& path) {
  // Opened for nothing but a look: a folder needs backup semantics, a device none.
  const HANDLE file = CreateFileW(NativePath(path).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // A name that cannot be opened is for the opening to explain.
  if (file == INVALID_HANDLE_VALUE) return EntryTargetProblem(EntryTarget::kMissing);
  const EntryTarget target = TargetOf(file);
  CloseHandle(file);
  return EntryTargetProblem(target);
}

namespace {

HANDLE HandleOf(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

AppendFile::~AppendFile() {
  if (handle_ != kNoFile) CloseHandle(HandleOf(handle_));
}

int AppendFile::Open(const std::string& path, EntryTarget& opened) {
  // Write access, not append access alone, so that a line not written whole can be cut off.
  const HANDLE file = CreateFileW(NativePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return LastFileError();
  opened = TargetOf(file);
  if (opened != EntryTarget::kRegular) {
    CloseHandle(file);
    return 0;
  }
  handle_ = reinterpret_cast<FileHandle>(file);
  return 0;
}

Appended AppendFile::Append(std::string_view bytes) {
  const HANDLE file = HandleOf(handle_);
  LARGE_INTEGER before = {};
  const LARGE_INTEGER none = {};
  // Only this handle writes the file (others may only read), so its end is where it was.
  if (SetFilePointerEx(file, none, &before, FILE_END) == 0) {
    return {Stored::kNothing, LastFileError()};
  }
  const Transfer written = WriteAll(handle_, bytes);
  if (written.error != 0) {
    if (written.bytes == 0) return {Stored::kNothing, written.error};
    // Through the handle held, so that the file cut is the one written.
    return {SetFilePointerEx(file, before, nullptr, FILE_BEGIN) != 0 && SetEndOfFile(file) != 0
                ? Stored::kNothing
                : Stored::kTorn,
            written.error};
  }
  if (FlushFileBuffers(file) == 0) return {Stored::kUnsynced, LastFileError()};
  return {Stored::kWhole, 0};
}

const char* NewFileLineEnd() { return "\r\n"; }

// Ctrl+C ends the console read in progress with nothing read, which the dialogue takes
// for the end of its input; the process itself goes on to its summary.
void EndInputOnInterrupt() { InterruptEndsInput(); }

// The interrupt's read ends as the input's end does, not in a read error.
bool InputEndedByInterrupt() { return false; }

// A closed stream is stood in by NUL, whose failures show at the first read or write.
std::string DialogueStreamsProblem() { return ""; }
