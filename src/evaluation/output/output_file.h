// An output written to a file by name, whole or not at all: it goes into a new file beside
// the name, which takes the name only once everything is written, so that a failed run
// leaves an earlier file of that name as it was, and a signal that ends the run removes the
// new file first (POSIX). A device or a pipe is written directly.
#ifndef UMFRAGE_EVALUATION_OUTPUT_OUTPUT_FILE_H_
#define UMFRAGE_EVALUATION_OUTPUT_OUTPUT_FILE_H_

#include <fstream>
#include <ostream>
#include <string>

class OutputFile {
 public:
  OutputFile() = default;
  // Removes the file written, unless it was committed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Starts the file to become `name`; `text` ends its lines as the platform's text files
  // do (CR LF on Windows). False, with the reason in German, when it cannot be written.
  bool Open(const std::string& name, bool text, std::string& error);
  std::ostream& stream() { return stream_; }
  // Writes out what is buffered, puts it on the disk and gives it the name. False, with the
  // reason, when any of that fails; the file is then removed.
  bool Commit(std::string& error);

 private:
  // A file buffer that keeps the errno value of its first failed write, which the stream
  // itself forgets.
  class Buffer : public std::filebuf {
   public:
    int first_error() const { return first_error_; }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

   private:
    void Failed();
    int first_error_ = 0;
  };

  // Removes the file written, and lets the ending signals act as usual again.
  void Discard();

  std::string name_;       // of the file replaced, a link's target for a link
  std::string temporary_;  // "" when written in place, once committed or removed
  Buffer buffer_;
  std::ostream stream_{&buffer_};
};

// Why an operation on a file failed, from its errno value, in German: "keine Berechtigung".
std::string FileErrorText(int error_number);

// The platform's part. Each returns 0 or the errno value of the failure (Windows' errors
// mapped to the nearest one).
namespace output_file_platform {
// Creates an empty file at `path`, where nothing may stand yet (EEXIST then).
int CreateNew(const std::string& path);
// Puts what was written to the file at `path` on the disk.
int SyncToDisk(const std::string& path);
// Gives the file `from` the name `to`, in one step, replacing a file there.
int ReplaceWith(const std::string& from, const std::string& to);
// This process's number, which keeps the names of concurrent runs' files apart.
unsigned long ProcessNumber();
}  // namespace output_file_platform

#endif  // UMFRAGE_EVALUATION_OUTPUT_OUTPUT_FILE_H_
