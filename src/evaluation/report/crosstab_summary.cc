#include "evaluation/report/crosstab_summary.h"

const char kNoTestReason[] = "weniger als zwei Zeilen oder Spalten mit Antworten";

std::string LowExpectedWarning() {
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
      shown.cells[column] = {table.counts()[row][column], shown.total};
    }
  }
  CrossTableSummary::Row& sum = summary.rows[kSumRow];
  sum.total = summary.total;
  for (int column = 0; column < kOptionsPerQuestion; ++column) {
    sum.cells[column] = {table.ColumnTotal(column), summary.total};
  }

  summary.test = TestIndependence(table.counts());
  summary.p_below_shown = summary.test.p_value < kSmallestShownPValue;
  summary.few_expected = summary.test.low_expected_share > kMostLowExpectedShare;
  return summary;
}
