/*
 * Works out a cross-table's figures once and puts them into German sentences. Summarize copies
 * counts and totals, runs the independence test, and goes on to p-value, strength and most notable
 * cell only if the table could be tested. Verdict builds its text from that summary alone, without
 * looking at `test.tested`, so a caller has to check this first.
 */
#include "evaluation/report/crosstab_summary.h"

#include <cmath>

#include "evaluation/counting/monte_carlo.h"
#include "evaluation/report/german_numbers.h"

namespace {

// Cohen's bands for w, the effect size that Cramer's V times sqrt(min(rows, columns) - 1)
// is: from 0.1 small, from 0.3 medium, from 0.5 large.
const char* Strength(double cramers_v, int rows, int columns) {
  // For example, V = 0.3 with 3 rows and 5 columns gives w = 0.3 * sqrt(2), about 0.42: "mittel".
  const double w = cramers_v * std::sqrt(static_cast<double>(std::min(rows, columns) - 1));
  return w < 0.1 ? "kaum merklich" : w < 0.3 ? "schwach" : w < 0.5 ? "mittel" : "stark";
}

}  // namespace

const char kUndecodableMeaning[] =
    "Nicht entschluesselbar ist ein Code, wenn der Teilnehmer keine Antwort gegeben hat oder "
    "seine Antworten mit einem Vorzeichen oder einer Null begannen: dann laesst sich nicht "
    "sicher sagen, welche Antwort zu welcher Frage gehoert. Solche Codes zaehlen mit, gehen "
    "aber in keinen Anteil ein.";

const char kNoTestReason[] = "weniger als zwei Zeilen oder Spalten mit Antworten";

std::string LowExpectedWarning() {
  // The cast keeps the decimals out of the text, as std::to_string writes a floating-point value
  // with six of them.
  return "der erwarteten Anzahlen sind kleiner als " +
         std::to_string(static_cast<int>(kLowExpectedCount)) + ", der p-Wert ist unsicher";
}

CrossTableSummary Summarize(const CrossTable& table) {
  CrossTableSummary summary{};
  summary.pair = table.pair();
  summary.total = table.Total();
  for (int row = 0; row < kOptionsPerQuestion; ++row) {
    CrossTableSummary::Row& shown = summary.rows[row];
    shown.total = table.RowTotal(row);
    for (int column = 0; column < kOptionsPerQuestion; ++column) {
      // For a row without answers `of` is 0, so a share must not be divided out unchecked.
      shown.cells[column] = {table.counts()[row][column], shown.total};
    }
  }
  CrossTableSummary::Row& sum = summary.rows[kSumRow];
  sum.total = summary.total;
  for (int column = 0; column < kOptionsPerQuestion; ++column) {
    sum.cells[column] = {table.ColumnTotal(column), summary.total};
  }

  summary.test = TestIndependence(table.counts());
  // This flag is about the test's own p-value, even where a simulated one replaces it below.
  summary.p_below_shown = summary.test.p_value < kSmallestShownPValue;
  summary.few_expected = summary.test.low_expected_share > kMostLowExpectedShare;
  // Without a test the defaults stay: p_value 1, not dependent, an empty strength and cell 0, 0.
  if (!summary.test.tested) return summary;

  summary.simulated = summary.few_expected;
  summary.p_value = summary.simulated ? MonteCarloPValue(table.counts()) : summary.test.p_value;
  // Strictly below: a p-value of exactly the level counts as not shown, which fits the "nicht
  // unter" in Verdict.
  summary.shown_dependent = summary.p_value < kSignificanceLevel;
  int rows = 0;
  int columns = 0;
  for (int i = 0; i < kOptionsPerQuestion; ++i) {
    // Only rows and columns with answers count towards w. With 3 of 5 rows filled and V = 0.3,
    // counting the empty ones too would give 0.6, "stark", instead of 0.42, "mittel".
    rows += table.RowTotal(i) != 0 ? 1 : 0;
    columns += table.ColumnTotal(i) != 0 ? 1 : 0;
  }
  summary.strength = Strength(summary.test.cramers_v, rows, columns);
  // Lies below every absolute value, so that the first cell is taken even with a residual of 0;
  // among equals the first in row order stays.
  double furthest = -1;
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      if (std::abs(summary.test.residuals[r][c]) > furthest) {
        furthest = std::abs(summary.test.residuals[r][c]);
        summary.notable_row = r;
        summary.notable_column = c;
      }
    }
  }
  return summary;
}

std::string Verdict(const CrossTableSummary& summary) {
  // Questions are numbered from 0 in the pair and from 1 in the text.
  const std::string questions = "Frage " + std::to_string(summary.pair.rows + 1) + " und Frage " +
                                std::to_string(summary.pair.columns + 1);
  // `simulated` is asked first because p_below_shown does not describe the Monte Carlo value.
  const std::string p = summary.simulated
                            ? "p = " + Decimal(summary.p_value, 4) + " aus " +
                                  Grouped(kMonteCarloTables) +
                                  " Zufallstabellen, da viele erwartete Anzahlen klein sind"
                        : summary.p_below_shown ? "p < " + Decimal(kSmallestShownPValue, 4)
                                                : "p = " + Decimal(summary.p_value, 4);
  if (!summary.shown_dependent) {
    return "Ein Zusammenhang zwischen den Antworten auf " + questions +
           " ist nicht nachgewiesen (" + p + ", nicht unter " + Decimal(kSignificanceLevel, 2) +
           "); das heisst nicht, dass es keinen gibt: die Daten reichen nicht, ihn zu zeigen.";
  }
  // The cell was chosen by absolute value; its sign now tells whether more or fewer than expected
  // gave this pair of answers.
  const double residual = summary.test.residuals[summary.notable_row][summary.notable_column];
  return "Die Antworten auf " + questions + " haengen zusammen (" + p + ", unter " +
         Decimal(kSignificanceLevel, 2) + "); der Zusammenhang ist " + summary.strength +
         " (Cramers V = " + Decimal(summary.test.cramers_v, 2) +
         "). Am deutlichsten: " + std::string(OptionText(summary.pair.rows, summary.notable_row)) +
         " bei " + std::string(OptionText(summary.pair.columns, summary.notable_column)) + " (" +
         (residual > 0 ? "mehr" : "weniger") + " als erwartet).";
}

std::string SubgroupText(const Tally& tally) {
  std::string text;
  for (const AnswerFilter& filter : tally.filters()) {
    // Empty text marks the first filter: two filters A and B become "nur Teilnehmer mit A und B".
    text += (text.empty() ? "nur Teilnehmer mit " : " und ") + DescribeFilter(filter);
  }
  return text;
}
