// umfrage-auswertung started from the Windows desktop, where its window closes as it ends:
// double-clicked it offers a menu; with files dropped on it, it writes their report.
#ifndef UMFRAGE_EVALUATION_COMMANDS_DESKTOP_H_
#define UMFRAGE_EVALUATION_COMMANDS_DESKTOP_H_

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// With no files: the menu (enter codes, make a report, compare two typings, end), until
// "end" or the end of the input. With files: their HTML report beside the first one as
// NAME-bericht.html, opened in the browser. Every message stays in the window until Enter.
int RunFromDesktop(const std::vector<std::string>& dropped, std::istream& in, std::ostream& out);

// Where the report of dropped files goes: "C:\Umfrage\codes.txt" gives
// "C:\Umfrage\codes-bericht.html".
std::string ReportNameFor(const std::string& codes_file);

#endif  // UMFRAGE_EVALUATION_COMMANDS_DESKTOP_H_
