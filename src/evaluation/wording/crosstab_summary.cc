#include "evaluation/wording/crosstab_summary.h"

#include <cmath>

#include "core/output_charset.h"
#include "evaluation/counting/exact_test.h"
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

// The p-value of one orientation only: rows the lower-numbered question, so that the
// random tables, and the sums of an exact p-value, are the same in either order.
void SetPValue(const CrossTable& table, CrossTableSummary& summary) {
  const bool turned = summary.pair.rows > summary.pair.columns;
  const CountMatrix counts = turned ? Transposed(table.counts()) : table.counts();
  const Margins margins = turned ? Transposed(summary.margins) : summary.margins;
  const ExactTest exact = ExactPValue(counts, margins);
  if (exact.done) {
    summary.source = PValueSource::kExact;
    summary.p_value = exact.p_value;
    summary.exact_tables = exact.tables;
  } else if (summary.few_expected) {
    summary.source = PValueSource::kMonteCarlo;
    summary.p_value = MonteCarloPValue(counts, margins);
  } else {
    summary.p_value = summary.test.p_value;  // source is kChiSquare from the start
  }
}

}  // namespace

const char kNoTestReason[] = "weniger als zwei Zeilen oder Spalten mit Antworten";

CrossTableSummary Summarize(const CrossTable& table) {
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
  if (!summary.test.tested) return summary;

  SetPValue(table, summary);
  summary.shown_dependent = summary.p_value < kSignificanceLevel;
  summary.strength =
      Strength(summary.test.cramers_v, summary.margins.used_rows, summary.margins.used_columns);
  summary.notable_cells = NotableCells(summary.test);
  return summary;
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
  const std::string p = VerdictPValue(summary);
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
