#include "evaluation/reading/decoded_code.h"

#include <array>
#include <cstdint>

#include "core/participant_code.h"

namespace {

constexpr std::int32_t kLowestFiveDigitNumber = 10000;

// Only the trailing zeros can stand for questions the input ended before; a zero that
// a later answer follows was typed, and no option has that number. Places the answers of
// the last `count` digits of `number`, given whether an answer follows them.
constexpr void PlaceAnswers(std::uint32_t number, int count, bool later_answer_given,
                            Answer* answers) {
  constexpr Answer kByDigit[] = {
      Answer::kUnanswered, Answer::kOption1, Answer::kOption2, Answer::kOption3, Answer::kOption4,
      Answer::kOption5,    Answer::kInvalid, Answer::kInvalid, Answer::kInvalid, Answer::kInvalid};
  for (int i = count - 1; i >= 0; --i) {
    const std::uint32_t digit = number % 10;
    number /= 10;
    answers[i] = kByDigit[digit];
    if (digit == 0 && later_answer_given) answers[i] = Answer::kInvalid;
    later_answer_given = later_answer_given || digit != 0;
  }
}

// How many numbers `count` digits write: 10 to the power of `count`.
constexpr std::uint32_t NumbersOfDigits(int count) {
  std::uint32_t numbers = 1;
  for (int i = 0; i < count; ++i) numbers *= 10;
  return numbers;
}

// Every line is decoded, so the rule above is applied once for all: to each last three
// digits, and to each first two with and without an answer after them.
constexpr int kLastDigits = 3;
constexpr std::uint32_t kLastDigitsRange = NumbersOfDigits(kLastDigits);
constexpr int kFirstDigits = kQuestionCount - kLastDigits;
constexpr std::uint32_t kFirstDigitsRange = NumbersOfDigits(kFirstDigits);
using LastAnswers = std::array<Answer, kLastDigits>;
struct FirstAnswers {
  std::array<Answer, kFirstDigits> alone;     // the last three digits are zeros
  std::array<Answer, kFirstDigits> followed;  // an answer follows them
};

constexpr std::array<LastAnswers, kLastDigitsRange> MakeLastAnswers() {
  std::array<LastAnswers, kLastDigitsRange> table{};
  for (std::uint32_t n = 0; n < kLastDigitsRange; ++n) {
    PlaceAnswers(n, kLastDigits, false, table[n].data());
  }
  return table;
}

constexpr std::array<FirstAnswers, kFirstDigitsRange> MakeFirstAnswers() {
  std::array<FirstAnswers, kFirstDigitsRange> table{};
  for (std::uint32_t n = 0; n < kFirstDigitsRange; ++n) {
    PlaceAnswers(n, kFirstDigits, false, table[n].alone.data());
    PlaceAnswers(n, kFirstDigits, true, table[n].followed.data());
  }
  return table;
}

constexpr std::array<LastAnswers, kLastDigitsRange> kLastAnswers = MakeLastAnswers();
constexpr std::array<FirstAnswers, kFirstDigitsRange> kFirstAnswers = MakeFirstAnswers();

static_assert(kFirstDigits + kLastDigits == 5, "the answers below are five");

// The answers of a five-digit answers number.
std::array<Answer, kQuestionCount> AnswersOf(std::int32_t answers_number) {
  const auto number = static_cast<std::uint32_t>(answers_number);
  const std::uint32_t last = number % kLastDigitsRange;
  const FirstAnswers& firsts = kFirstAnswers[number / kLastDigitsRange];
  const auto& first = last != 0 ? firsts.followed : firsts.alone;
  const LastAnswers& rest = kLastAnswers[last];
  return {first[0], first[1], rest[0], rest[1], rest[2]};
}

}  // namespace

bool DecodeInto(std::int32_t code, DecodedCode& decoded) {
  const std::optional<std::int32_t> number = AnswersNumberFromCode(code);
  if (!number) return false;
  if (*number == kNoAnswersNumber) {
    decoded = {code, *number, CodeStatus::kNoNumberRead, {}};
  } else if (*number < kLowestAnswersNumber || *number > kHighestAnswersNumber) {
    return false;
  } else if (*number >= kLowestFiveDigitNumber) {
    decoded = {code, *number, CodeStatus::kFiveAnswers, AnswersOf(*number)};
  } else {
    decoded = {code, *number, CodeStatus::kUndecodable, {}};
  }
  return true;
}

StatusKind StatusKindOf(const DecodedCode& decoded) {
  switch (decoded.status) {
    case CodeStatus::kNoNumberRead:
      return StatusKind::kNoNumberRead;
    case CodeStatus::kUndecodable:
      return decoded.answers_number < 0 ? StatusKind::kNegativeNumber : StatusKind::kShortNumber;
    case CodeStatus::kFiveAnswers:
      break;
  }
  bool invalid = false;
  bool unanswered = false;
  for (Answer answer : decoded.answers) {
    invalid = invalid || answer == Answer::kInvalid;
    unanswered = unanswered || answer == Answer::kUnanswered;
  }
  if (invalid) return StatusKind::kInvalidAnswer;
  if (unanswered) return StatusKind::kIncomplete;
  return StatusKind::kOk;
}

const char* StatusText(StatusKind kind) {
  // In the order of StatusKind.
  static constexpr const char* kTexts[kStatusKinds] = {
      "ok",
      "unvollständig",
      "ungültige Antwort",
      "keine Antwort lesbar",
      "nicht entschlüsselbar: Antwortzahl negativ",
      "nicht entschlüsselbar: Antwortzahl kürzer als fünf Stellen",
  };
  return kTexts[static_cast<int>(kind)];
}
