#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "core/ending_signals.h"
#include "core/wide_text.h"

namespace {

// What the console handler empties and removes; it runs on a thread of its own and takes
// the lock that EndingSignalsHeld holds, so it sees each slot whole.
struct Slot {
  char path[kLongestArmedPath + 1];
  // The same name as the file functions take it, made when it is armed: UTF-16 has no more
  // units than UTF-8 has bytes.
  wchar_t wide[kLongestArmedPath + 1];
  HANDLE held;
  bool armed;
};
Slot slots[kArmedFileSlots];
SRWLOCK lock = SRWLOCK_INIT;
UINT code_page_to_restore = 0;
volatile LONG interrupt_ends_input = 0;
volatile LONG handler_installed = 0;

bool Identify(HANDLE file, BY_HANDLE_FILE_INFORMATION& info) {
  return GetFileInformationByHandle(file, &info) != 0;
}

bool SameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// Whether the name itself (a link is not followed) is the file described. Opened without
// access to its data, which no sharing mode refuses.
bool NamesFile(const wchar_t* path, const BY_HANDLE_FILE_INFORMATION& file) {
  const HANDLE named = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info;
  const bool same = Identify(named, info) && SameFile(info, file);
  CloseHandle(named);
  return same;
}

// Handle values are multiples of four from four upwards; a process of ours holds a few.
constexpr std::uintptr_t kHandleStep = 4;
constexpr std::uintptr_t kHandlesLookedAt = 4096;

// A file that this process holds open without sharing its deletion, as the C runtime opens
// the output file, can only go once those handles are closed: the process is ending, and
// nothing it writes may outlast it.
void CloseHandlesOn(const wchar_t* path) {
  const HANDLE named = CreateFileW(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (named == INVALID_HANDLE_VALUE) return;
  BY_HANDLE_FILE_INFORMATION file;
  const bool known = Identify(named, file);
  CloseHandle(named);
  if (!known) return;
  for (std::uintptr_t value = kHandleStep; value <= kHandlesLookedAt * kHandleStep;
       value += kHandleStep) {
    const HANDLE handle = reinterpret_cast<HANDLE>(value);
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(handle) == FILE_TYPE_DISK && Identify(handle, info) && SameFile(info, file)) {
      CloseHandle(handle);
    }
  }
}

void EmptyAndRemove(Slot& slot) {
  if (slot.held == INVALID_HANDLE_VALUE) {
    if (!DeleteFileW(slot.wide) && GetLastError() == ERROR_SHARING_VIOLATION) {
      CloseHandlesOn(slot.wide);
      DeleteFileW(slot.wide);
    }
    return;
  }
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = Identify(slot.held, info);
  LARGE_INTEGER start{};
  if (SetFilePointerEx(slot.held, start, nullptr, FILE_BEGIN)) SetEndOfFile(slot.held);
  // Gone when the handle closes, whatever its name by then, where it was opened for that.
  FILE_DISPOSITION_INFO dispose{TRUE};
  SetFileInformationByHandle(slot.held, FileDispositionInfo, &dispose, sizeof dispose);
  CloseHandle(slot.held);
  slot.held = INVALID_HANDLE_VALUE;
  if (known && NamesFile(slot.wide, info)) DeleteFileW(slot.wide);
}

// Every event ends the process by the default handling once this returns FALSE, except an
// interrupt that is to end the input only.
BOOL WINAPI EndRun(DWORD event) {
  if (event == CTRL_C_EVENT && InterlockedCompareExchange(&interrupt_ends_input, 0, 0) != 0) {
    return TRUE;
  }
  // Not released: the process ends, and the run's own removal must not meet this one.
  AcquireSRWLockExclusive(&lock);
  for (Slot& slot : slots) {
    if (slot.armed) EmptyAndRemove(slot);
  }
  if (code_page_to_restore != 0) SetConsoleOutputCP(code_page_to_restore);
  return FALSE;
}

bool AnyArmed() {
  for (const Slot& slot : slots) {
    if (slot.armed) return true;
  }
  return false;
}

}  // namespace

bool HandleEndingSignals() {
  if (InterlockedExchange(&handler_installed, 1) != 0) return true;
  if (SetConsoleCtrlHandler(EndRun, TRUE)) return true;
  InterlockedExchange(&handler_installed, 0);
  return false;
}

void RestoreEndingSignals() {
  // Read without the lock, which its callers may hold; only they change these.
  const bool needed = AnyArmed() || code_page_to_restore != 0 ||
                      InterlockedCompareExchange(&interrupt_ends_input, 0, 0) != 0;
  if (!needed && InterlockedExchange(&handler_installed, 0) != 0) {
    SetConsoleCtrlHandler(EndRun, FALSE);
  }
}

EndingSignalsHeld::EndingSignalsHeld() : previous_{} { AcquireSRWLockExclusive(&lock); }
EndingSignalsHeld::~EndingSignalsHeld() { ReleaseSRWLockExclusive(&lock); }

bool ArmRemoval(const std::string& path, FileHandle held) {
  std::u16string wide;
  if (path.size() > kLongestArmedPath || !Utf16OfUtf8(path, wide)) return false;
  for (Slot& slot : slots) {
    if (slot.armed) continue;
    // Without the handler, a closed window would leave the file: it is not armed.
    if (!HandleEndingSignals()) return false;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    std::memcpy(slot.wide, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    slot.held = reinterpret_cast<HANDLE>(held);
    slot.armed = true;
    return true;
  }
  return false;
}

void DisarmRemoval(const std::string& path) {
  for (Slot& slot : slots) {
    if (slot.armed && path == slot.path) slot.armed = false;
  }
}

void RemoveArmed(const std::string& path) {
  for (Slot& slot : slots) {
    if (!slot.armed || path != slot.path) continue;
    EmptyAndRemove(slot);
    slot.armed = false;
  }
}

void RestoreCodePageOnEnd(unsigned code_page) {
  {
    const EndingSignalsHeld held;
    code_page_to_restore = code_page;
  }
  if (code_page != 0) HandleEndingSignals();
}

void InterruptEndsInput() {
  InterlockedExchange(&interrupt_ends_input, 1);
  HandleEndingSignals();
}

FileSizeLimitFailsWrites::FileSizeLimitFailsWrites() : previous_{} {}
FileSizeLimitFailsWrites::~FileSizeLimitFailsWrites() = default;

// WerAddExcludedApplication would need wer.dll; kernel32 offers only the dialog's end, and
// a dump is written only where an administrator set up WER's LocalDumps.
void ForbidCoreDumps() { SetErrorMode(GetErrorMode() | SEM_NOGPFAULTERRORBOX); }
