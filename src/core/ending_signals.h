// A file that must not outlast the process: while one is armed, the signals that end a run
// (SIGHUP, SIGINT, SIGTERM, SIGPIPE) remove it first and then take their usual effect.
// POSIX only; on Windows each user handles its console events itself, and these do nothing.
#ifndef UMFRAGE_CORE_ENDING_SIGNALS_H_
#define UMFRAGE_CORE_ENDING_SIGNALS_H_

#include <cstddef>
#include <string>

// The longest path that can be armed.
inline constexpr std::size_t kLongestArmedPath = 4095;

// Installs the removing handler for each ending signal whose action is the default one; a
// signal ignored when the run began stays ignored.
void HandleEndingSignals();
// Puts the default action back where the removing handler is installed.
void RestoreEndingSignals();

// Blocks the ending signals for its lifetime, so that a file and the handler's record of
// it change together.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  alignas(std::max_align_t) unsigned char previous_[256];  // the signal mask before
};

// The file the handler removes: one at a time, to be armed and disarmed while the signals
// are held. False when the path is longer than kLongestArmedPath.
bool ArmRemoval(const std::string& path);
void DisarmRemoval();

#endif  // UMFRAGE_CORE_ENDING_SIGNALS_H_
