#include "evaluation/reading/decoded_code.h"

#include "core/participant_code.h"

namespace {

constexpr std::int32_t kLowestFiveDigitNumber = 10000;

// Only the trailing zeros can stand for questions the input ended before; a zero that
// a later answer follows was typed, and no option has that number.
std::array<Answer, kQuestionCount> AnswersOf(std::int32_t answers_number) {
  static constexpr Answer kByDigit[10] = {
      Answer::kUnanswered, Answer::kOption1, Answer::kOption2, Answer::kOption3, Answer::kOption4,
      Answer::kOption5,    Answer::kInvalid, Answer::kInvalid, Answer::kInvalid, Answer::kInvalid};
  std::array<Answer, kQuestionCount> answers{};
  auto rest = static_cast<std::uint32_t>(answers_number);
  bool later_answer_given = false;
  for (int i = kQuestionCount - 1; i >= 0; --i) {
    const std::uint32_t digit = rest % 10;
    rest /= 10;
    answers[i] = kByDigit[digit];
    if (digit == 0 && later_answer_given) answers[i] = Answer::kInvalid;
    later_answer_given = later_answer_given || digit != 0;
  }
  return answers;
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

const char* StatusText(const DecodedCode& decoded) {
  switch (decoded.status) {
    case CodeStatus::kNoNumberRead:
      return "keine Antwort lesbar";
    case CodeStatus::kUndecodable:
      return decoded.answers_number < 0 ? "nicht entschluesselbar: Antwortzahl negativ"
                                        : "nicht entschluesselbar: Antwortzahl kuerzer als "
                                          "fuenf Stellen";
    case CodeStatus::kFiveAnswers:
      break;
  }
  bool invalid = false;
  bool unanswered = false;
  for (Answer answer : decoded.answers) {
    invalid = invalid || answer == Answer::kInvalid;
    unanswered = unanswered || answer == Answer::kUnanswered;
  }
  if (invalid) return "ungueltige Antwort";
  if (unanswered) return "unvollstaendig";
  return "ok";
}
