/*
 * Walks through every table that has the observed row and column totals and adds up the
 * probabilities of those at least as far from independence as the observed one. ExactPValue first
 * takes the bound from TablesWithTotalsAtMost and starts the walk only when it is within the
 * limit. The walk is a recursion: FillRow and FillCell share one table and the column totals still
 * open, and Count weighs each finished table.
 */
#include "evaluation/counting/exact_test.h"

#include <algorithm>
#include <vector>

#include "evaluation/counting/log_factorial.h"

namespace {

// The number of ways `total` splits into `parts` ordered parts, C(total + parts - 1,
// parts - 1), growing no further once above `cap`.
double Splits(std::uint64_t total, int parts, double cap) {
  // Each step gives a whole binomial, C(total + i, i): 4 into 3 parts is 5, then 5 * 6 / 2 = 15.
  double ways = 1;
  for (int i = 1; i < parts && ways <= cap; ++i) {
    ways = ways * static_cast<double>(total + static_cast<std::uint64_t>(i)) / i;
  }
  return ways;
}

// The largest line is left out because the others and the totals across fix it. Those totals are
// otherwise ignored, so the product can exceed the true number of tables but not fall below it.
template <typename TotalsOfLines>
double SplitsOfAllButTheLargest(const TotalsOfLines& totals, int parts, double cap) {
  const auto largest = std::max_element(totals.begin(), totals.end());
  double ways = 1;
  for (auto it = totals.begin(); it != totals.end() && ways <= cap; ++it) {
    if (it != largest && *it != 0) ways *= Splits(*it, parts, cap);
  }
  return ways;
}

// Every table with the observed totals, row by row over the used rows and columns; the
// last used row and in each row the last used column take what is left.
template <std::size_t Rows>
class Enumeration {
 public:
  Enumeration(const MarginsOfRows<Rows>& margins, double observed)
      : margins_(margins), observed_(observed) {
    for (std::size_t r = 0; r < Rows; ++r) {
      if (margins.rows[r] != 0) rows_.push_back(r);
    }
    for (int i = 0; i < kOptionsPerQuestion; ++i) {
      if (margins.columns[i] != 0) columns_.push_back(i);
    }
    columns_left_ = margins.columns;
    // ln of (prod row totals!)(prod column totals!) / total!, shared by every table.
    log_shared_ = -LogFactorial(margins.total);
    for (std::size_t r = 0; r < Rows; ++r) log_shared_ += LogFactorial(margins.rows[r]);
    for (int i = 0; i < kOptionsPerQuestion; ++i) log_shared_ += LogFactorial(margins.columns[i]);
  }

  void Run() { FillRow(0); }
  double p_value() const { return std::min(1.0, p_value_); }
  std::uint64_t tables() const { return tables_; }

 private:
  void FillRow(std::size_t row) {
    if (row + 1 == rows_.size()) {
      // What the columns have left sums to this row's total, since both margins have the same sum,
      // so it fits without a check.
      for (int column : columns_) table_[rows_[row]][column] = columns_left_[column];
      Count();
      return;
    }
    FillCell(row, 0, margins_.rows[rows_[row]]);
  }

  void FillCell(std::size_t row, std::size_t column, std::uint64_t row_left) {
    const std::size_t r = rows_[row];
    const int c = columns_[column];
    if (column + 1 == columns_.size()) {
      if (row_left > columns_left_[c]) return;
      table_[r][c] = row_left;
      columns_left_[c] -= row_left;
      FillRow(row + 1);
      columns_left_[c] += row_left;
      return;
    }
    std::uint64_t later = 0;  // what the columns after this one can still take
    for (std::size_t i = column + 1; i < columns_.size(); ++i) later += columns_left_[columns_[i]];
    // With 5 left and room for 3 later, at least 2 must go here; a smaller count could not
    // complete the row.
    const std::uint64_t low = row_left > later ? row_left - later : 0;
    const std::uint64_t high = std::min(row_left, columns_left_[c]);
    for (std::uint64_t count = low; count <= high; ++count) {
      table_[r][c] = count;
      columns_left_[c] -= count;
      FillCell(row, column + 1, row_left - count);
      // Put back, so that the next count starts from the same open totals.
      columns_left_[c] += count;
    }
  }

  void Count() {
    ++tables_;
    if (!AtLeastAsFar(PearsonChiSquare(table_, margins_), observed_)) return;
    // Cells outside the used lines are 0 and add ln 0! = 0, so they are skipped. For rows 3 1 and
    // 1 3, the five tables weigh 1, 16, 36, 16 and 1 of 70; all but the middle one count, 34/70 =
    // 0.486.
    double log_probability = log_shared_;
    for (std::size_t r : rows_) {
      for (int c : columns_) log_probability -= LogFactorial(table_[r][c]);
    }
    p_value_ += PortableExp(log_probability);
  }

  const MarginsOfRows<Rows>& margins_;
  const double observed_;
  std::vector<std::size_t> rows_;
  std::vector<int> columns_;
  Totals columns_left_;
  CountRows<Rows> table_{};
  double log_shared_ = 0;
  double p_value_ = 0;
  std::uint64_t tables_ = 0;
};

}  // namespace

template <std::size_t Rows>
double TablesWithTotalsAtMost(const MarginsOfRows<Rows>& margins) {
  constexpr double kCap = 1e18;  // far above any limit asked for
  return std::min(SplitsOfAllButTheLargest(margins.rows, margins.used_columns, kCap),
                  SplitsOfAllButTheLargest(margins.columns, margins.used_rows, kCap));
}

template <std::size_t Rows>
ExactTest ExactPValue(const CountRows<Rows>& counts, const MarginsOfRows<Rows>& margins,
                      std::uint64_t most_tables) {
  ExactTest test;
  if (margins.used_rows < 2 || margins.used_columns < 2) return test;
  // The bound decides, not the true number, so a table can be refused although fewer than
  // `most_tables` exist.
  if (TablesWithTotalsAtMost(margins) > static_cast<double>(most_tables)) return test;
  Enumeration<Rows> enumeration(margins, PearsonChiSquare(counts, margins));
  enumeration.Run();
  test.done = true;
  test.p_value = enumeration.p_value();
  test.tables = enumeration.tables();
  return test;
}

template double TablesWithTotalsAtMost(const Margins&);
template double TablesWithTotalsAtMost(const MarginsOfRows<kMostGroups>&);
template ExactTest ExactPValue(const CountMatrix&, const Margins&, std::uint64_t);
template ExactTest ExactPValue(const GroupCounts&, const MarginsOfRows<kMostGroups>&,
                               std::uint64_t);
