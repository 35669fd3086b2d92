#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <cstring>
#include <ctime>
#include <new>

#include "core/ending_signals.h"

namespace {

// The signal mask as the kernel keeps it. On Linux it is changed by the raw system call:
// the C library's calls leave out the real-time signals it keeps for itself (32 and 33 with
// glibc, 32 to 34 with musl), and its SIG_SETMASK unblocks them, while those signals end
// the process like any other real-time signal when they come from outside.
#ifdef __linux__
// The kernel's first real-time signal; the C library's SIGRTMIN lies above those it keeps.
constexpr int kFirstKernelRealTimeSignal = 32;
constexpr std::size_t kMaskWordBits = 8 * sizeof(unsigned long);
struct Mask {
  unsigned long words[(NSIG - 1 + kMaskWordBits - 1) / kMaskWordBits];
};
void AddTo(Mask& mask, int number) {
  const auto bit = static_cast<std::size_t>(number - 1);
  mask.words[bit / kMaskWordBits] |= 1UL << (bit % kMaskWordBits);
}
void RemoveFrom(Mask& mask, int number) {
  const auto bit = static_cast<std::size_t>(number - 1);
  mask.words[bit / kMaskWordBits] &= ~(1UL << (bit % kMaskWordBits));
}
bool IsIn(const Mask& mask, int number) {
  const auto bit = static_cast<std::size_t>(number - 1);
  return (mask.words[bit / kMaskWordBits] >> (bit % kMaskWordBits) & 1UL) != 0;
}
bool ChangeMask(int how, const Mask* mask, Mask* previous) {
  return syscall(SYS_rt_sigprocmask, how, mask, previous, sizeof(Mask)) == 0;
}
// The signals the C library keeps for itself; single-threaded, the program never needs them.
template <typename Each>
void ForEachReservedSignal(Each each) {
  for (int number = kFirstKernelRealTimeSignal; number < SIGRTMIN; ++number) each(number);
}
// Also keeps a debugger of the same account from reading the process's memory.
// Where it fails, the core-size limit alone keeps the core away.
void MakeNotDumpable() { [[maybe_unused]] const int made = prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }
#else
struct Mask {
  sigset_t set;
};
void AddTo(Mask& mask, int number) { sigaddset(&mask.set, number); }
void RemoveFrom(Mask& mask, int number) { sigdelset(&mask.set, number); }
bool IsIn(const Mask& mask, int number) { return sigismember(&mask.set, number) == 1; }
bool ChangeMask(int how, const Mask* mask, Mask* previous) {
  return sigprocmask(how, mask == nullptr ? nullptr : &mask->set,
                     previous == nullptr ? nullptr : &previous->set) == 0;
}
template <typename Each>
void ForEachReservedSignal(Each) {}
void MakeNotDumpable() {}
#endif

Mask EmptyMask() {
  Mask mask;
  std::memset(&mask, 0, sizeof mask);
#ifndef __linux__
  sigemptyset(&mask.set);
#endif
  return mask;
}

// What the shell reports for a process ended by a signal: the fallback where the signal's
// default action cannot be put back.
constexpr int kStatusOfSignal = 128;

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

// The ending signals as the handlers' own mask: built once, outside any handler.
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

// What EndingSignalsHeld blocks: the ending signals and those the C library keeps.
const Mask& Held() {
  static const Mask held = [] {
    Mask built = EmptyMask();
    ForEachEndingSignal([&built](int number) { AddTo(built, number); });
    ForEachReservedSignal([&built](int number) { AddTo(built, number); });
    return built;
  }();
  return held;
}

// The reserved signals no handler can take: blocked by this program while a file is armed,
// and only those that were not blocked before.
Mask reserved_held_for_files = EmptyMask();

static_assert(sizeof(Mask) <= 256, "EndingSignalsHeld keeps a Mask");
static_assert(sizeof(Mask) + sizeof(bool) <= 256, "FileSizeLimitFailsWrites keeps a Mask");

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

bool SetAction(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  // No other ending signal interrupts the removal.
  action.sa_mask = Ending();
  return sigaction(signal_number, &action, nullptr) == 0;
}

bool AnyArmed() {
  for (const Slot& slot : slots) {
    if (slot.armed != 0) return true;
  }
  return false;
}

// Async-signal-safe throughout: close, the removal, sigaction, raise and _exit.
extern "C" void EndRun(int signal_number) {
  if (signal_number == SIGINT && interrupt_ends_input != 0) {
    // The interrupted code may be about to read errno; close must not change it.
    const int saved_errno = errno;
    // The stream library retries a read after EINTR; on a closed descriptor it fails.
    close(STDIN_FILENO);
    errno = saved_errno;
    return;
  }
  for (const Slot& slot : slots) {
    if (slot.armed != 0) EmptyAndRemove(slot);
  }
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  // Raised again into this handler, the signal would never end the process.
  if (sigaction(signal_number, &usual, nullptr) != 0) _exit(kStatusOfSignal + signal_number);
  // Pending while the handler runs; its return puts the mask back, and the signal takes
  // its usual effect then.
  raise(signal_number);
}

// Installs the handler for a signal whose action is the default one; false when the
// action could not be read or set.
bool Handle(int signal_number) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0) return false;
  if (current.sa_handler != SIG_DFL || (current.sa_flags & SA_SIGINFO) != 0) {
    return true;  // ignored, handled by someone else, or ours already
  }
  return SetAction(signal_number, EndRun);
}

// A failure leaves the handler, which without an armed file only ends the process as the
// default action would.
void Restore(int signal_number) {
  struct sigaction current {};
  if (sigaction(signal_number, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
      current.sa_handler != EndRun) {
    return;
  }
  [[maybe_unused]] const bool restored = SetAction(signal_number, SIG_DFL);
}

}  // namespace

// Whether HandleEndingSignals has installed the handler since it was last restored: the
// arming of a file then costs no system call.
namespace {
volatile sig_atomic_t installed = 0;
}  // namespace

bool HandleEndingSignals() {
  if (installed != 0) return true;
  bool all = true;
  ForEachEndingSignal([&all](int number) { all = Handle(number) && all; });
  if (all) installed = 1;
  return all;
}

void RestoreEndingSignals() {
  if (AnyArmed()) return;
  installed = 0;
  ForEachEndingSignal([](int number) {
    if (number != SIGINT || interrupt_ends_input == 0) Restore(number);
  });
}

EndingSignalsHeld::EndingSignalsHeld() {
  Mask* const previous = new (previous_) Mask(EmptyMask());
  ChangeMask(SIG_BLOCK, &Held(), previous);
}

// The reserved signals stay blocked while a file is armed, as no handler of theirs can
// remove it; once none is, those blocked for the files are let through, and one that came
// meanwhile takes its usual effect now, with the files gone.
EndingSignalsHeld::~EndingSignalsHeld() {
  Mask mask = *reinterpret_cast<const Mask*>(previous_);
  const bool armed = AnyArmed();
  ForEachReservedSignal([&mask, armed](int number) {
    if (armed && !IsIn(mask, number)) {
      AddTo(mask, number);
      AddTo(reserved_held_for_files, number);
    } else if (!armed && IsIn(reserved_held_for_files, number)) {
      RemoveFrom(mask, number);
      RemoveFrom(reserved_held_for_files, number);
    }
  });
  ChangeMask(SIG_SETMASK, &mask, nullptr);
}

bool ArmRemoval(const std::string& path, FileHandle held) {
  if (path.size() > kLongestArmedPath) return false;
  for (Slot& slot : slots) {
    if (slot.armed != 0) continue;
    // Without the handlers, an ending signal would leave the file: it is not armed.
    if (!HandleEndingSignals()) return false;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.held = static_cast<int>(held);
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

namespace {

// What FileSizeLimitFailsWrites keeps.
struct SizeGuard {
  bool blocked;  // SIGXFSZ was blocked here, not before
};

// The limit's signal is sent by the kernel on behalf of the writing process itself.
bool SentForTheLimit(const siginfo_t& info) {
  return info.si_code == SI_USER && info.si_pid == getpid();
}

}  // namespace

// Blocked, not ignored, so that a SIGXFSZ another process sends meanwhile is kept.
FileSizeLimitFailsWrites::FileSizeLimitFailsWrites() {
  auto* const guard = new (previous_) SizeGuard{false};
  Mask size_signal = EmptyMask();
  AddTo(size_signal, SIGXFSZ);
  Mask before = EmptyMask();
  guard->blocked = ChangeMask(SIG_BLOCK, &size_signal, &before) && !IsIn(before, SIGXFSZ);
}

// The signal a failed write raised is taken away; one sent from outside is put back and
// takes its usual effect as the mask lets it through (with an armed file, emptying and
// removing it first).
FileSizeLimitFailsWrites::~FileSizeLimitFailsWrites() {
  const auto* const guard = reinterpret_cast<const SizeGuard*>(previous_);
  if (!guard->blocked) return;
  const int saved_errno = errno;
  sigset_t size_set;
  sigemptyset(&size_set);
  sigaddset(&size_set, SIGXFSZ);
  const struct timespec no_wait {};
  siginfo_t info{};
  int taken = -1;
  do {
    taken = sigtimedwait(&size_set, &info, &no_wait);
  } while (taken < 0 && errno == EINTR);
  if (taken == SIGXFSZ && !SentForTheLimit(info)) raise(SIGXFSZ);
  Mask size_signal = EmptyMask();
  AddTo(size_signal, SIGXFSZ);
  ChangeMask(SIG_UNBLOCK, &size_signal, nullptr);
  errno = saved_errno;
}

void ForbidCoreDumps() {
  // A limit of one byte: smaller than any core file, and at exactly 1 the kernel hands no
  // core to a program named by core_pattern either.
  struct rlimit limit {};
  if (getrlimit(RLIMIT_CORE, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max == 0 ? 0 : 1;
    [[maybe_unused]] const int limited = setrlimit(RLIMIT_CORE, &limit);
  }
  MakeNotDumpable();
}
