/*
 * Lets the standard library format and round a number first, then rewrites the text: dots go into
 * the integer part and the point becomes a comma. Decimal and Grouped share one helper for the
 * dots. Percent goes through Decimal, so a share is rounded once, before any dot is placed.
 */
#include "evaluation/wording/german_numbers.h"

#include <iomanip>
#include <sstream>

namespace {

// The digits with a dot before each group of three from the right: "1234567" gives
// "1.234.567".
std::string GroupedDigits(const std::string& digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Seven digits get dots before i = 1 and i = 4, where 6 and 3 digits remain. Without the test
    // for i = 0, "123456" would start with a dot.
    if (i != 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string Decimal(double value, int decimals) {
  std::ostringstream text;
  // Rounding before grouping lets a carry reach the dots: 999.96 with one decimal is "1000.0" here
  // and ends as "1.000,0".
  text << std::fixed << std::setprecision(decimals) << value;
  const std::string plain = text.str();
  // The sign stays out of the grouping, otherwise "-123" would become "-.123".
  const std::size_t digits_from = plain[0] == '-' ? 1 : 0;
  const std::size_t point = plain.find('.');
  // With 0 decimals there is no point, and the integer part runs to the end.
  const std::size_t digits_end = point == std::string::npos ? plain.size() : point;
  std::string result = plain.substr(0, digits_from) +
                       GroupedDigits(plain.substr(digits_from, digits_end - digits_from));
  if (point != std::string::npos) result += ',' + plain.substr(point + 1);
  return result;
}

std::string Grouped(std::uint64_t count) { return GroupedDigits(std::to_string(count)); }

std::string Percent(std::uint64_t part, std::uint64_t whole) {
  const double share =
      whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
  return Decimal(share, 1) + " %";
}
