// What keeps a named file from being read as a code file, in words the operator can act on.
#ifndef UMFRAGE_EVALUATION_READING_INPUT_CHECK_H_
#define UMFRAGE_EVALUATION_READING_INPUT_CHECK_H_

#include <string>
#include <string_view>

// What to do instead, said after "is a report" to a caller on the command line.
extern const char kReportAdviceOnCommandLine[];

// "" when the file can be read as codes; else why not: "Datei kann nicht gelesen werden:
// nicht gefunden", "... ist ein Ordner", "... keine Leseberechtigung", or that it is a
// report (its first non-blank byte is '<'), with the advice that fits where it is said.
std::string InputProblem(const std::string& name,
                         std::string_view report_advice = kReportAdviceOnCommandLine);

// Why a report cannot be read as codes, for an input that begins with '<', with the advice.
std::string ReportGivenAsInput(std::string_view report_advice = kReportAdviceOnCommandLine);

#endif  // UMFRAGE_EVALUATION_READING_INPUT_CHECK_H_
