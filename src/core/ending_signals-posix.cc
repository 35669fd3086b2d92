#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "core/ending_signals.h"

namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGPIPE};

// What the handler removes: the path of a file that exists, or nothing. Static storage,
// as a handler can reach nothing else.
char armed_path[kLongestArmedPath + 1];
volatile sig_atomic_t armed = 0;

static_assert(sizeof(sigset_t) <= 256, "EndingSignalsHeld keeps a sigset_t");

// Async-signal-safe throughout: unlink, sigaction and raise. The signal then takes its
// usual effect once the handler returns.
extern "C" void RemoveThenEnd(int signal_number) {
  if (armed != 0) unlink(armed_path);
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  sigaction(signal_number, &usual, nullptr);
  raise(signal_number);
}

}  // namespace

void HandleEndingSignals() {
  for (int signal_number : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction removing {};
    removing.sa_handler = RemoveThenEnd;
    sigemptyset(&removing.sa_mask);
    sigaction(signal_number, &removing, nullptr);
  }
}

void RestoreEndingSignals() {
  for (int signal_number : kEndingSignals) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != RemoveThenEnd)
      continue;
    struct sigaction usual {};
    usual.sa_handler = SIG_DFL;
    sigemptyset(&usual.sa_mask);
    sigaction(signal_number, &usual, nullptr);
  }
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending;
  sigemptyset(&ending);
  for (int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
  sigprocmask(SIG_BLOCK, &ending, reinterpret_cast<sigset_t*>(previous_));
}

EndingSignalsHeld::~EndingSignalsHeld() {
  sigprocmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(previous_), nullptr);
}

bool ArmRemoval(const std::string& path) {
  if (path.size() > kLongestArmedPath) return false;
  std::memcpy(armed_path, path.c_str(), path.size() + 1);
  armed = 1;
  return true;
}

void DisarmRemoval() { armed = 0; }
