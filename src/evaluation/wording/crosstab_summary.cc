#include "evaluation/wording/crosstab_summary.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/output_charset.h"
#include "evaluation/counting/exact_test.h"
#include "evaluation/counting/holm.h"
#include "evaluation/counting/monte_carlo.h"
#include "evaluation/wording/german_numbers.h"

namespace {

// Cohen's bands for w, the effect size that Cramer's V times sqrt(k - 1) is, k the table's
// smaller side: from 0.1 small, from 0.3 medium, from 0.5 large; below, hardly noticeable.
struct StrengthBand {
  double from_w;
  const char* name;
};
constexpr StrengthBand kStrengthBands[] = {{0.1, "schwach"}, {0.3, "mittel"}, {0.5, "stark"}};
constexpr int kBandCount = static_cast<int>(sizeof kStrengthBands / sizeof kStrengthBands[0]);
const char kBelowTheBands[] = "kaum merklich";

// V as the statistics line and the verdict show it, to three places.
constexpr int kVDecimals = 3;
constexpr int kVScale = 1000;
std::string ShownV(double cramers_v) { return Decimal(cramers_v, kVDecimals); }

// The least V of a band, in thousandths, for a table whose smaller side has this many rows
// or columns: rounded up, so that a V shown at the bound is in the band.
int BandFromV(int band, int smaller_side) {
  constexpr double kRounding = 1e-9;  // 0.1 / sqrt(4) is 0.05, not a hair above
  return static_cast<int>(std::ceil(kVScale * kStrengthBands[band].from_w /
                                        std::sqrt(static_cast<double>(smaller_side - 1)) -
                                    kRounding));
}

// V in thousandths as it is shown: the band is chosen by the figures the sentence shows,
// so that they never contradict it.
int ShownThousandths(double cramers_v) {
  std::string digits = ShownV(cramers_v);
  digits.erase(digits.find(','), 1);
  return std::stoi(digits);
}

// The highest band V reaches, -1 below them all.
int StrengthBandOf(double cramers_v, int smaller_side) {
  const int shown = ShownThousandths(cramers_v);
  int reached = 0;
  while (reached < kBandCount && shown >= BandFromV(reached, smaller_side)) ++reached;
  return reached - 1;
}

// A bound to two places where that is all of it ("0,25"), else to three ("0,354").
std::string BoundText(int thousandths) {
  return Decimal(thousandths / static_cast<double>(kVScale), thousandths % 10 == 0 ? 2 : 3);
}

// "bei fünf Antworten je Frage gilt ein V ab 0,25 als stark": the bounds of the table's own
// size around its V, in UTF-8.
std::string StrengthBounds(const CrossTableSummary& summary) {
  static const char* const kNumberWords[] = {"", "", "zwei", "drei", "vier", "fünf"};
  const int rows = summary.margins.used_rows;
  const int columns = summary.margins.used_columns;
  const int smaller_side = std::min(rows, columns);
  const char* const chosen =
      rows == kOptionsPerQuestion && columns == kOptionsPerQuestion ? "" : " gewählten";
  std::string size = "bei " + std::string(kNumberWords[rows]) + chosen + " Antworten ";
  size += rows == columns ? "je Frage"
                          : "auf Frage " + std::to_string(summary.pair.rows + 1) + " und " +
                                kNumberWords[columns] + " auf Frage " +
                                std::to_string(summary.pair.columns + 1);
  const int band = StrengthBandOf(summary.test.cramers_v, smaller_side);
  const auto from = [smaller_side](int shown) {
    return "ab " + BoundText(BandFromV(shown, smaller_side)) + " als " + kStrengthBands[shown].name;
  };
  std::string bounds;
  if (band < 0) {
    bounds = "erst " + from(0);
  } else if (band + 1 < kBandCount) {
    bounds = from(band) + ", " + from(band + 1);
  } else {
    bounds = from(band);
  }
  return size + " gilt ein V " + bounds;
}

const char* Strength(double cramers_v, int smaller_side) {
  const int band = StrengthBandOf(cramers_v, smaller_side);
  return band < 0 ? kBelowTheBands : kStrengthBands[band].name;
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
  summary.shown_dependent = summary.test.tested && ShownDependent(adjusted_p_value);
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

// The residuals with rows and columns swapped.
template <typename Cells>
Cells TransposedCells(const Cells& cells) {
  Cells transposed{};
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) transposed[c][r] = cells[r][c];
  }
  return transposed;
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

  // Sums in another order round differently: the figures of one orientation only, the
  // residuals turned back to the table's.
  const bool turned = summary.pair.rows > summary.pair.columns;
  const CountMatrix counts = turned ? Transposed(table.counts()) : table.counts();
  const Margins margins = turned ? Transposed(summary.margins) : summary.margins;
  summary.test = TestIndependence(counts, margins);
  if (turned) summary.test.residuals = TransposedCells(summary.test.residuals);
  summary.few_expected = summary.test.low_expected_share > kMostLowExpectedShare;
  return summary;
}

void SetStrengthAndCells(CrossTableSummary& summary) {
  summary.strength = Strength(summary.test.cramers_v,
                              std::min(summary.margins.used_rows, summary.margins.used_columns));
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

int NotableMark(const CrossTableSummary& summary, int row, int column) {
  if (!summary.test.tested || !summary.shown_dependent) return 0;
  const double residual = summary.test.residuals[row][column];
  return residual > kNotableResidual ? 1 : residual < -kNotableResidual ? -1 : 0;
}

std::string CellShare(const CrossTableSummary::Cell& cell) {
  return cell.of == 0 ? "–" : Percent(cell.count, cell.of);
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
  p_values.reserve(distinct.size());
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
  return PValueWithSourceText(summary.p_value, summary.source);
}

std::string PValueWithSourceText(double p_value, PValueSource source) {
  std::string p = PValueText(p_value, source);
  switch (source) {
    case PValueSource::kExact:
      return p + " (exakt)";
    case PValueSource::kMonteCarlo:
      return p + " (Monte-Carlo)";
    case PValueSource::kChiSquare:
      break;
  }
  return p;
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
  // Each cell by its two questions and their options, quoted: "Frage 3 „Bin Lehrling“
  // zusammen mit Frage 4 „Lebe bei meinen Eltern“".
  const auto option = [&own](int question, int index) {
    return "Frage " + std::to_string(question + 1) + " " + own("„") +
           std::string(OptionText(question, index)) + own("“");
  };
  std::vector<std::string> cells;
  for (const auto& [row, column] : summary.notable_cells) {
    cells.push_back(
        option(summary.pair.rows, row) + " zusammen mit " + option(summary.pair.columns, column) +
        " (" + (summary.test.residuals[row][column] > 0 ? "mehr" : "weniger") + " als erwartet)");
  }
  return "Die Antworten auf " + questions + own(" hängen zusammen (") + p + ", unter " +
         Decimal(kSignificanceLevel, 2) + "); der Zusammenhang ist " + summary.strength +
         own(" (Cramérs V = ") + ShownV(summary.test.cramers_v) + "; " +
         own(StrengthBounds(summary)) + "). Am deutlichsten: " + Listed(cells) + ".";
}

std::string AdjustedPValueText(const CrossTableSummary& summary) {
  if (summary.tests < 2) return "";
  return ", bereinigt für " + std::to_string(summary.tests) +
         " Tests nach Holm: " + PValueText(summary.adjusted_p_value, summary.source);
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
