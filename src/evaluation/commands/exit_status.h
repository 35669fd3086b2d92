// What umfrage-auswertung's exit status says. The three values are those every run has
// had; each meaning has its own name, so that a return says why it ends so.
#ifndef UMFRAGE_EVALUATION_COMMANDS_EXIT_STATUS_H_
#define UMFRAGE_EVALUATION_COMMANDS_EXIT_STATUS_H_

enum ExitStatus {
  // 0: the run did what it was asked.
  kAllCodes = 0,      // an evaluation written whole, every line a code (or a subgroup left empty)
  kTypingsAgree = 0,  // the two typings compared are the same
  kDone = 0,          // codes entered, the help or the version shown, the desktop menu ended
  // 1: the output is whole, but says something is amiss.
  kSomeLinesRejected = 1,  // lines that are no codes
  kNoCodes = 1,            // an input without a single participant code
  kTypingsDiffer = 1,      // the two typings compared differ
  // 2: the run failed; what it wrote is not to be relied on, or nothing was written.
  kUsageError = 2,  // a wrong call
  kUnfitFile = 2,   // a file refused for what it is: a folder, a report, an input as output
  kReadError = 2,   // an input that could not be read to its end
  kWriteError = 2,  // an output that could not be written, synced or stored
  kNoMemory = 2,    // too little memory
};

// Whether a run ended in failure, whatever its cause.
inline bool Failed(int status) { return status >= kUsageError; }

#endif  // UMFRAGE_EVALUATION_COMMANDS_EXIT_STATUS_H_
