/*
 * Swaps look-alike letters in a copy of the line and keeps the copy only if ParseCodeLine finds a
 * number in it: "Otto" becomes "0tt0" and is dropped.
 */
#include "evaluation/reading/letter_digits.h"

#include "evaluation/reading/code_line.h"
#include "evaluation/reading/decoded_code.h"

std::optional<std::string> DigitsForLetters(std::string_view line) {
  std::string digits(line);
  bool replaced = false;
  for (char& c : digits) {
    const char digit = c == 'O' || c == 'o' ? '0' : c == 'l' || c == 'I' ? '1' : c;
    replaced = replaced || digit != c;
    c = digit;
  }
  if (!replaced) return std::nullopt;
  DecodedCode decoded{};
  const LineResult result = ParseCodeLine(digits, decoded);
  // Other results still return the digits: "99999999999O" gives "999999999990", though out of
  // range.
  if (result == LineResult::kNotAnInteger || result == LineResult::kBlank) return std::nullopt;
  return digits;
}
