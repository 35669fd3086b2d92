// How a run ended from outside leaves nothing behind: the one place that knows which files
// must not outlast the process and which console state to put back.
//
// POSIX: every signal whose default action ends the process (SIGHUP, SIGINT, SIGQUIT,
// SIGTERM, SIGPIPE, SIGUSR1, SIGALRM, SIGXFSZ, SIGABRT, SIGSEGV, the real-time signals and
// the rest) empties each armed file through the descriptor held on it, removes its name,
// and then ends the process as it would have without the handler. The real-time signals
// the C library keeps for itself (Linux: 32 and 33 with glibc), which no handler can take,
// are blocked while a file is armed and take their usual effect once none is.
// Windows: the console's control events (Ctrl+C, Ctrl+Break, a closed window, logoff,
// shutdown) do the same and put the console's output code page back before the default
// handling ends the process. A signal ignored when the run began stays ignored.
#ifndef UMFRAGE_CORE_ENDING_SIGNALS_H_
#define UMFRAGE_CORE_ENDING_SIGNALS_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/file_io.h"

// The longest path that can be armed.
inline constexpr std::size_t kLongestArmedPath = 4095;
// How many files can be armed at once.
inline constexpr int kArmedFileSlots = 4;

// Installs the ending handler for each ending signal whose action is the default one;
// false when an action could not be read or set. Arming a file does this too.
bool HandleEndingSignals();
// Puts the default action back where the ending handler is installed, unless a file is
// armed, a code page is to be restored or the interrupt ends the input.
void RestoreEndingSignals();

// Blocks the ending signals (Windows: keeps the console handler waiting) for its lifetime,
// so that a file and the handler's record of it change together. On Linux through the
// system call itself, as the C library's call leaves its own signals out.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  alignas(std::max_align_t) unsigned char previous_[256];  // the signal mask before
};

// A file the ending handler empties and removes; armed and disarmed while the signals are
// held. With `held`, the file is emptied through that descriptor first, so that a name it
// was renamed or linked to holds nothing, and the path is removed only while it still
// names that file; without, the path is removed. False when the path is longer than
// kLongestArmedPath (or on Windows no UTF-8), every slot is taken or the handlers cannot be
// installed.
bool ArmRemoval(const std::string& path, FileHandle held = kNoFile);
// Forgets the file armed at `path`.
void DisarmRemoval(const std::string& path);
// Empties and removes the file armed at `path` now, as the handler would, closes the
// descriptor held on it and disarms it; to be called while the signals are held.
void RemoveArmed(const std::string& path);

// Windows: the console output code page to put back when the run is ended from outside,
// 0 for none. POSIX consoles keep no such state.
void RestoreCodePageOnEnd(unsigned code_page);

// From now on an interrupt (SIGINT, Ctrl+C) closes standard input, so that a blocked read
// sees the end of its input, instead of ending the run. An interrupt ignored when the run
// began stays ignored.
void InterruptEndsInput();

// For its lifetime a write beyond the file-size limit fails with EFBIG instead of ending
// the process by SIGXFSZ: the signal is blocked, the one the limit raised is dropped at the
// end, and one another process sent takes its usual effect then. Windows has no such limit.
class FileSizeLimitFailsWrites {
 public:
  FileSizeLimitFailsWrites();
  ~FileSizeLimitFailsWrites();
  FileSizeLimitFailsWrites(const FileSizeLimitFailsWrites&) = delete;
  FileSizeLimitFailsWrites& operator=(const FileSizeLimitFailsWrites&) = delete;

 private:
  alignas(std::max_align_t) unsigned char previous_[256];  // the action before
};

// Keeps the process from leaving a core dump of its memory, whatever the core-size limit it
// was started with: POSIX lowers that limit to 1 byte (smaller than any core, and at 1 the
// kernel gives none to a core_pattern program either) and on Linux makes the process not
// dumpable, which also keeps a debugger of the same account out of its memory. Windows
// writes no dump of a process unless an administrator asked for one (WER LocalDumps); the
// run turns off the error-reporting dialog. To be called first thing in main.
void ForbidCoreDumps();

#endif  // UMFRAGE_CORE_ENDING_SIGNALS_H_
