// What keeps a named file from being read as a code file, in words the operator can act on.
#ifndef UMFRAGE_EVALUATION_READING_INPUT_CHECK_H_
#define UMFRAGE_EVALUATION_READING_INPUT_CHECK_H_

#include <string>
#include <string_view>

#include "evaluation/reading/input_probe.h"

// What to do instead, said after "is a report" to a caller on the command line.
extern const char kReportAdviceOnCommandLine[];

// "" when the file can be read as codes; else why not: "Datei kann nicht gelesen werden:
// nicht gefunden", "... ist ein Ordner", "... keine Leseberechtigung", or that it is a
// report (it begins as one of the evaluator's outputs do), with the advice that fits where
// it is said.
std::string InputProblem(const std::string& name,
                         std::string_view report_advice = kReportAdviceOnCommandLine);

// Why an input of this kind (one ReportKindName names) cannot be read as codes, with the
// advice: "ist ein Bericht (CSV), keine Datei mit Teilnehmercodes; ...".
std::string ReportGivenAsInput(InputKind kind,
                               std::string_view report_advice = kReportAdviceOnCommandLine);

// Whether a name ends as a report's does (.html, .htm, .csv, .sps, .R, in any case): an
// input of such a name that is not there was likely meant as the output.
bool NamesAReport(std::string_view name);

// Said after "nicht gefunden" of such a name, and followed by the name as it is shown.
extern const char kForgottenOutputAdvice[];

#endif  // UMFRAGE_EVALUATION_READING_INPUT_CHECK_H_
