#include "evaluation/output/output_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/ending_signals.h"
#include "core/file_name.h"

namespace platform = output_file_platform;

OutputFile::~OutputFile() {
  CloseHandle();
  if (!temporary_.empty()) Discard();
}

int OutputFile::CloseHandle() {
  if (handle_ == platform::kNoHandle) return 0;
  const int failure = platform::Close(handle_);
  handle_ = platform::kNoHandle;
  return failure;
}

void OutputFile::Discard() {
  CloseHandle();
  {
    const EndingSignalsHeld held;
    std::error_code ignored;
    std::filesystem::remove(NativePath(temporary_), ignored);
    DisarmRemoval(temporary_);
  }
  temporary_.clear();
  RestoreEndingSignals();
}

OutputFile::Buffer::Buffer() { setp(nullptr, nullptr); }

void OutputFile::Buffer::Start(Handle handle, bool crlf) {
  handle_ = handle;
  crlf_ = crlf;
  setp(space_.data(), space_.data() + space_.size());
}

void OutputFile::Buffer::WriteOut(const char* data, std::size_t size) {
  if (first_error_ != 0) return;
  if (handle_ == platform::kNoHandle) {
    first_error_ = EBADF;
    return;
  }
  if (!crlf_) {
    first_error_ = platform::WriteAll(handle_, data, size);
    return;
  }
  const std::string lines = WithCrLf(std::string_view(data, size));
  first_error_ = platform::WriteAll(handle_, lines.data(), lines.size());
}

int OutputFile::Buffer::Drain() {
  WriteOut(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(space_.data(), space_.data() + space_.size());
  return first_error_;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
  if (Drain() != 0) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int OutputFile::Buffer::sync() { return Drain() == 0 ? 0 : -1; }

bool OutputFile::Open(const std::string& name, bool text, std::string& error) {
  const bool crlf = text && platform::TextLinesEndInCrLf();
  int failure = 0;
  Handle handle = platform::kNoHandle;
  // Standard output's own file is written through standard output, so that an appended
  // log stays appended to rather than being replaced.
  if (platform::OpenAlreadyOpen(name, handle, failure)) {
    if (failure != 0) {
      error = FileErrorText(failure);
      return false;
    }
    handle_ = handle;
    buffer_.Start(handle_, crlf);
    return true;
  }
  std::error_code ignored;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(name), ignored);
  if (platform::IsStream(name, status)) {
    // A device or a pipe (/dev/null) is written to as it is: a rename would put a file in
    // its place.
    failure = platform::OpenInPlace(name, handle);
    if (failure != 0) {
      error = FileErrorText(failure);
      return false;
    }
    handle_ = handle;
    buffer_.Start(handle_, crlf);
    return true;
  }
  // Through a link, the file it points to is the one replaced; the link stays.
  name_ = name;
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(NativePath(name), ignored))) {
    std::error_code failed;
    const std::filesystem::path target = std::filesystem::canonical(NativePath(name), failed);
    if (!failed) name_ = NameOf(target);
  }
  if (!CreateBeside(error)) return false;
  // An earlier file's permissions carry over: a report kept private stays private.
  if (std::filesystem::is_regular_file(status)) {
    platform::CopyPermissions(handle_, static_cast<unsigned>(status.permissions()));
  }
  buffer_.Start(handle_, crlf);
  return true;
}

bool OutputFile::CreateBeside(std::string& error) {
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
    Handle handle = platform::kNoHandle;
    const int created = platform::CreateNew(candidate, handle);
    if (created == EEXIST) continue;
    if (created != 0) {
      RestoreEndingSignals();
      error = FileErrorText(created);
      return false;
    }
    ArmRemoval(candidate);
    temporary_ = candidate;
    handle_ = handle;
  }
  if (temporary_.empty()) {
    RestoreEndingSignals();
    error = FileErrorText(EEXIST);
    return false;
  }
  return true;
}

bool OutputFile::Commit(std::string& error) {
  int failure = buffer_.Drain();
  if (failure == 0 && !stream_) failure = EIO;
  const bool in_place = temporary_.empty();
  if (failure == 0 && !in_place) failure = platform::SyncToDisk(handle_);
  const int closed = CloseHandle();
  if (failure == 0) failure = closed;
  if (failure != 0) {
    error = FileErrorText(failure);
    if (!in_place) Discard();
    return false;
  }
  if (in_place) return true;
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

std::string WithCrLf(std::string_view data) {
  std::string lines;
  for (const char c : data) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}

std::string FileErrorText(int error_number) {
  switch (error_number) {
    case ENOSPC:
      return "Datenträger voll";
    case EFBIG:
      return "Datei zu groß";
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
      return "kein freier Name für die Zwischendatei";
    case EMFILE:
    case ENFILE:
      return "zu viele offene Dateien";
    case EBADF:
      return "ist nicht geöffnet";
    default:
      return "Ein-/Ausgabefehler";
  }
}
