// What umfrage-auswertung does for each way it is called: evaluate, enter codes, compare
// two typings. Each says what went wrong on standard error and returns the exit status.
#ifndef UMFRAGE_EVALUATION_COMMANDS_COMMANDS_H_
#define UMFRAGE_EVALUATION_COMMANDS_COMMANDS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "evaluation/commands/exit_status.h"
#include "evaluation/commands/message.h"
#include "evaluation/report/report_options.h"

struct EvaluationOutcome {
  int status;
  std::uint64_t codes;
  std::uint64_t rejected_lines;
};

// The evaluation of `files` ("-" or none: standard input) into `output` ("": standard
// output), as the options ask.
EvaluationOutcome Evaluate(const EvaluationOptions& options, const std::vector<std::string>& files,
                           const std::string& output);

// --erfassen: the codes typed in are appended to the file, each synced before the next.
int EnterInto(const std::string& name);

// --vergleichen: the two typings, aligned; 0 when they agree, 1 when they differ.
int CompareFiles(const std::vector<std::string>& names);

#endif  // UMFRAGE_EVALUATION_COMMANDS_COMMANDS_H_
