#include "evaluation/counting/holm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <random>

namespace {

// The expected values are R 4.2.2's p.adjust(p, method = "holm"), printed with %.17g.
TEST(HolmAdjusted, AgreesWithR) {
  const struct {
    const char* what;
    std::vector<double> p, r;
  } cases[] = {
      {"four, unsorted", {0.01, 0.04, 0.03, 0.005}, {0.03, 0.06, 0.06, 0.02}},
      {"three tied, the tie keeps its first factor",
       {0.02, 0.02, 0.02, 0.5},
       {0.08, 0.08, 0.08, 0.5}},
      {"five, two tied at the top", {0.3, 0.001, 0.3, 0.04, 0.0125}, {0.6, 0.005, 0.6, 0.12, 0.05}},
      {"one test is unchanged", {0.8}, {0.8}},
      {"capped at 1", {0.9, 0.95, 0.99}, {1, 1, 1}},
      {"ten, the running maximum lifts four",
       {0.01, 0.011, 0.012, 0.013, 0.2, 0.2, 0.0001, 0.5, 1, 0.049},
       {0.09, 0.09, 0.09, 0.09, 0.8, 0.8, 0.001, 1, 1, 0.245}},
      {"none", {}, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    const std::vector<double> adjusted = HolmAdjusted(row.p);
    ASSERT_EQ(adjusted.size(), row.r.size());
    for (std::size_t i = 0; i < adjusted.size(); ++i) EXPECT_DOUBLE_EQ(adjusted[i], row.r[i]) << i;
  }
}

// On random p-values with ties: never below the p-value itself, at most 1, in the same order
// as the p-values (equal ones equal), and the smallest exactly n times the smallest p.
TEST(HolmAdjusted, IsMonotoneAndBounded) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> thousandths(0, 1000);
  for (int round = 0; round < 200; ++round) {
    std::vector<double> p(1 + round % 12);
    for (double& value : p) value = thousandths(random) / 1000.0 / (round % 3 == 0 ? 50 : 1);
    const std::vector<double> adjusted = HolmAdjusted(p);
    for (std::size_t i = 0; i < p.size(); ++i) {
      EXPECT_GE(adjusted[i], p[i]);
      EXPECT_LE(adjusted[i], 1.0);
      for (std::size_t j = 0; j < p.size(); ++j) {
        if (p[i] < p[j]) {
          EXPECT_LE(adjusted[i], adjusted[j]);
        }
        if (p[i] == p[j]) {
          EXPECT_EQ(adjusted[i], adjusted[j]);
        }
      }
    }
    const double smallest = *std::min_element(p.begin(), p.end());
    EXPECT_EQ(*std::min_element(adjusted.begin(), adjusted.end()),
              std::min(1.0, static_cast<double>(p.size()) * smallest));
  }
}

}  // namespace
