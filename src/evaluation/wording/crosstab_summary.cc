#include "evaluation/wording/crosstab_summary.h"

#include <algorithm>
#include <cmath>

#include "core/output_charset.h"
#include "evaluation/counting/exact_test.h"
#include "evaluation/counting/holm.h"
#include "evaluation/counting/monte_carlo.h"
#include "evaluation/wording/german_numbers.h"

namespace {

// Cohen's bands for w, the effect size that Cramer's V times sqrt(min(rows, columns) - 1)
// is: from 0.1 small, from 0.3 medium, from 0.5 large.
const char* Strength(double cramers_v, int rows, int columns) {
  const double w = cramers_v * std::sqrt(static_cast<double>(std::min(rows, columns) - 1));
  return w < 0.1 ? "kaum merklich" : w < 0.3 ? "schwach" : w < 0.5 ? "mittel" : "stark";
}

// Residuals this close to the largest are as large: they differ only by rounding.
constexpr double kEqualResiduals = 1e-9;

std::vector<std::pair<int, int>> NotableCells(const IndependenceTest& test) {
  double furthest = 0;
  for (const auto& row : test.residuals) {
    for (double residual : row) furthest = std::max(furthest, std::abs(residual));
  }
  std::vector<std::pair<int, int>> cells;
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      if (std::abs(test.residuals[r][c]) >= furthest * (1 - kEqualResiduals)) {
        cells.emplace_back(r, c);
      }
    }
  }
  return cells;
}

// "a", "a und b", "a, b und c".
std::string Listed(const std::vector<std::string>& items) {
  std::string listed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i != 0) listed += i + 1 == items.size() ? " und " : ", ";
    listed += items[i];
  }
  return listed;
}

// "die Zeile 2.) Volkswagen", "die Spalten 3.) Balkangebiet und 4.) Tuerkei".
std::string EmptyOptions(int question, const Totals& totals, const char* one, const char* many) {
  std::vector<std::string> options;
  for (int option = 0; option < kOptionsPerQuestion; ++option) {
    if (totals[option] != 0) continue;
    options.push_back(std::to_string(option + 1) + ".) " +
                      std::string(OptionText(question, option)));
  }
  if (options.empty()) return "";
  return std::string("die ") + (options.size() == 1 ? one : many) + " " + Listed(options);
}

// The verdict's p-value and where it comes from.
std::string VerdictPValue(const CrossTableSummary& summary) {
  switch (summary.source) {
    case PValueSource::kExact:
      return PValueText(summary.p_value, summary.source) + " exakt aus allen " +
             Grouped(summary.exact_tables) + " Tabellen mit diesen Zeilen- und Spaltensummen";
    case PValueSource::kMonteCarlo:
      return PValueText(summary.p_value, summary.source) + " aus " + Grouped(kMonteCarloTables) +
             " Zufallstabellen, da viele erwartete Anzahlen klein sind";
    case PValueSource::kChiSquare:
      break;
  }
  return PValueText(summary.p_value, summary.source);
}

void SetAdjusted(CrossTableSummary& summary, double adjusted_p_value, int tests) {
  summary.adjusted_p_value = adjusted_p_value;
  summary.tests = tests;
  summary.shown_dependent = summary.test.tested && adjusted_p_value < kSignificanceLevel;
}

// The p-value of one orientation only: rows the lower-numbered question, so that the
// random tables, and the sums of an exact p-value, are the same in either order.
void SetPValue(const CrossTable& table, CrossTableSummary& summary) {
  const bool turned = summary.pair.rows > summary.pair.columns;
  const CountMatrix counts = turned ? Transposed(table.counts()) : table.counts();
  const Margins margins = turned ? Transposed(summary.margins) : summary.margins;
  const ChosenPValue chosen = ChoosePValue(counts, margins, summary.test);
  summary.source = chosen.source;
  summary.p_value = chosen.p_value;
  summary.exact_tables = chosen.exact_tables;
}

}  // namespace

template <std::size_t Rows>
ChosenPValue ChoosePValue(const CountRows<Rows>& counts, const MarginsOfRows<Rows>& margins,
                          const IndependenceTestOf<Rows>& test) {
  ChosenPValue chosen;
  const ExactTest exact = ExactPValue(counts, margins);
  if (exact.done) {
    chosen.source = PValueSource::kExact;
    chosen.p_value = exact.p_value;
    chosen.exact_tables = exact.tables;
  } else if (test.low_expected_share > kMostLowExpectedShare) {
    chosen.source = PValueSource::kMonteCarlo;
    chosen.p_value = MonteCarloPValue(counts, margins);
  } else {
    chosen.p_value = test.p_value;
  }
  return chosen;
}

template ChosenPValue ChoosePValue(const CountMatrix&, const Margins&, const IndependenceTest&);
template ChosenPValue ChoosePValue(const GroupCounts&, const MarginsOfRows<kMostGroups>&,
                                   const IndependenceTestOf<kMostGroups>&);

const char kNoTestReason[] = "weniger als zwei Zeilen oder Spalten mit Antworten";

namespace {

// A summary's cells, totals and chi-square test, without its p-value.
CrossTableSummary SummarizeUntested(const CrossTable& table) {
  CrossTableSummary summary{};
  summary.pair = table.pair();
  summary.margins = MarginsOf(table.counts());
  summary.total = summary.margins.total;
  for (int row = 0; row < kOptionsPerQuestion; ++row) {
    CrossTableSummary::Row& shown = summary.rows[row];
    shown.total = summary.margins.rows[row];
    for (int column = 0; column < kOptionsPerQuestion; ++column) {
      shown.cells[column] = {table.counts()[row][column], shown.total};
    }
  }
  CrossTableSummary::Row& sum = summary.rows[kSumRow];
  sum.total = summary.total;
  for (int column = 0; column < kOptionsPerQuestion; ++column) {
    sum.cells[column] = {summary.margins.columns[column], summary.total};
  }
  summary.test = TestIndependence(table.counts(), summary.margins);
  summary.few_expected = summary.test.low_expected_share > kMostLowExpectedShare;
  return summary;
}

void SetStrengthAndCells(CrossTableSummary& summary) {
  summary.strength =
      Strength(summary.test.cramers_v, summary.margins.used_rows, summary.margins.used_columns);
  summary.notable_cells = NotableCells(summary.test);
}

}  // namespace

CrossTableSummary Summarize(const CrossTable& table) {
  CrossTableSummary summary = SummarizeUntested(table);
  if (!summary.test.tested) return summary;
  SetPValue(table, summary);
  SetAdjusted(summary, summary.p_value, 1);
  SetStrengthAndCells(summary);
  return summary;
}

CrossTableSummary Summarize(const CrossTable& table, const CrossTableSummary& same_questions) {
  CrossTableSummary summary = SummarizeUntested(table);
  if (!summary.test.tested) return summary;
  summary.source = same_questions.source;
  summary.p_value = same_questions.p_value;
  summary.exact_tables = same_questions.exact_tables;
  SetAdjusted(summary, same_questions.adjusted_p_value, same_questions.tests);
  SetStrengthAndCells(summary);
  return summary;
}

void AdjustForTests(std::vector<CrossTableSummary>& summaries) {
  // The distinct tested pairs, each with the first summary of its questions.
  std::vector<std::size_t> distinct;
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    if (!summaries[i].test.tested) continue;
    const bool seen = std::any_of(distinct.begin(), distinct.end(), [&](std::size_t earlier) {
      return SameQuestions(summaries[earlier].pair, summaries[i].pair);
    });
    if (!seen) distinct.push_back(i);
  }
  if (distinct.size() < 2) return;
  std::vector<double> p_values;
  for (std::size_t i : distinct) p_values.push_back(summaries[i].p_value);
  const std::vector<double> adjusted = HolmAdjusted(p_values);
  const int tests = static_cast<int>(distinct.size());
  for (CrossTableSummary& summary : summaries) {
    for (std::size_t k = 0; k < distinct.size(); ++k) {
      if (summary.test.tested && SameQuestions(summaries[distinct[k]].pair, summary.pair)) {
        SetAdjusted(summary, adjusted[k], tests);
      }
    }
  }
}

CrossTableSummaries SummarizeCrossTables(const Tally& tally) {
  CrossTableSummaries summaries;
  for (const CrossTable& table : tally.PairTables()) summaries.pairs.push_back(Summarize(table));
  AdjustForTests(summaries.pairs);
  for (const CrossTable& table : tally.crosstabs()) {
    const auto same = std::find_if(
        summaries.pairs.begin(), summaries.pairs.end(),
        [&](const CrossTableSummary& pair) { return SameQuestions(pair.pair, table.pair()); });
    if (same != summaries.pairs.end()) {
      summaries.asked.push_back(Summarize(table, *same));
      continue;
    }
    // A pair asked again, in either order, is the same test: drawn or enumerated once.
    const auto before = std::find_if(
        summaries.asked.begin(), summaries.asked.end(),
        [&](const CrossTableSummary& asked) { return SameQuestions(asked.pair, table.pair()); });
    summaries.asked.push_back(before != summaries.asked.end() ? Summarize(table, *before)
                                                              : Summarize(table));
  }
  if (summaries.pairs.empty()) AdjustForTests(summaries.asked);
  return summaries;
}

std::string PValueText(double p_value, PValueSource source) {
  if (p_value < kSmallestShownPValue && source != PValueSource::kMonteCarlo) {
    return "p < " + Decimal(kSmallestShownPValue, 4);
  }
  return "p = " + Decimal(p_value, 4);
}

std::string StatisticsPValueText(const CrossTableSummary& summary) {
  if (summary.source == PValueSource::kExact) {
    return PValueText(summary.p_value, summary.source) + " (exakt)";
  }
  return PValueText(summary.test.p_value);
}

std::string Verdict(const CrossTableSummary& summary, Charset charset) {
  const auto own = [charset](std::string_view utf8) { return InCharset(utf8, charset); };
  const std::string questions = "Frage " + std::to_string(summary.pair.rows + 1) + " und Frage " +
                                std::to_string(summary.pair.columns + 1);
  const std::string p = VerdictPValue(summary) + own(AdjustedPValueText(summary));
  if (!summary.shown_dependent) {
    return "Ein Zusammenhang zwischen den Antworten auf " + questions +
           " ist nicht nachgewiesen (" + p + ", nicht unter " + Decimal(kSignificanceLevel, 2) +
           own("); das heißt nicht, dass es keinen gibt: die Daten reichen nicht, ihn zu zeigen.");
  }
  std::vector<std::string> cells;
  for (const auto& [row, column] : summary.notable_cells) {
    cells.push_back(std::string(OptionText(summary.pair.rows, row)) + " bei " +
                    std::string(OptionText(summary.pair.columns, column)) + " (" +
                    (summary.test.residuals[row][column] > 0 ? "mehr" : "weniger") +
                    " als erwartet)");
  }
  return "Die Antworten auf " + questions + own(" hängen zusammen (") + p + ", unter " +
         Decimal(kSignificanceLevel, 2) + "); der Zusammenhang ist " + summary.strength +
         own(" (Cramérs V = ") + Decimal(summary.test.cramers_v, 2) +
         "). Am deutlichsten: " + Listed(cells) + ".";
}

std::string AdjustedPValueText(const CrossTableSummary& summary) {
  if (summary.tests < 2) return "";
  return ", bereinigt für " + std::to_string(summary.tests) + " Tests nach Holm: " +
         PValueText(summary.adjusted_p_value, summary.source);
}

std::string EmptyLinesText(const CrossTableSummary& summary) {
  if (!summary.test.tested) return "";
  std::vector<std::string> parts;
  for (const std::string& part :
       {EmptyOptions(summary.pair.rows, summary.margins.rows, "Zeile", "Zeilen"),
        EmptyOptions(summary.pair.columns, summary.margins.columns, "Spalte", "Spalten")}) {
    if (!part.empty()) parts.push_back(part);
  }
  if (parts.empty()) return "";
  return "Ohne Codes und daher nicht im Test: " + Listed(parts) + ".";
}
