/*
 * Converts names between UTF-8 strings and the UTF-16 of Windows paths and the command line, by
 * way of std::u16string, which the converters work on.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <new>

#include "core/file_name.h"
#include "core/wide_text.h"

// The copies between wstring and u16string below go element by element, and keep each code unit
// because both types are equally wide.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wide characters are UTF-16");

std::filesystem::path NativePath(const std::string& name) {
  std::u16string wide;
  if (!Utf16OfUtf8(name, wide)) return {};
  return std::wstring(wide.begin(), wide.end());
}

std::string NameOf(const std::filesystem::path& path) {
  const std::wstring& wide = path.native();
  return Utf8OfUtf16(std::u16string(wide.begin(), wide.end()));
}

bool NamesAreUtf8() { return true; }

std::vector<std::string> ProgramArguments(int /*argc*/, char** /*argv*/) {
  int count = 0;
  wchar_t** const wide = CommandLineToArgvW(GetCommandLineW(), &count);
  // Only without memory for the list; argv's look-alikes are no way out.
  if (wide == nullptr) throw std::bad_alloc();
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) {
    const std::wstring argument(wide[i]);
    arguments.push_back(Utf8OfUtf16(std::u16string(argument.begin(), argument.end())));
  }
  // The list and its strings are one block that the caller must free; `arguments` holds copies by
  // now.
  LocalFree(wide);
  return arguments;
}
