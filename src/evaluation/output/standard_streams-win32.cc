/*
 * Decides whether a name and a standard stream are one file by comparing the volume and file ids
 * read through a handle to each, and sets how the C runtime translates line ends.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "core/file_name.h"
#include "evaluation/output/standard_streams.h"

namespace {

// Consoles, pipes and missing handles yield no identity, so a stream that is not a disk file
// matches no name.
bool IdentityOf(HANDLE file, FILE_ID_INFO& identity) {
  return file != INVALID_HANDLE_VALUE && file != nullptr && GetFileType(file) == FILE_TYPE_DISK &&
         GetFileInformationByHandleEx(file, FileIdInfo, &identity, sizeof identity);
}

bool IsFileOf(DWORD stream, const std::string& name) {
  FILE_ID_INFO opened{};
  if (!IdentityOf(GetStdHandle(stream), opened)) return false;
  const HANDLE named = CreateFileW(NativePath(name).c_str(), 0,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // Stays zero when the name cannot be opened, which same_volume would accept; known keeps that
  // from counting as a match.
  FILE_ID_INFO identity{};
  const bool known = IdentityOf(named, identity);
  if (named != INVALID_HANDLE_VALUE) CloseHandle(named);
  // Wine gives a handle inherited from its Unix side no volume: the file's own number
  // decides then.
  const bool same_volume = opened.VolumeSerialNumber == identity.VolumeSerialNumber ||
                           opened.VolumeSerialNumber == 0 || identity.VolumeSerialNumber == 0;
  return known && same_volume &&
         std::memcmp(&opened.FileId, &identity.FileId, sizeof opened.FileId) == 0;
}

}  // namespace

void SetUpStandardStreams(bool text_output) {
  _setmode(_fileno(stdin), _O_BINARY);
  // Text mode writes LF as CR LF, so output already holding CR LF would come out as CR CR LF.
  _setmode(_fileno(stdout), text_output ? _O_TEXT : _O_BINARY);
}

bool IsStandardInputFile(const std::string& name) { return IsFileOf(STD_INPUT_HANDLE, name); }

bool IsStandardOutputFile(const std::string& name) { return IsFileOf(STD_OUTPUT_HANDLE, name); }

bool IsStandardErrorFile(const std::string& name) { return IsFileOf(STD_ERROR_HANDLE, name); }
