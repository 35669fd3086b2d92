#include "evaluation/output/output_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/ending_signals.h"

namespace platform = output_file_platform;

OutputFile::~OutputFile() {
  if (temporary_.empty()) return;
  buffer_.close();
  Discard();
}

void OutputFile::Discard() {
  {
    const EndingSignalsHeld held;
    std::remove(temporary_.c_str());
    DisarmRemoval(temporary_);
  }
  temporary_.clear();
  RestoreEndingSignals();
}

void OutputFile::Buffer::Failed() {
  if (first_error_ == 0) first_error_ = errno != 0 ? errno : EIO;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
  errno = 0;
  const int_type result = std::filebuf::overflow(c);
  if (traits_type::eq_int_type(result, traits_type::eof())) Failed();
  return result;
}

std::streamsize OutputFile::Buffer::xsputn(const char* text, std::streamsize count) {
  errno = 0;
  const std::streamsize written = std::filebuf::xsputn(text, count);
  if (written != count) Failed();
  return written;
}

int OutputFile::Buffer::sync() {
  errno = 0;
  const int result = std::filebuf::sync();
  if (result != 0) Failed();
  return result;
}

bool OutputFile::Open(const std::string& name, bool text, std::string& error) {
  const std::ios::openmode mode =
      text ? std::ios::out | std::ios::trunc : std::ios::out | std::ios::trunc | std::ios::binary;
  std::error_code failure;
  const std::filesystem::file_status status = std::filesystem::status(name, failure);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    // A device or a pipe (/dev/null, /dev/stdout) is written to as it is: a rename would
    // put a file in its place.
    errno = 0;
    if (buffer_.open(name, mode) == nullptr) {
      error = FileErrorText(errno != 0 ? errno : EIO);
      return false;
    }
    return true;
  }
  // Through a link, the file it points to is the one replaced; the link stays.
  name_ = name;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(name, failure))) {
    const std::filesystem::path target = std::filesystem::canonical(name, failure);
    if (!failure) name_ = target.string();
  }
  // A name of its own beside the output, so that the rename stays on its file system;
  // taken only when nothing stood there, so that no other file is written through. Until
  // it is renamed or removed, a signal that ends the run removes it first.
  constexpr int kAttempts = 100;
  HandleEndingSignals();
  for (int attempt = 0; attempt < kAttempts && temporary_.empty(); ++attempt) {
    const std::string candidate = name_ + ".tmp" + std::to_string(platform::ProcessNumber()) +
                                  (attempt == 0 ? "" : "-" + std::to_string(attempt));
    if (candidate.size() > kLongestArmedPath) break;
    const EndingSignalsHeld held;
    const int created = platform::CreateNew(candidate);
    if (created == EEXIST) continue;
    if (created != 0) {
      RestoreEndingSignals();
      error = FileErrorText(created);
      return false;
    }
    ArmRemoval(candidate);
    temporary_ = candidate;
  }
  if (temporary_.empty()) {
    RestoreEndingSignals();
    error = FileErrorText(EEXIST);
    return false;
  }
  // An earlier file's permissions carry over: a report kept private stays private.
  if (std::filesystem::is_regular_file(status)) {
    std::filesystem::permissions(temporary_, status.permissions(), failure);
  }
  errno = 0;
  if (buffer_.open(temporary_, mode) == nullptr) {
    error = FileErrorText(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

bool OutputFile::Commit(std::string& error) {
  stream_.flush();
  errno = 0;
  const bool closed = buffer_.close() != nullptr;
  int failure = buffer_.first_error();
  if (failure == 0 && !stream_) failure = EIO;
  if (failure == 0 && !closed) failure = errno != 0 ? errno : EIO;
  if (temporary_.empty()) {  // written in place
    if (failure != 0) error = FileErrorText(failure);
    return failure == 0;
  }
  if (failure == 0) failure = platform::SyncToDisk(temporary_);
  if (failure != 0) {
    error = FileErrorText(failure);
    Discard();
    return false;
  }
  {
    const EndingSignalsHeld held;
    failure = platform::ReplaceWith(temporary_, name_);
    if (failure == 0) DisarmRemoval(temporary_);
  }
  if (failure != 0) {
    error = FileErrorText(failure);
    Discard();
    return false;
  }
  temporary_.clear();
  RestoreEndingSignals();
  return true;
}

std::string FileErrorText(int error_number) {
  switch (error_number) {
    case ENOSPC:
      return "Datentraeger voll";
    case EFBIG:
      return "Datei zu gross";
    case EACCES:
    case EPERM:
    case EROFS:
      return "keine Schreibberechtigung";
    case ENOENT:
      return "Ordner nicht gefunden";
    case ENOTDIR:
      return "ein Teil des Pfades ist kein Ordner";
    case EISDIR:
      return "ist ein Ordner";
    case EEXIST:
      return "kein freier Name fuer die Zwischendatei";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien";
    default:
      return "Ein-/Ausgabefehler";
  }
}
