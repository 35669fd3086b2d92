#include "evaluation/reading/typo_hint.h"

#include <cstdint>

#include "evaluation/reading/code_line.h"
#include "evaluation/reading/decoded_code.h"
#include "evaluation/reading/letter_digits.h"

namespace {

// An extra digit makes a code at most one digit longer than int32's ten.
constexpr std::size_t kMostDigits = 11;
constexpr std::size_t kMostCodeDigits = 10;

// Whether a number of `count` digits, leading zeros included, is a code with five answers.
// Each slip is such a number, so this is all the work a candidate costs.
bool IsFiveAnswerCode(std::int64_t value, std::size_t count) {
  if (count > kMostCodeDigits || value > INT32_MAX) return false;
  DecodedCode decoded{};
  return DecodeInto(static_cast<std::int32_t>(value), decoded) &&
         decoded.status == CodeStatus::kFiveAnswers;
}

// The code found among the slips, unless a second, different one is: then none is the one.
class Candidates {
 public:
  void Consider(std::int64_t value, std::size_t count) {
    if (several_ || !IsFiveAnswerCode(value, count)) return;
    if (!first_) {
      first_ = static_cast<std::int32_t>(value);
    } else if (*first_ != value) {
      several_ = true;
    }
  }
  std::optional<std::int32_t> OnlyOne() const { return several_ ? std::nullopt : first_; }

 private:
  std::optional<std::int32_t> first_;
  bool several_ = false;
};

}  // namespace

std::optional<std::int32_t> TypoHint(std::string_view line) {
  const std::optional<DigitGroups> groups = ReadDigitGroups(TrimmedLine(line));
  if (!groups || groups->sign == "-") return std::nullopt;
  const std::string& digits = groups->digits;
  const std::size_t count = digits.size();
  if (count > kMostDigits) return std::nullopt;
  // Each slip's number is made from the line's: `power[k]` is 10^k, `head[i]` the number
  // of the first i digits, `tail[i]` that of the last i.
  std::int64_t power[kMostDigits + 2];
  std::int64_t head[kMostDigits + 1];
  std::int64_t tail[kMostDigits + 1];
  power[0] = 1;
  for (std::size_t k = 1; k < kMostDigits + 2; ++k) power[k] = power[k - 1] * 10;
  head[0] = 0;
  tail[0] = 0;
  for (std::size_t i = 0; i < count; ++i) {
    head[i + 1] = head[i] * 10 + (digits[i] - '0');
    tail[i + 1] = tail[i] + (digits[count - 1 - i] - '0') * power[i];
  }
  const std::int64_t value = head[count];
  const auto digit_at = [&](std::size_t i) { return std::int64_t{digits[i] - '0'}; };
  // Digits that are a code as they stand were only split in the wrong places.
  if (IsFiveAnswerCode(value, count)) return static_cast<std::int32_t>(value);
  Candidates candidates;
  for (std::size_t i = 0; i < count; ++i) {  // one digit changed
    const std::int64_t place = power[count - 1 - i];
    const std::int64_t without = value - digit_at(i) * place;
    for (std::int64_t digit = 0; digit <= 9; ++digit) {
      if (digit != digit_at(i)) candidates.Consider(without + digit * place, count);
    }
  }
  for (std::size_t i = 0; i + 1 < count; ++i) {  // two neighbours swapped
    const std::int64_t place = power[count - 2 - i];
    candidates.Consider(value + (digit_at(i + 1) - digit_at(i)) * 9 * place, count);
  }
  for (std::size_t i = 0; i < count; ++i) {  // a digit too many: leave one out
    candidates.Consider(head[i] * power[count - 1 - i] + tail[count - 1 - i], count - 1);
  }
  for (std::size_t i = 0; i <= count; ++i) {  // a digit lost: put one in
    const std::int64_t around = head[i] * power[count - i + 1] + tail[count - i];
    for (std::int64_t digit = 0; digit <= 9; ++digit) {
      candidates.Consider(around + digit * power[count - i], count + 1);
    }
  }
  return candidates.OnlyOne();
}

RejectionHint HintForRejected(LineResult result, std::string_view line) {
  RejectionHint hint;
  const std::optional<std::string> digits =
      result == LineResult::kNotAnInteger ? DigitsForLetters(line) : std::nullopt;
  hint.letters_for_digits = digits.has_value();
  DecodedCode decoded{};
  if (digits && ParseCodeLine(*digits, decoded) == LineResult::kCode) {
    hint.code = decoded.code;
  } else if (result != LineResult::kTooLong) {
    hint.code = TypoHint(digits ? std::string_view(*digits) : line);
  }
  return hint;
}
