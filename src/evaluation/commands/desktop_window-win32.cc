#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "core/file_name.h"
#include "evaluation/commands/desktop_window.h"

bool HasOwnConsoleWindow() {
  DWORD processes[2];
  // A command prompt shares its console: then the list holds it and this process.
  return GetConsoleProcessList(processes, 2) == 1;
}

std::string ProgramFolder() {
  // The longest path Windows has, so that a deep folder is no reason to fail.
  constexpr DWORD kLongestPath = 32768;
  std::wstring path(kLongestPath, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), kLongestPath);
  if (length == 0 || length == kLongestPath) return "";
  path.resize(length);
  const std::string program = NameOf(path);
  return program.substr(0, program.find_last_of("\\/") + 1);
}

void ShowWindowInWindows1252() {
  constexpr UINT kUtf8CodePage = 65001;
  constexpr UINT kWindows1252CodePage = 1252;
  if (GetConsoleOutputCP() != kUtf8CodePage) SetConsoleOutputCP(kWindows1252CodePage);
}

bool OpenInDefaultProgram(const std::string& path) {
  const std::filesystem::path wide = NativePath(path);
  if (wide.empty()) return false;
  // ShellExecute says success with a value above 32.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}
