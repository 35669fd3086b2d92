// Numbers as a German reader writes them: "41,4", "12.345".
#ifndef UMFRAGE_EVALUATION_WORDING_GERMAN_NUMBERS_H_
#define UMFRAGE_EVALUATION_WORDING_GERMAN_NUMBERS_H_

#include <cstdint>
#include <string>

// With a decimal comma, this many decimals and the thousands grouped by dots:
// Decimal(0.1234, 3) is "0,123", Decimal(2555813.3314, 3) is "2.555.813,331".
std::string Decimal(double value, int decimals);

// Grouped by thousands with dots from 1,000 on: "999", "1.000", "12.345".
std::string Grouped(std::uint64_t count);

// "41,4 %" of part in whole, one decimal; "0,0 %" of nothing.
std::string Percent(std::uint64_t part, std::uint64_t whole);

#endif  // UMFRAGE_EVALUATION_WORDING_GERMAN_NUMBERS_H_
