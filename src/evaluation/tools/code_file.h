// The code file that entry appends to, and how an entry session ends on Ctrl+C.
#ifndef UMFRAGE_EVALUATION_TOOLS_CODE_FILE_H_
#define UMFRAGE_EVALUATION_TOOLS_CODE_FILE_H_

#include <string>
#include <string_view>

#include "evaluation/tools/code_entry.h"

// Appends to a file, creating it when missing; every Append is written whole and synced
// to the disk (fsync, FlushFileBuffers) before it returns, so that nothing confirmed is
// lost when the process is killed or the window closed.
class AppendFile : public CodeStore {
 public:
  AppendFile() = default;
  ~AppendFile() override;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // False, with the reason in German, when it cannot be opened for appending.
  bool Open(const std::string& path, std::string& error);
  bool Append(std::string_view bytes) override;

 private:
  void* handle_ = nullptr;  // the platform's file: a descriptor or a HANDLE
  bool open_ = false;
};

// The line end of a new code file on this platform: CR LF on Windows, where older editors
// show nothing else as a line break.
const char* NewFileLineEnd();

// From now on Ctrl+C ends the input being read, so that the entry ends as at an empty line.
void EndInputOnInterrupt();

#endif  // UMFRAGE_EVALUATION_TOOLS_CODE_FILE_H_
