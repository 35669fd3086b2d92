#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "evaluation/commands/desktop_window.h"

bool HasOwnConsoleWindow() {
  DWORD processes[2];
  // A command prompt shares its console: then the list holds it and this process.
  return GetConsoleProcessList(processes, 2) == 1;
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return "";
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

void ShowWindowInWindows1252() {
  constexpr UINT kUtf8CodePage = 65001;
  constexpr UINT kWindows1252CodePage = 1252;
  if (GetConsoleOutputCP() != kUtf8CodePage) SetConsoleOutputCP(kWindows1252CodePage);
}

bool OpenInDefaultProgram(const std::string& path) {
  const int length = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
  if (length <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), length);
  // ShellExecute says success with a value above 32.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}
