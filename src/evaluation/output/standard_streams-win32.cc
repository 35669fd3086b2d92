#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "evaluation/output/standard_streams.h"

void SetUpStandardStreams(bool text_output) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), text_output ? _O_TEXT : _O_BINARY);
}

bool IsStandardInputFile(const std::string& name) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  BY_HANDLE_FILE_INFORMATION read{};
  if (input == INVALID_HANDLE_VALUE || input == nullptr || GetFileType(input) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(input, &read)) {
    return false;
  }
  const HANDLE named = CreateFileA(name.c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION identity{};
  const bool known = GetFileInformationByHandle(named, &identity) != 0;
  CloseHandle(named);
  return known && identity.dwVolumeSerialNumber == read.dwVolumeSerialNumber &&
         identity.nFileIndexHigh == read.nFileIndexHigh &&
         identity.nFileIndexLow == read.nFileIndexLow;
}
