// What keeps a named file from being read as a code file, in words the operator can act on.
#ifndef UMFRAGE_EVALUATION_READING_INPUT_CHECK_H_
#define UMFRAGE_EVALUATION_READING_INPUT_CHECK_H_

#include <string>

// "" when the file can be read as codes; else why not: "Datei kann nicht gelesen werden:
// nicht gefunden", "... ist ein Ordner", "... keine Leseberechtigung", or that it is a
// report (its first non-blank byte is '<').
std::string InputProblem(const std::string& name);

// Why a report cannot be read as codes, for an input that begins with '<'.
extern const char kReportGivenAsInput[];

#endif  // UMFRAGE_EVALUATION_READING_INPUT_CHECK_H_
