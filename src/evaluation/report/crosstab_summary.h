// What every format shows of a cross-table: its cells with their shares, its totals and
// the verdict of its test, worked out once.
#ifndef UMFRAGE_EVALUATION_REPORT_CROSSTAB_SUMMARY_H_
#define UMFRAGE_EVALUATION_REPORT_CROSSTAB_SUMMARY_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "evaluation/counting/question_pair.h"
#include "evaluation/counting/statistics.h"
#include "evaluation/counting/tally.h"

// Smaller p-values are shown as "< 0.0001".
inline constexpr double kSmallestShownPValue = 0.0001;

// What "nicht entschluesselbar" means for the operator, in one sentence.
extern const char kUndecodableMeaning[];

// Said where there is no test, after "kein Test: ".
extern const char kNoTestReason[];
// The small-count warning, after the share of low expected counts in percent.
std::string LowExpectedWarning();

struct CrossTableSummary {
  struct Cell {
    std::uint64_t count;
    std::uint64_t of;  // the row's total, which its share refers to
  };
  struct Row {
    std::array<Cell, kOptionsPerQuestion> cells;
    std::uint64_t total;
  };

  QuestionPair pair;
  // The option rows in order, then the sum row, whose shares refer to the whole table.
  std::array<Row, kOptionsPerQuestion + 1> rows;
  std::uint64_t total;

  IndependenceTest test;
  bool p_below_shown = false;  // show "< kSmallestShownPValue"
  bool few_expected = false;   // warn that the p-value is unsure

  // With few expected counts the verdict's p-value is the Monte Carlo one, else the test's.
  bool simulated = false;
  double p_value = 1;
  bool shown_dependent = false;  // p_value < kSignificanceLevel
  const char* strength = "";     // of the dependence, by Cohen's w: "kaum" to "stark"
  // The cell furthest from independence, by its residual.
  int notable_row = 0;
  int notable_column = 0;
};

inline constexpr double kSignificanceLevel = 0.05;

inline constexpr int kSumRow = kOptionsPerQuestion;

CrossTableSummary Summarize(const CrossTable& table);

// "nur Teilnehmer mit Frage 2: Balkangebiet oder Tuerkei und Frage 1: BMW"; "" without
// filters.
std::string SubgroupText(const Tally& tally);

// The verdict in a sentence or two a layperson can pass on, as ASCII with the texts'
// Latin-1: whether the two questions' answers hang together, how strongly, and where most.
std::string Verdict(const CrossTableSummary& summary);

#endif  // UMFRAGE_EVALUATION_REPORT_CROSSTAB_SUMMARY_H_
