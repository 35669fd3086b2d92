#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "core/ending_signals.h"

namespace {

// The signals whose default action ends the process (with a core dump or without); those
// a system lacks are left out. SIGKILL and SIGSTOP cannot be caught.
constexpr int kNamedEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// Calls `each` with every ending signal; a system that names one signal twice has it
// handled twice, which leaves it as once.
template <typename Each>
void ForEachEndingSignal(Each each) {
  for (int number : kNamedEndingSignals) each(number);
#ifdef SIGRTMIN
  // The real-time signals are known only at run time.
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) each(number);
#endif
}

// Built once, outside any handler.
const sigset_t& Ending() {
  static const sigset_t ending = [] {
    sigset_t built;
    sigemptyset(&built);
    ForEachEndingSignal([&built](int number) { sigaddset(&built, number); });
    return built;
  }();
  return ending;
}

// What the handler empties and removes. Static storage, as a handler can reach nothing
// else; a slot's path and descriptor are set before it is marked armed.
struct Slot {
  char path[kLongestArmedPath + 1];
  int held;
  volatile sig_atomic_t armed;
};
Slot slots[kArmedFileSlots];
volatile sig_atomic_t interrupt_ends_input = 0;

static_assert(sizeof(sigset_t) <= 256, "EndingSignalsHeld keeps a sigset_t");
static_assert(sizeof(struct sigaction) <= 256, "FileSizeLimitFailsWrites keeps a sigaction");

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Async-signal-safe throughout: fstat, ftruncate, lstat and unlink.
void EmptyAndRemove(const Slot& slot) {
  if (slot.held < 0) {
    unlink(slot.path);
    return;
  }
  struct stat held {};
  const bool known = fstat(slot.held, &held) == 0;
  // Where it is not writable through this descriptor, its name goes all the same.
  [[maybe_unused]] const int truncation = ftruncate(slot.held, 0);
  struct stat named {};
  if (known && lstat(slot.path, &named) == 0 && SameFile(held, named)) unlink(slot.path);
}

void SetAction(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // No other ending signal interrupts the removal.
  action.sa_mask = Ending();
  sigaction(signal_number, &action, nullptr);
}

bool AnyArmed() {
  for (const Slot& slot : slots) {
    if (slot.armed != 0) return true;
  }
  return false;
}

// Async-signal-safe throughout: close, the removal, sigaction and raise.
extern "C" void EndRun(int signal_number) {
  if (signal_number == SIGINT && interrupt_ends_input != 0) {
    // The stream library retries a read after EINTR; on a closed descriptor it fails.
    close(STDIN_FILENO);
    return;
  }
  for (const Slot& slot : slots) {
    if (slot.armed != 0) EmptyAndRemove(slot);
  }
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigaction(signal_number, &usual, nullptr);
  // Pending while the handler runs; its return puts the mask back, and the signal takes
  // its usual effect then.
  raise(signal_number);
}

// Installs the handler for a signal whose action is the default one.
void Handle(int signal_number) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
      (current.sa_flags & SA_SIGINFO) != 0) {
    return;  // ignored, handled by someone else, or ours already
  }
  SetAction(signal_number, EndRun);
}

void Restore(int signal_number) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
      current.sa_handler != EndRun) {
    return;
  }
  SetAction(signal_number, SIG_DFL);
}

}  // namespace

// Whether HandleEndingSignals has installed the handler since it was last restored: the
// arming of a file then costs no system call.
namespace {
volatile sig_atomic_t installed = 0;
}  // namespace

void HandleEndingSignals() {
  if (installed != 0) return;
  ForEachEndingSignal(Handle);
  installed = 1;
}

void RestoreEndingSignals() {
  if (AnyArmed()) return;
  installed = 0;
  ForEachEndingSignal([](int number) {
    if (number != SIGINT || interrupt_ends_input == 0) Restore(number);
  });
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigprocmask(SIG_BLOCK, &Ending(), reinterpret_cast<sigset_t*>(previous_));
}

EndingSignalsHeld::~EndingSignalsHeld() {
  sigprocmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(previous_), nullptr);
}

bool ArmRemoval(const std::string& path, HeldFile held) {
  if (path.size() > kLongestArmedPath) return false;
  for (Slot& slot : slots) {
    if (slot.armed != 0) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.held = static_cast<int>(held);
    HandleEndingSignals();
    slot.armed = 1;
    return true;
  }
  return false;
}

void DisarmRemoval(const std::string& path) {
  for (Slot& slot : slots) {
    if (slot.armed != 0 && path == slot.path) slot.armed = 0;
  }
}

void RemoveArmed(const std::string& path) {
  for (Slot& slot : slots) {
    if (slot.armed == 0 || path != slot.path) continue;
    EmptyAndRemove(slot);
    slot.armed = 0;
    if (slot.held >= 0) close(slot.held);
  }
}

void RestoreCodePageOnEnd(unsigned /*code_page*/) {}

void InterruptEndsInput() {
  interrupt_ends_input = 1;
  Handle(SIGINT);
}

FileSizeLimitFailsWrites::FileSizeLimitFailsWrites() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, reinterpret_cast<struct sigaction*>(previous_));
}

FileSizeLimitFailsWrites::~FileSizeLimitFailsWrites() {
  sigaction(SIGXFSZ, reinterpret_cast<const struct sigaction*>(previous_), nullptr);
}
