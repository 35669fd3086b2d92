// The command line of umfrage-auswertung.
#ifndef UMFRAGE_EVALUATION_COMMANDS_OPTIONS_H_
#define UMFRAGE_EVALUATION_COMMANDS_OPTIONS_H_

#include <string>
#include <vector>

#include "evaluation/report/report_options.h"

struct CommandLine {
  enum class Action { kEvaluate, kEnter, kCompare, kHelp, kVersion, kUsageError };
  Action action = Action::kEvaluate;
  EvaluationOptions options;
  std::vector<std::string> files;  // "-" is standard input; none means standard input
  std::string output;              // "" is standard output
  std::string entry_file;          // for kEnter: the code file appended to
  bool options_given = false;      // any option at all, or only file names
  std::string error;               // for kUsageError, in German
};

CommandLine ParseCommandLine(int argc, char** argv);

// The help of --help, in UTF-8: each format's line from its row.
std::string Usage();
// The line under a usage error that says where the whole help is.
extern const char kUsageHint[];

#endif  // UMFRAGE_EVALUATION_COMMANDS_OPTIONS_H_
