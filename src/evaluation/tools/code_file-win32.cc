#include <windows.h>

#include "core/ending_signals.h"
#include "evaluation/tools/code_file.h"

AppendFile::~AppendFile() {
  if (open_) CloseHandle(handle_);
}

bool AppendFile::Open(const std::string& path, std::string& error) {
  const HANDLE file = CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    error = failure == ERROR_ACCESS_DENIED       ? "keine Schreibberechtigung"
            : failure == ERROR_PATH_NOT_FOUND    ? "Ordner nicht gefunden"
            : failure == ERROR_SHARING_VIOLATION ? "von einem anderen Programm geoeffnet"
                                                 : "kann nicht geoeffnet werden";
    return false;
  }
  handle_ = file;
  open_ = true;
  return true;
}

bool AppendFile::Append(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return FlushFileBuffers(handle_) != 0;
}

const char* NewFileLineEnd() { return "\r\n"; }

// Ctrl+C ends the console read in progress with nothing read, which the dialogue takes
// for the end of its input; the process itself goes on to its summary.
void EndInputOnInterrupt() { InterruptEndsInput(); }
