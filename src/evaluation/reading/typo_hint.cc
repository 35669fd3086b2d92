#include "evaluation/reading/typo_hint.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/participant_code.h"
#include "evaluation/reading/code_line.h"
#include "evaluation/reading/decoded_code.h"

namespace {

// Whether these digits spell a code with five answers.
bool IsFiveAnswerCode(const char* digits, std::size_t count, std::int32_t& code) {
  if (count == 0 || count > 10) return false;
  std::int64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + (digits[i] - '0');
  DecodedCode decoded{};
  if (value > INT32_MAX || !DecodeInto(static_cast<std::int32_t>(value), decoded) ||
      decoded.status != CodeStatus::kFiveAnswers) {
    return false;
  }
  code = decoded.code;
  return true;
}

// The distinct codes found among the slips, up to the second: two are already too many.
class Candidates {
 public:
  void Consider(const char* digits, std::size_t count) {
    std::int32_t code = 0;
    if (found_ < 2 && IsFiveAnswerCode(digits, count, code) && (found_ == 0 || code != first_)) {
      if (found_ == 0) first_ = code;
      ++found_;
    }
  }
  std::optional<std::int32_t> OnlyOne() const {
    return found_ == 1 ? std::optional<std::int32_t>(first_) : std::nullopt;
  }

 private:
  int found_ = 0;
  std::int32_t first_ = 0;
};

// The line's digits, when it is digits alone or digits split by one kind of separator as
// long numbers are written ("14 7238409", "147.238.419"); "" otherwise.
std::string DigitsOf(std::string_view text, std::size_t at_most) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::string digits;
  char separator = '\0';
  for (char c : text) {
    if (IsDecimalDigit(c)) {
      if (digits.size() == at_most) return "";
      digits += c;
    } else if ((c == ' ' || c == '.' || c == '\'') && (separator == '\0' || c == separator)) {
      separator = c;
    } else {
      return "";
    }
  }
  return digits;
}

}  // namespace

std::optional<std::int32_t> TypoHint(std::string_view line) {
  // An extra digit makes a code at most one digit longer than int32's ten.
  constexpr std::size_t kMostDigits = 11;
  const std::string digits = DigitsOf(TrimmedLine(line), kMostDigits);
  if (digits.empty()) return std::nullopt;
  // Digits that are a code as they stand were only split in the wrong places.
  std::int32_t as_written = 0;
  if (IsFiveAnswerCode(digits.data(), digits.size(), as_written)) return as_written;
  // DigitsOf keeps to kMostDigits; the bound is said again where the slips are made.
  const std::size_t count = std::min(digits.size(), kMostDigits);
  char slip[kMostDigits + 1];
  Candidates candidates;
  std::memcpy(slip, digits.data(), count);
  for (std::size_t i = 0; i < count; ++i) {  // one digit changed
    for (char digit = '0'; digit <= '9'; ++digit) {
      slip[i] = digit;
      if (digit != digits[i]) candidates.Consider(slip, count);
    }
    slip[i] = digits[i];
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {  // two neighbours swapped
    std::swap(slip[i], slip[i + 1]);
    candidates.Consider(slip, count);
    std::swap(slip[i], slip[i + 1]);
  }
  for (std::size_t i = 0; i < count; ++i) {  // a digit too many: leave one out
    std::memcpy(slip, digits.data(), i);
    std::memcpy(slip + i, digits.data() + i + 1, count - i - 1);
    candidates.Consider(slip, count - 1);
  }
  for (std::size_t i = 0; i <= count; ++i) {  // a digit lost: put one in
    std::memcpy(slip, digits.data(), i);
    std::memcpy(slip + i + 1, digits.data() + i, count - i);
    for (char digit = '0'; digit <= '9'; ++digit) {
      slip[i] = digit;
      candidates.Consider(slip, count + 1);
    }
  }
  return candidates.OnlyOne();
}
