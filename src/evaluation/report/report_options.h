// What a report is asked to be: its format and what it counts and shows, as plain values
// that the command line (or the desktop menu) fills in.
#ifndef UMFRAGE_EVALUATION_REPORT_REPORT_OPTIONS_H_
#define UMFRAGE_EVALUATION_REPORT_REPORT_OPTIONS_H_

#include <string>
#include <utility>
#include <vector>

#include "evaluation/counting/answer_filter.h"
#include "evaluation/counting/question_pair.h"

enum class Format { kTable, kList, kCsv, kHtml, kSpss, kR };

// Whether the outputs of this format are text for people, which follows the user's
// character set and the platform's line ends; HTML is UTF-8 and CSV ASCII with CR LF.
// As the format's row (formats.h) says.
bool IsTextFormat(Format format);

struct EvaluationOptions {
  Format format = Format::kTable;
  std::vector<QuestionPair> crosstabs;
  bool all_pairs = false;  // --crosstab alle: the overview of every pair of questions
  bool groups = false;     // --gruppen: each input one group, their answers compared
  // --gruppe NAME=DATEI: the input DATEI's group is called NAME.
  std::vector<std::pair<std::string, std::string>> group_names;  // (DATEI, NAME)
  std::vector<AnswerFilter> filters;                             // all must hold
  char delimiter = ',';
  bool file_column = false;  // the CSV names each code's input: set for several inputs
};

// Whether the report shows the overview of every pair, for which the tally counts the ten
// pair tables: when asked for, and in every HTML report.
inline bool ShowsAllPairs(const EvaluationOptions& options) {
  return options.all_pairs || options.format == Format::kHtml;
}

#endif  // UMFRAGE_EVALUATION_REPORT_REPORT_OPTIONS_H_
