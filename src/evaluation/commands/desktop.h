// umfrage-auswertung started from the Windows desktop, where its window closes as it ends:
// double-clicked it offers a menu; with files dropped on it, it writes their report.
#ifndef UMFRAGE_EVALUATION_COMMANDS_DESKTOP_H_
#define UMFRAGE_EVALUATION_COMMANDS_DESKTOP_H_

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/output_charset.h"

// With no files: the menu (enter codes, make a report with or without a cross-table,
// compare two typings, the data for SPSS and R, end), until "end" (status 0) or the end of the
// input (the status of the last action). With files: their HTML report beside the first one as
// NAME-bericht.html, opened in the browser. Every message stays in the window until Enter.
// A file name typed is taken from the program's folder, as the default codes.txt is.
// Writes its texts in the window's character set, which it sets to code page 1252.
int RunFromDesktop(const std::vector<std::string>& dropped, std::istream& in, std::ostream& out);

// The same, with the texts in `charset`.
int RunFromDesktop(const std::vector<std::string>& dropped, std::istream& in, std::ostream& out,
                   Charset charset);

// Where the report of dropped files goes: "C:\Umfrage\codes.txt" gives
// "C:\Umfrage\codes-bericht.html".
std::string ReportNameFor(const std::string& codes_file);

// A typed file name in `folder` (ending in a separator), unless it names its own folder
// ("C:\...", "\\server\...", "/..."); "" stays "".
std::string InFolder(const std::string& name, const std::string& folder);

#endif  // UMFRAGE_EVALUATION_COMMANDS_DESKTOP_H_
