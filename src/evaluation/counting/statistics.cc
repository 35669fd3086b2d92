#include "evaluation/counting/statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// The closed forms for whole degrees of freedom k: for even k, exp(-x/2) times the first
// k/2 terms of the series of exp(x/2); for odd k, erfc(sqrt(x/2)) plus the odd terms.
double ChiSquareUpperTail(double x, int degrees_of_freedom) {
  if (x <= 0) return 1;
  const double half = x / 2;
  double sum = 0;
  if (degrees_of_freedom % 2 == 0) {
    double term = 1;  // half^i / i!
    for (int i = 0; i < degrees_of_freedom / 2; ++i) {
      sum += term;
      term *= half / (i + 1);
    }
    return std::min(1.0, std::exp(-half) * sum);
  }
  double term = std::sqrt(x);  // x^((2i-1)/2) / (1 * 3 * ... * (2i-1))
  for (int i = 1; i <= (degrees_of_freedom - 1) / 2; ++i) {
    sum += term;
    term *= x / (2 * i + 1);
  }
  return std::min(1.0, std::erfc(std::sqrt(half)) + std::sqrt(2 / kPi) * std::exp(-half) * sum);
}

IndependenceTest TestIndependence(const CountMatrix& counts) {
  std::vector<int> rows;
  std::vector<int> columns;
  std::array<double, kOptionsPerQuestion> row_total{};
  std::array<double, kOptionsPerQuestion> column_total{};
  double total = 0;
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      const auto count = static_cast<double>(counts[r][c]);
      row_total[r] += count;
      column_total[c] += count;
      total += count;
    }
  }
  for (int i = 0; i < kOptionsPerQuestion; ++i) {
    if (row_total[i] > 0) rows.push_back(i);
    if (column_total[i] > 0) columns.push_back(i);
  }
  IndependenceTest test;
  if (rows.size() < 2 || columns.size() < 2) return test;

  int low_expected = 0;
  for (int r : rows) {
    for (int c : columns) {
      const double expected = row_total[r] * column_total[c] / total;
      const double difference = static_cast<double>(counts[r][c]) - expected;
      test.statistic += difference * difference / expected;
      test.residuals[r][c] = difference / std::sqrt(expected * (1 - row_total[r] / total) *
                                                    (1 - column_total[c] / total));
      if (expected < kLowExpectedCount) ++low_expected;
    }
  }
  test.tested = true;
  test.degrees_of_freedom = static_cast<int>((rows.size() - 1) * (columns.size() - 1));
  test.p_value = ChiSquareUpperTail(test.statistic, test.degrees_of_freedom);
  const auto smaller_side = static_cast<double>(std::min(rows.size(), columns.size()));
  test.cramers_v = std::sqrt(test.statistic / (total * (smaller_side - 1)));
  test.low_expected_share = low_expected / static_cast<double>(rows.size() * columns.size());
  return test;
}
