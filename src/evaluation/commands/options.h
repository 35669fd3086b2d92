// The command line of umfrage-auswertung.
#ifndef UMFRAGE_EVALUATION_COMMANDS_OPTIONS_H_
#define UMFRAGE_EVALUATION_COMMANDS_OPTIONS_H_

#include <string>
#include <vector>

#include "evaluation/counting/answer_filter.h"
#include "evaluation/counting/question_pair.h"

enum class Format { kTable, kList, kCsv, kHtml, kSpss, kR };

struct EvaluationOptions {
  Format format = Format::kTable;
  std::vector<QuestionPair> crosstabs;
  std::vector<AnswerFilter> filters;  // all must hold
  char delimiter = ',';
  bool file_column = false;  // the CSV names each code's input: set for several inputs
};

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

extern const char kUsage[];

#endif  // UMFRAGE_EVALUATION_COMMANDS_OPTIONS_H_
