/*
 * Writes numbers the German way, with a decimal comma and points between thousands, by rewriting
 * plain digits.
 */
#include "evaluation/report/german_numbers.h"

#include <cstdio>

std::string Decimal(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string result = text;
  for (char& c : result) {
    if (c == '.') c = ',';
  }
  return result;
}

std::string Grouped(std::uint64_t count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A point goes where a multiple of three digits is left: 1234567 becomes 1.234.567.
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return grouped;
}

std::string Percent(std::uint64_t part, std::uint64_t whole) {
  // A whole of 0 gives "0,0 %" instead of a division by zero.
  const double share =
      whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
  return Decimal(share, 1) + " %";
}
