// An output written to a file by name, whole or not at all: it goes into a new file beside
// the name, which takes the name only once everything is written, so that a failed run
// leaves an earlier file of that name as it was, and a signal that ends the run removes the
// new file first (POSIX). A device, a pipe, or the file standard output already writes is
// written directly.
#ifndef UMFRAGE_EVALUATION_OUTPUT_OUTPUT_FILE_H_
#define UMFRAGE_EVALUATION_OUTPUT_OUTPUT_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "core/file_io.h"

// The platform's part. Each returns 0 or the errno value of the failure (Windows' errors
// mapped to the nearest one). A file is written only through the handle it was opened
// with: a name is looked up once, so that a link swapped in later is never written through.
namespace output_file_platform {

// Creates a new file at `path` for writing, where nothing may stand yet (EEXIST then), not
// even a link.
int CreateNew(const std::string& path, FileHandle& handle);
// Whether what stands at `path` (its `status`) is a device or a pipe, to be written as it
// is: a rename would put a file in its place, and it takes no sync.
bool IsStream(const std::string& path, const std::filesystem::file_status& status);
// Opens what stands at `path`, a device or a pipe, for writing as it is.
int OpenInPlace(const std::string& path, FileHandle& handle);
// Whether `path` names a stream this process already has open: standard output's own file
// (appended to where it appends), or a descriptor's name such as /dev/stdout.
bool NamesOpenStream(const std::string& path);
// For such a name, a handle of its own onto that stream, or kNoFile with `error` set;
// false for any other name.
bool OpenAlreadyOpen(const std::string& path, FileHandle& handle, int& error);
// The permissions of an earlier file (its st_mode bits), for the new one that replaces it.
void CopyPermissions(FileHandle handle, unsigned permissions);
// Puts what was written through `handle` on the disk.
int SyncToDisk(FileHandle handle);
int Close(FileHandle handle);
// Gives the file `from` the name `to`, in one step, replacing a file there.
int ReplaceWith(const std::string& from, const std::string& to);
// Whether the platform's text files end their lines in CR LF.
bool TextLinesEndInCrLf();
// This process's number, which keeps the names of concurrent runs' files apart.
unsigned long ProcessNumber();
// This computer's name, letters, digits and '-' only, which keeps apart the runs of
// several computers writing into one shared folder; "" when it has none.
std::string HostName();
// Whether a process of this number runs on this computer (also one of another account).
bool ProcessRuns(unsigned long number);
// Removes a run's left-over file at `path`, only if it is a regular file of this account.
void RemoveLeftover(const std::string& path);
// Puts the folder holding `file` on the disk, with the name given to it by a rename; 0
// where the file system keeps no such thing apart from its files.
int SyncFolder(const std::string& file);
}  // namespace output_file_platform

class OutputFile {
 public:
  OutputFile() = default;
  // Removes the file written, unless it was committed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Starts the file to become `name`; `text` ends its lines as the platform's text files
  // do (CR LF on Windows). 0, or the errno value of why it cannot be written.
  int Open(const std::string& name, bool text);
  std::ostream& stream() { return stream_; }
  // Writes out what is buffered, puts it on the disk and gives it the name. 0, or the
  // errno value of the step that failed; the file is then removed, unless named().
  int Commit();
  // Removes the file written instead of giving it the name: the run failed.
  void Abandon();
  // The new file's name where its removal failed, for the caller to say; "" otherwise.
  const std::string& left_behind() const { return left_behind_; }
  // The errno value of why it could not be removed.
  int left_behind_error() const { return left_behind_error_; }
  // Whether the file took its name: a Commit that failed after that failed to sync the
  // folder, and the output stands in the file, though not safely on the disk.
  bool named() const { return named_; }

 private:
  // Buffers the stream's bytes and writes them through one handle, keeping the errno value
  // of the first failed write, which a stream itself forgets; after it, nothing more is
  // written.
  class Buffer : public std::streambuf {
   public:
    Buffer();
    void Start(FileHandle handle, bool crlf);
    // Writes out what is buffered; the first failure's errno value, or 0.
    int Drain();
    int first_error() const { return first_error_; }

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    static constexpr std::size_t kSize = std::size_t{64} << 10;
    void WriteOut(const char* data, std::size_t size);
    FileHandle handle_ = kNoFile;
    bool crlf_ = false;
    int first_error_ = 0;
    std::array<char, kSize> space_{};
  };

  // Takes a new file beside `name_`, armed for removal by the ending signals; 0, or the
  // errno value of the failure (EEXIST when no free name was found).
  int CreateBeside();
  // Closes the handle; its errno value on failure, or 0.
  int CloseHandle();
  // Removes the file written, and lets the ending signals act as usual again.
  void Discard();

  std::string name_;       // of the file replaced, a link's target for a link
  std::string temporary_;  // "" when written in place, once committed or removed
  std::string left_behind_;
  int left_behind_error_ = 0;
  bool named_ = false;
  FileHandle handle_ = kNoFile;
  Buffer buffer_;
  std::ostream stream_{&buffer_};
};

// The longest name a file system takes for one file, in bytes.
inline constexpr std::size_t kLongestFileName = 255;

// The name of the new file written for `name` (a path), at the given attempt of this
// process: the name's own last part, cut short where it must be so that the whole fits in
// kLongestFileName, then ".~umfrage.HOST.PID[-ATTEMPT].tmp", in `name`'s folder.
std::string NameBeside(const std::string& name, int attempt);
// The process number in a file name of that kind made on this computer, or 0 for a name
// of any other kind.
unsigned long ProcessOfNameBeside(std::string_view file_name);

// What `name` stands for after following its links, as a redirection follows them: the
// name itself when it is no link, a missing file where a link dangles. 0, or ELOOP for a
// chain of links too long to be no loop, or the errno value of a link that cannot be read.
int FollowLinks(const std::string& name, std::string& target);

// The bytes with a CR put before each LF, as Windows' text files end their lines.
std::string WithCrLf(std::string_view data);

#endif  // UMFRAGE_EVALUATION_OUTPUT_OUTPUT_FILE_H_
