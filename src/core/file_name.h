// File names as the programs keep them, and as the platform's file functions take them. On
// Windows, which holds names as UTF-16, a name is kept in UTF-8 (core/wide_text.h) and
// opened by its wide form, so that "Yılmaz.txt" is never taken for "Yilmaz.txt", as the
// ANSI code page would; on POSIX a name is the bytes it was given.
#ifndef UMFRAGE_CORE_FILE_NAME_H_
#define UMFRAGE_CORE_FILE_NAME_H_

#include <filesystem>
#include <string>
#include <vector>

// The path the platform opens for `name`; on Windows an empty path, which names no file,
// where `name` is no UTF-8.
std::filesystem::path NativePath(const std::string& name);

// A path the platform gave, as a name kept.
std::string NameOf(const std::filesystem::path& path);

// Whether names are kept in UTF-8 whatever a terminal shows (Windows), rather than in the
// bytes of the user's locale (POSIX).
bool NamesAreUtf8();

// The program's arguments after its own name, as names are kept: on Windows read again
// from the UTF-16 command line, since `argv` holds look-alikes of the letters the ANSI code
// page lacks (ı as i, 日 as ?).
std::vector<std::string> ProgramArguments(int argc, char** argv);

#endif  // UMFRAGE_CORE_FILE_NAME_H_
