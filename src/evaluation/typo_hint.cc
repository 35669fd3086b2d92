#include "evaluation/typo_hint.h"

#include <algorithm>
#include <cstring>

#include "core/participant_code.h"
#include "evaluation/code_line.h"
#include "evaluation/decoded_code.h"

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

}  // namespace

std::optional<std::int32_t> TypoHint(std::string_view line) {
  std::string_view digits = TrimmedLine(line);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  // An extra digit makes a code at most one digit longer than int32's ten.
  constexpr std::size_t kMostDigits = 11;
  if (digits.empty() || digits.size() > kMostDigits ||
      !std::all_of(digits.begin(), digits.end(), IsDecimalDigit)) {
    return std::nullopt;
  }
  const std::size_t count = digits.size();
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
