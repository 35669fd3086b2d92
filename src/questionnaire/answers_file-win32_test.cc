// The answers file as Windows keeps it: for its owner alone, and a left-over file named in
// another case than on disk still the same file.
#include <aclapi.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>

#include "questionnaire/answers_file.h"
#include "testing/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The user this process runs as, into `buffer`.
PSID CurrentUser(unsigned char (&buffer)[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE]) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return nullptr;
  DWORD length = 0;
  const bool known = GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &length) != 0;
  CloseHandle(token);
  return known ? reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid : nullptr;
}

// Read back from the file as the system keeps it: owned by the user, and no entry grants
// any access to anyone but that user. Windows keeps the one entry as set, protected from
// the folder's; Wine shows each file's Unix mode as entries and adds LocalSystem, the
// account of Windows' own services, to every file, and keeps no protection flag.
TEST(AnswersFile, AccessListGrantsItsOwnerAlone) {
  TempDir dir;
  const fs::path path = dir.path() / "Umfrage.txt";
  AnswersFile file(path.string());
  ASSERT_TRUE(file.CreateWith("31254"));
  const HANDLE opened = CreateFileW(path.c_str(), READ_CONTROL,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(opened, INVALID_HANDLE_VALUE);
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetSecurityInfo(opened, SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                            &dacl, nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  CloseHandle(opened);
  alignas(TOKEN_USER) unsigned char user_buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  const PSID user = CurrentUser(user_buffer);
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(owner != nullptr && EqualSid(owner, user));
  ASSERT_NE(dacl, nullptr);  // a null list would grant everyone everything
  alignas(SID) unsigned char system_buffer[SECURITY_MAX_SID_SIZE];
  DWORD system_size = sizeof system_buffer;
  ASSERT_TRUE(CreateWellKnownSid(WinLocalSystemSid, nullptr, system_buffer, &system_size));
  bool owner_has_all = false;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* entry = nullptr;
    ASSERT_TRUE(GetAce(dacl, i, &entry));
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    const PSID whom = const_cast<DWORD*>(&allowed->SidStart);
    EXPECT_TRUE(EqualSid(whom, user) || EqualSid(whom, system_buffer)) << "entry " << i;
    if (EqualSid(whom, user)) owner_has_all = (allowed->Mask & FILE_ALL_ACCESS) == FILE_ALL_ACCESS;
  }
  EXPECT_TRUE(owner_has_all);
  LocalFree(descriptor);
  EXPECT_EQ(file.ReadBack(6), "31254");
  file.Remove();
  EXPECT_FALSE(fs::exists(path));
}

// Windows compares names without regard to case: a left-over file named so is removed.
TEST(AnswersFile, LeftOverFileNamedInAnotherCaseIsRemoved) {
  TempDir dir;
  std::ofstream(dir.path() / "Umfrage.txt") << "55555";
  ClearAnswersPath((dir.path() / "UMFRAGE.TXT").string());
  EXPECT_FALSE(fs::exists(dir.path() / "Umfrage.txt"));
}

}  // namespace
