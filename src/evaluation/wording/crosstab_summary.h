// What every format shows of a cross-table: its cells with their shares, its totals and
// the verdict of its test, worked out once.
#ifndef UMFRAGE_EVALUATION_WORDING_CROSSTAB_SUMMARY_H_
#define UMFRAGE_EVALUATION_WORDING_CROSSTAB_SUMMARY_H_

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/catalogue.h"
#include "core/output_charset.h"
#include "evaluation/counting/question_pair.h"
#include "evaluation/counting/statistics.h"
#include "evaluation/counting/tally.h"

// Smaller p-values are shown as "< 0.0001".
inline constexpr double kSmallestShownPValue = 0.0001;

// Said where there is no test, after "kein Test: ".
extern const char kNoTestReason[];

// Where the verdict's p-value comes from.
enum class PValueSource {
  kChiSquare,   // the chi-square distribution: enough expected counts
  kExact,       // every table with the observed totals
  kMonteCarlo,  // random tables with the observed totals: too many tables to go through
};

// A tested table's p-value as every report takes it: exact where every table with the
// observed totals can be gone through, by Monte Carlo where too many expected counts are
// low, from the chi-square distribution otherwise.
struct ChosenPValue {
  PValueSource source = PValueSource::kChiSquare;
  double p_value = 1;
  std::uint64_t exact_tables = 0;
};
template <std::size_t Rows>
ChosenPValue ChoosePValue(const CountRows<Rows>& counts, const MarginsOfRows<Rows>& margins,
                          const IndependenceTestOf<Rows>& test);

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
  Margins margins;
  // The option rows in order, then the sum row, whose shares refer to the whole table.
  std::array<Row, kOptionsPerQuestion + 1> rows;
  std::uint64_t total;

  IndependenceTest test;
  bool few_expected;  // too few for the chi-square distribution

  PValueSource source = PValueSource::kChiSquare;
  double p_value = 1;
  std::uint64_t exact_tables = 0;  // those gone through for an exact p-value
  // With more tests in one report than this one (`tests` of them), its p-value adjusted for
  // them by Holm's method; otherwise p_value. The verdict rests on it.
  double adjusted_p_value = 1;
  int tests = 1;
  // ShownDependent(adjusted_p_value): the verdict and the marks of notable cells follow it
  // alone.
  bool shown_dependent = false;
  const char* strength = "";  // of the dependence, by Cohen's w: "kaum merklich" to "stark"
  // The cells furthest from independence, by their residual: more than one when they
  // are equally far.
  std::vector<std::pair<int, int>> notable_cells;
};

inline constexpr double kSignificanceLevel = 0.05;

inline constexpr int kSumRow = kOptionsPerQuestion;

// Whether a p-value shows a dependence.
inline bool ShownDependent(double p_value) { return p_value < kSignificanceLevel; }

// The figures are worked out with the lower-numbered question as the rows whichever way
// round the table is asked for, so that `--crosstab 2,1` prints what `--crosstab 1,2` does.
CrossTableSummary Summarize(const CrossTable& table);
// The same, its p-value and adjustment taken from a summary of the same two questions (in
// either orientation) rather than tested again.
CrossTableSummary Summarize(const CrossTable& table, const CrossTableSummary& same_questions);

// Holm's adjustment over the tested summaries, a pair of questions counted once however
// often it is there; each verdict then rests on its adjusted p-value. One test alone stays
// as it is.
void AdjustForTests(std::vector<CrossTableSummary>& summaries);

// The cross-tables a report shows, tested together: with the overview of every pair
// (the tally's pair tables), the ten pairs in kAllPairs' order, adjusted for the tested
// ones among them, and each table asked for takes its pair's test; without it the tables
// asked for are adjusted among themselves.
struct CrossTableSummaries {
  std::vector<CrossTableSummary> pairs;  // empty without the overview
  std::vector<CrossTableSummary> asked;  // in the order asked
};
CrossTableSummaries SummarizeCrossTables(const Tally& tally);

// +1 or -1 where a cell holds notably more or fewer codes than independence expects (its
// residual beyond +-kNotableResidual), 0 elsewhere and in every cell of a table whose
// dependence is not shown: there such deviations are within chance.
int NotableMark(const CrossTableSummary& summary, int row, int column);

// A cell's share of its row, or "–" (UTF-8) for a row without codes, which has no share.
std::string CellShare(const CrossTableSummary::Cell& cell);

// "p = 0,0123" or "p < 0,0001". A Monte Carlo estimate is never below 1 / (tables + 1) and
// is shown as it is.
std::string PValueText(double p_value, PValueSource source = PValueSource::kChiSquare);

// The same with where it came from, unless from the chi-square distribution:
// "p = 0,0049 (Monte-Carlo)", "p = 0,0312 (exakt)".
std::string PValueWithSourceText(double p_value, PValueSource source);

// The p-value of the statistics line, the one the verdict judges by, with its source.
std::string StatisticsPValueText(const CrossTableSummary& summary);

// The verdict in a sentence or two a layperson can pass on: whether the two questions'
// answers hang together, how strongly (with the bound of Cramer's V that applies to the
// table's size), and where most. Its own words ("hängen zusammen") in `charset`, the
// options' texts as the catalogue has them (ISO 8859-1, which code page 1252 shares), so
// `charset` is the one the catalogue's texts are written in beside it: code page 1252 for
// a document that turns them, the table's stream charset for the table.
std::string Verdict(const CrossTableSummary& summary, Charset charset);

// ", bereinigt für 10 Tests nach Holm: p = 0,0400" in UTF-8, or "" for one test alone.
std::string AdjustedPValueText(const CrossTableSummary& summary);

// For a tested table with rows or columns without codes, that the test leaves them out:
// "Ohne Codes und daher nicht im Test: die Zeile 2.) Volkswagen."; "" when there are none.
std::string EmptyLinesText(const CrossTableSummary& summary);

#endif  // UMFRAGE_EVALUATION_WORDING_CROSSTAB_SUMMARY_H_
