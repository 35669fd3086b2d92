#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdint>

#include "core/standard_descriptors.h"

namespace {

constexpr DWORD kStandardHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
// What the C runtime holds for a descriptor that has no handle behind it.
constexpr std::intptr_t kNoConsoleHandle = -2;

}  // namespace

void OpenClosedStandardDescriptors() {
  for (int fd = 0; fd < 3; ++fd) {
    const std::intptr_t held = _get_osfhandle(fd);
    if (held != -1 && held != kNoConsoleHandle && held != 0) continue;
    // Opened the other way round (input for writing, outputs for reading), so that what
    // the program reads or writes there still fails as it did on the closed descriptor.
    const int null_device = _open("NUL", (fd == 0 ? _O_WRONLY : _O_RDONLY) | _O_BINARY);
    if (null_device < 0) continue;
    if (null_device != fd) {
      _dup2(null_device, fd);
      _close(null_device);
    }
    SetStdHandle(kStandardHandles[fd], reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
  }
}
