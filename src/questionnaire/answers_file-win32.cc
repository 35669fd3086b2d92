#include <windows.h>

#include <cstring>
#include <string>

#include "core/file_io.h"
#include "questionnaire/answers_file.h"

namespace {

constexpr DWORD kAnyShare = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A name's own attributes: a reparse point (a link) is looked at, not followed.
HANDLE OpenItself(const std::string& path, DWORD access) {
  return CreateFileA(path.c_str(), access, kAnyShare, nullptr, OPEN_EXISTING,
                     FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool Identify(HANDLE file, unsigned long long (&identity)[2], DWORD* links = nullptr,
              DWORD* attributes = nullptr) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return false;
  identity[0] = info.dwVolumeSerialNumber;
  identity[1] = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  if (links != nullptr) *links = info.nNumberOfLinks;
  if (attributes != nullptr) *attributes = info.dwFileAttributes;
  return true;
}

bool NamesFile(const std::string& path, const unsigned long long (&identity)[2]) {
  const HANDLE file = OpenItself(path, 0);
  if (file == INVALID_HANDLE_VALUE) return false;
  unsigned long long found[2] = {0, 0};
  const bool same = Identify(file, found) && found[0] == identity[0] && found[1] == identity[1];
  CloseHandle(file);
  return same;
}

std::wstring Wide(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0) return L"";
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                          wide.data(), length) != length) {
    return L"";
  }
  return wide;
}

// The whole of what a call that reports the length it needs (with its NUL) fills in; ""
// when it fails or the answer changes between the two calls.
template <typename Fill>
std::wstring WholeAnswer(Fill fill) {
  const DWORD needed = fill(nullptr, 0);
  if (needed == 0) return L"";
  std::wstring answer(needed, L'\0');
  const DWORD got = fill(answer.data(), needed);
  if (got == 0 || got >= needed) return L"";
  answer.resize(got);
  return answer;
}

// Whether the name resolves to a file of another name: a link that the attributes do not
// show, as Wine's view of a POSIX symbolic link, whose deletion would reach its target.
// When where it leads cannot be learnt in full, it is taken to lead elsewhere.
bool ResolvesElsewhere(const std::string& path) {
  const std::wstring name = Wide(path);
  if (name.empty()) return true;
  const HANDLE file = CreateFileW(name.c_str(), 0, kAnyShare, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  std::wstring resolved = WholeAnswer([file](wchar_t* buffer, DWORD size) {
    return GetFinalPathNameByHandleW(file, buffer, size, FILE_NAME_NORMALIZED);
  });
  CloseHandle(file);
  const std::wstring full = WholeAnswer([&name](wchar_t* buffer, DWORD size) {
    return GetFullPathNameW(name.c_str(), size, buffer, nullptr);
  });
  if (resolved.empty() || full.empty()) return true;
  if (resolved.compare(0, 8, L"\\\\?\\UNC\\") == 0) {
    resolved.replace(0, 8, L"\\\\");
  } else if (resolved.compare(0, 4, L"\\\\?\\") == 0) {
    resolved.erase(0, 4);
  }
  // As the file system compares names: case-insensitively, character by character.
  return CompareStringOrdinal(resolved.data(), static_cast<int>(resolved.size()), full.data(),
                              static_cast<int>(full.size()), TRUE) != CSTR_EQUAL;
}

// A security descriptor that grants the creating user, its owner, all access to the file
// and nobody else any; protected, so that nothing is inherited from the folder.
class OwnerOnly {
 public:
  OwnerOnly() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return;
    DWORD length = 0;
    const bool known = GetTokenInformation(token, TokenUser, user_, sizeof user_, &length) != 0;
    CloseHandle(token);
    if (!known) return;
    const PSID sid = reinterpret_cast<TOKEN_USER*>(user_)->User.Sid;
    const DWORD acl_size = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
    if (acl_size > sizeof acl_) return;
    const auto acl = reinterpret_cast<PACL>(acl_);
    ready_ = InitializeAcl(acl, acl_size, ACL_REVISION) &&
             AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid) &&
             InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
             SetSecurityDescriptorOwner(&descriptor_, sid, FALSE) &&
             SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
             SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = &descriptor_;
    attributes_.bInheritHandle = FALSE;
  }
  // Null when the descriptor could not be made.
  SECURITY_ATTRIBUTES* attributes() { return ready_ ? &attributes_ : nullptr; }

 private:
  alignas(TOKEN_USER) unsigned char user_[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  alignas(ACL) unsigned char acl_[sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE];
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
  bool ready_ = false;
};

}  // namespace

void ClearAnswersPath(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    if (link) RemoveDirectoryA(path.c_str());  // a link to a folder, not the folder
    return;
  }
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return;
  if (!link && ResolvesElsewhere(path)) return;  // not ours to delete, and not deletable alone
  // Windows reports success for a deletion the file system may then refuse: look.
  if (DeleteFileA(path.c_str()) && GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES)
    return;
  if (link) return;
  const HANDLE file = OpenItself(path, GENERIC_WRITE);
  if (file == INVALID_HANDLE_VALUE) return;
  unsigned long long identity[2];
  DWORD links = 0;
  DWORD opened = 0;
  if (Identify(file, identity, &links, &opened) && links == 1 &&
      (opened & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
      GetFileType(file) == FILE_TYPE_DISK) {
    SetEndOfFile(file);  // at its start: emptied
  }
  CloseHandle(file);
}

AnswersFile::AnswersFile(std::string path) : path_(std::move(path)) {}

bool AnswersFile::CreateWith(std::string_view bytes) {
  if (created_ || path_.size() > kLongestArmedPath) return false;
  // Without a descriptor for its owner alone, the file would take the folder's entries,
  // which may let any account read it: then nothing is written.
  OwnerOnly owner_only;
  if (owner_only.attributes() == nullptr) return false;
  // Written while the console handler waits, which would otherwise empty and close the
  // file from its own thread in the middle of the write.
  const EndingSignalsHeld held;
  // CREATE_NEW fails for any name that exists, a link included. Held open until it is
  // removed, and meanwhile no other process may write, rename or delete it; the read-back
  // by name may read it.
  const HANDLE file =
      CreateFileA(path_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, owner_only.attributes(),
                  CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Emptied through this handle on every removal, console events included.
  if (!ArmRemoval(path_, reinterpret_cast<FileHandle>(file))) {
    FILE_DISPOSITION_INFO dispose{TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &dispose, sizeof dispose);
    CloseHandle(file);
    return false;
  }
  created_ = true;
  Identify(file, identity_);
  return WriteAll(reinterpret_cast<FileHandle>(file), bytes).error == 0;
}

std::string AnswersFile::ReadBack(std::size_t at_most) {
  if (!created_) return "";
  // Shared as the run's own handle on it requires.
  const HANDLE file = CreateFileA(path_.c_str(), GENERIC_READ, kAnyShare, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string content;
  unsigned long long identity[2];
  if (Identify(file, identity) && identity[0] == identity_[0] && identity[1] == identity_[1]) {
    content.resize(at_most);
    content.resize(ReadUpTo(reinterpret_cast<FileHandle>(file), content.data(), at_most).bytes);
  }
  CloseHandle(file);
  return content;
}

// The removal marked the file for deletion on the run's handle and closed it. Whether it is
// gone is looked at: under Wine a refused deletion reports success.
bool AnswersFile::StaysAfterRemoval() {
  if (NamesFile(path_, identity_)) ClearAnswersPath(path_);
  return NamesFile(path_, identity_);
}

void AnswersFile::RemoveLeftBehind() {
  if (!left_behind_ || !NamesFile(path_, identity_)) return;
  ClearAnswersPath(path_);
  left_behind_ = NamesFile(path_, identity_);
}
