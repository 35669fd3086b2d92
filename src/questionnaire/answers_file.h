// The answers file at its fixed path, handled so that nothing is followed through a
// link, nothing but the run's own file is ever written, and no answers outlast the run.
#ifndef UMFRAGE_QUESTIONNAIRE_ANSWERS_FILE_H_
#define UMFRAGE_QUESTIONNAIRE_ANSWERS_FILE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "core/ending_signals.h"

// Removes what an earlier run of this account left at the path, looked at without following
// a link or opening it: a link, a FIFO or a regular file the running account owns is
// removed; a folder, a device and anything of another account are left alone. A regular
// file that cannot be removed is emptied if it is one of a single name (no hard link
// shares it), so that emptying never reaches into a file that is not at this path.
// Windows: owners are not compared.
void ClearAnswersPath(const std::string& path);

// The file one run creates, from its creation to its removal. While it exists, the
// signals and console events that end the process (core/ending_signals.h) empty it through
// the descriptor the run holds and remove it first; so does every other removal.
class AnswersFile {
 public:
  explicit AnswersFile(std::string path);
  ~AnswersFile() { Remove(); }
  AnswersFile(const AnswersFile&) = delete;
  AnswersFile& operator=(const AnswersFile&) = delete;

  // Creates the file new with these bytes, readable and writable by its owner only (on
  // Windows a protected access list for the creating user alone). False, with nothing
  // written anywhere, when anything already stands at the path (a file, a link, a FIFO), the
  // folder cannot be written or the bytes do not fit (a file-size limit, a full disk).
  bool CreateWith(std::string_view bytes);
  // Up to `at_most` bytes of the file, reopened by name; empty unless what stands at the
  // path is still the file created.
  std::string ReadBack(std::size_t at_most);
  // Removes the file created, if it still stands at the path.
  void Remove();
  // Removes the file created once more, if a folder that refused its removal left it at
  // the path; anything else that stands there by then is left alone.
  void RemoveLeftBehind();

 private:
  // After the removal, whether the file created still stands at the path: a folder that
  // refused its removal keeps it (emptied), which RemoveLeftBehind tries again at the end.
  bool StaysAfterRemoval();

  std::string path_;
  bool created_ = false;
  bool left_behind_ = false;                 // removed, but its name stayed
  unsigned long long identity_[2] = {0, 0};  // which file was created: device and inode
};

#endif  // UMFRAGE_QUESTIONNAIRE_ANSWERS_FILE_H_
