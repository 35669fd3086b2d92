#include <windows.h>
#include <fcntl.h>
#include <io.h>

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
    const int null_device = _open("NUL", _O_RDWR | _O_BINARY);
    if (null_device < 0) continue;
    if (null_device != fd) {
      _dup2(null_device, fd);
      _close(null_device);
    }
    SetStdHandle(kStandardHandles[fd], reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
  }
}
