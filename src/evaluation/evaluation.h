// The evaluation of code files: every line read, decoded, counted and reported.
#ifndef UMFRAGE_EVALUATION_EVALUATION_H_
#define UMFRAGE_EVALUATION_EVALUATION_H_

#include <istream>
#include <memory>
#include <ostream>
#include <string_view>

#include "evaluation/options.h"
#include "evaluation/report/report.h"
#include "evaluation/tally.h"

enum ExitStatus { kAllCodes = 0, kSomeLinesRejected = 1, kUsageError = 2 };

std::unique_ptr<Report> MakeReport(const EvaluationOptions& options, std::ostream& out);

// Reads every line of one input. Each code goes to the tally and the report; each line
// that is none goes to `errors` as "NAME: Zeile N: why", with the code a slip of the pen
// may have come from, and is counted as rejected. Blank lines are skipped.
void EvaluateInput(std::istream& in, std::string_view name, Tally& tally, Report& report,
                   std::ostream& errors);

#endif  // UMFRAGE_EVALUATION_EVALUATION_H_
