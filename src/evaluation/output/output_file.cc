#include "evaluation/output/output_file.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/ending_signals.h"
#include "core/file_name.h"

namespace platform = output_file_platform;

namespace {

// As a redirection's open gives up on a chain of links (Linux's limit).
constexpr int kMostLinksFollowed = 40;

// What ends every new file's name but the attempt and ".tmp".
const char kNameBesideMark[] = ".~umfrage.";
const char kNameBesideEnd[] = ".tmp";

// Where the folder part of a path ends: Windows takes both slashes.
std::size_t LastSeparator(const std::string& path) {
  return path.find_last_of(std::filesystem::path::preferred_separator == '\\' ? "/\\" : "/");
}

// Files of this kind whose runs ended without removing them (a kill -9, a power cut)
// are removed from the folder the next run writes into; those of a run still going on, of
// another computer or of another account stay.
void RemoveLeftoversBeside(const std::string& name) {
  const std::size_t cut = LastSeparator(name);
  const std::string folder = cut == std::string::npos ? "." : name.substr(0, cut == 0 ? 1 : cut);
  std::error_code failed;
  for (std::filesystem::directory_iterator entry(NativePath(folder), failed), end;
       !failed && entry != end; entry.increment(failed)) {
    const std::string file_name = NameOf(entry->path().filename());
    const unsigned long process = ProcessOfNameBeside(file_name);
    if (process == 0 || process == platform::ProcessNumber() || platform::ProcessRuns(process)) {
      continue;
    }
    platform::RemoveLeftover(NameOf(entry->path()));
  }
}

}  // namespace

std::string NameBeside(const std::string& name, int attempt) {
  const std::size_t cut = LastSeparator(name);
  const std::size_t own_start = cut == std::string::npos ? 0 : cut + 1;
  std::string own = name.substr(own_start);
  const std::string mark = kNameBesideMark + platform::HostName() + "." +
                           std::to_string(platform::ProcessNumber()) +
                           (attempt == 0 ? "" : "-" + std::to_string(attempt)) + kNameBesideEnd;
  std::size_t keep = kLongestFileName > mark.size() ? kLongestFileName - mark.size() : 0;
  if (own.size() > keep) {
    // Never inside a character of several bytes.
    while (keep > 0 && (static_cast<unsigned char>(own[keep]) & 0xC0) == 0x80) --keep;
    own.resize(keep);
  }
  return name.substr(0, own_start) + own + mark;
}

unsigned long ProcessOfNameBeside(std::string_view file_name) {
  const std::string_view end = kNameBesideEnd;
  if (file_name.size() < end.size() || file_name.substr(file_name.size() - end.size()) != end) {
    return 0;
  }
  const std::string_view rest = file_name.substr(0, file_name.size() - end.size());
  const std::size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) return 0;
  const std::string mark = kNameBesideMark + platform::HostName();
  const std::string_view head = rest.substr(0, dot);
  if (head.size() < mark.size() || head.substr(head.size() - mark.size()) != mark) return 0;
  // "PID" or "PID-ATTEMPT".
  const std::string_view tail = rest.substr(dot + 1);
  const char* const last = tail.data() + tail.size();
  unsigned long process = 0;
  const auto [after, failure] = std::from_chars(tail.data(), last, process);
  if (failure != std::errc() || after == tail.data()) return 0;
  if (after == last) return process;
  unsigned long attempt = 0;
  if (*after != '-' || after + 1 == last) return 0;
  const auto [after_attempt, attempt_failure] = std::from_chars(after + 1, last, attempt);
  return attempt_failure == std::errc() && after_attempt == last ? process : 0;
}

int FollowLinks(const std::string& name, std::string& target) {
  std::filesystem::path path = NativePath(name);
  for (int followed = 0;; ++followed) {
    std::error_code failed;
    const std::filesystem::file_status own = std::filesystem::symlink_status(path, failed);
    if (failed || !std::filesystem::is_symlink(own)) {
      target = NameOf(path);
      return 0;
    }
    if (followed == kMostLinksFollowed) return ELOOP;
    const std::filesystem::path next = std::filesystem::read_symlink(path, failed);
    if (failed) return failed.value();
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
}

OutputFile::~OutputFile() {
  CloseHandle();
  if (!temporary_.empty()) Discard();
}

int OutputFile::CloseHandle() {
  if (handle_ == kNoFile) return 0;
  const int failure = platform::Close(handle_);
  handle_ = kNoFile;
  return failure;
}

void OutputFile::Abandon() {
  CloseHandle();
  if (!temporary_.empty()) Discard();
}

void OutputFile::Discard() {
  CloseHandle();
  int failure = 0;
  {
    const EndingSignalsHeld held;
    // A file already gone is as good as removed (no error then).
    std::error_code removed;
    if (!std::filesystem::remove(NativePath(temporary_), removed) && removed) {
      failure = removed.default_error_condition().value();
    }
    DisarmRemoval(temporary_);
  }
  if (failure != 0) {
    left_behind_ = temporary_;
    left_behind_error_ = failure;
  }
  temporary_.clear();
  RestoreEndingSignals();
}

OutputFile::Buffer::Buffer() { setp(nullptr, nullptr); }

void OutputFile::Buffer::Start(FileHandle handle, bool crlf) {
  handle_ = handle;
  crlf_ = crlf;
  setp(space_.data(), space_.data() + space_.size());
}

void OutputFile::Buffer::WriteOut(const char* data, std::size_t size) {
  if (first_error_ != 0) return;
  if (handle_ == kNoFile) {
    first_error_ = EBADF;
    return;
  }
  if (!crlf_) {
    first_error_ = WriteAll(handle_, std::string_view(data, size)).error;
    return;
  }
  first_error_ = WriteAll(handle_, WithCrLf(std::string_view(data, size))).error;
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

int OutputFile::Open(const std::string& name, bool text) {
  const bool crlf = text && platform::TextLinesEndInCrLf();
  int failure = 0;
  FileHandle handle = kNoFile;
  // Standard output's own file is written through standard output, so that an appended
  // log stays appended to rather than being replaced.
  // A file opened as it is (or the failure to open it) is the output from here on.
  const auto written_in_place = [&] {
    if (failure != 0) return failure;
    handle_ = handle;
    buffer_.Start(handle_, crlf);
    return 0;
  };
  if (platform::OpenAlreadyOpen(name, handle, failure)) return written_in_place();
  std::error_code ignored;
  const std::filesystem::file_status status = std::filesystem::status(NativePath(name), ignored);
  if (platform::IsStream(name, status)) {
    // A device or a pipe (/dev/null) is written to as it is: a rename would put a file in
    // its place.
    failure = platform::OpenInPlace(name, handle);
    return written_in_place();
  }
  // Through a link, the file it points to is the one replaced, or made where the link
  // dangles, as '>' makes it; the link stays.
  failure = FollowLinks(name, name_);
  if (failure == 0) failure = CreateBeside();
  if (failure != 0) return failure;
  // An earlier file's permissions carry over: a report kept private stays private.
  if (std::filesystem::is_regular_file(status)) {
    platform::CopyPermissions(handle_, static_cast<unsigned>(status.permissions()));
  }
  buffer_.Start(handle_, crlf);
  return 0;
}

int OutputFile::CreateBeside() {
  // A name of its own beside the output, so that the rename stays on its file system;
  // taken only when nothing stood there, so that no other file is written through. Until
  // it is renamed or removed, a signal that ends the run removes it first.
  constexpr int kAttempts = 100;
  RemoveLeftoversBeside(name_);
  HandleEndingSignals();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string candidate = NameBeside(name_, attempt);
    if (candidate.size() > kLongestArmedPath) break;
    const EndingSignalsHeld held;
    FileHandle handle = kNoFile;
    const int created = platform::CreateNew(candidate, handle);
    if (created == EEXIST) continue;
    if (created != 0) {
      RestoreEndingSignals();
      return created;
    }
    ArmRemoval(candidate);
    temporary_ = candidate;
    handle_ = handle;
    return 0;
  }
  RestoreEndingSignals();
  return EEXIST;
}

int OutputFile::Commit() {
  int failure = buffer_.Drain();
  if (failure == 0 && !stream_) failure = EIO;
  const bool in_place = temporary_.empty();
  if (failure == 0 && !in_place) failure = platform::SyncToDisk(handle_);
  const int closed = CloseHandle();
  if (failure == 0) failure = closed;
  if (failure != 0) {
    if (!in_place) Discard();
    return failure;
  }
  if (in_place) return 0;
  {
    const EndingSignalsHeld held;
    failure = platform::ReplaceWith(temporary_, name_);
    if (failure == 0) DisarmRemoval(temporary_);
  }
  if (failure != 0) {
    Discard();
    return failure;
  }
  temporary_.clear();
  RestoreEndingSignals();
  named_ = true;
  // Without this the rename may be lost in a power cut, the file's bytes kept under no name.
  return platform::SyncFolder(name_);
}

std::string WithCrLf(std::string_view data) {
  std::string lines;
  for (const char c : data) {
    if (c == '\n') lines += '\r';
    lines += c;
  }
  return lines;
}
