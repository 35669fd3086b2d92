// The code file that entry appends to, and how an entry session ends on Ctrl+C.
#ifndef UMFRAGE_EVALUATION_ENTRY_CODE_FILE_H_
#define UMFRAGE_EVALUATION_ENTRY_CODE_FILE_H_

#include <string>
#include <string_view>

#include "core/file_io.h"
#include "evaluation/entry/code_entry.h"

// Why codes cannot be entered into `path`, in German; "" when they can. Only a file of its
// own takes codes: a new one or an existing regular file, never a folder, a device or a
// pipe, nor the file that standard input reads, which would read its own codes back.
std::string EntryFileProblem(const std::string& path);

// What a path or an open file is, as far as entry cares.
enum class EntryTarget { kMissing, kRegular, kStandardInput, kFolder, kDevice, kPipe, kOther };

// Why codes cannot go into such a target, in German; "" for kMissing and kRegular.
std::string EntryTargetProblem(EntryTarget target);

// Appends to a file, creating it when missing; every Append is written whole and synced
// to the disk (fsync, FlushFileBuffers) before it returns, so that nothing confirmed is
// lost when the process is killed or the window closed. A line not written whole is cut
// off again, so that the file never ends in part of a code.
class AppendFile : public CodeStore {
 public:
  AppendFile() = default;
  ~AppendFile() override;
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Opens `path` for appending, creating it when missing, and sets `opened` to what it
  // found there, which is kept only when it is a file for codes (kRegular): a name that
  // passed EntryFileProblem may have been given to a folder or a FIFO since. 0, or the
  // errno value of the failure.
  int Open(const std::string& path, EntryTarget& opened);
  Appended Append(std::string_view bytes) override;

 private:
  FileHandle handle_ = kNoFile;
};

// The line end of a new code file on this platform: CR LF on Windows, where older editors
// show nothing else as a line break.
const char* NewFileLineEnd();

// From now on Ctrl+C ends the input being read, so that the entry ends as at an empty line.
void EndInputOnInterrupt();
// Whether standard input's read failed because Ctrl+C ended it (POSIX closes it then),
// which is the operator's end rather than a read error.
bool InputEndedByInterrupt();

// Why the dialogue cannot be held on standard input and output, in German, after the
// stream's name ("Standardeingabe: Lesefehler (ist ein Ordner)"); "" when nothing is known
// against it before the first read or write.
std::string DialogueStreamsProblem();

#endif  // UMFRAGE_EVALUATION_ENTRY_CODE_FILE_H_
