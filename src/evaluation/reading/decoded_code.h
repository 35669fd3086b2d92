// A participant code and the answers it was made from.
#ifndef UMFRAGE_EVALUATION_READING_DECODED_CODE_H_
#define UMFRAGE_EVALUATION_READING_DECODED_CODE_H_

#include <array>
#include <cstdint>

#include "core/catalogue.h"

enum class CodeStatus {
  kFiveAnswers,   // an answers number of five digits: each digit is one answer
  kNoNumberRead,  // the answers spelled no number
  kUndecodable,   // a short or negative answers number: its digits cannot be placed
};

// One question's answer as a code holds it.
enum class Answer : std::uint8_t {
  kOption1,
  kOption2,
  kOption3,
  kOption4,
  kOption5,
  kUnanswered,
  kInvalid
};
inline constexpr int kAnswerKinds = 7;

struct DecodedCode {
  std::int32_t code;
  std::int32_t answers_number;
  CodeStatus status;
  std::array<Answer, kQuestionCount> answers;  // only for kFiveAnswers
};

// False, and `decoded` as it was, when no answers give this code.
bool DecodeInto(std::int32_t code, DecodedCode& decoded);

// The option number 1 to 5 of an answer, or 0 when it names no option.
inline int OptionNumber(Answer answer) {
  const int index = static_cast<int>(answer);
  return index < kOptionsPerQuestion ? index + 1 : 0;
}

// How a list shows an answer: its option number, '-' not answered, '?' no valid option.
inline char AnswerGlyph(Answer answer) { return "12345-?"[static_cast<int>(answer)]; }

// Which status text a code has: one number per text, so that outputs that keep each text
// once look it up by number rather than by its characters or its address.
enum class StatusKind : std::uint8_t {
  kOk,
  kIncomplete,
  kInvalidAnswer,
  kNoNumberRead,
  kNegativeNumber,
  kShortNumber,
};
inline constexpr int kStatusKinds = 6;

StatusKind StatusKindOf(const DecodedCode& decoded);

// "ok", or what keeps the code from being a complete set of valid answers, in UTF-8
// ("ungültige Antwort"): each output turns it into its character set.
const char* StatusText(StatusKind kind);
inline const char* StatusText(const DecodedCode& decoded) {
  return StatusText(StatusKindOf(decoded));
}

#endif  // UMFRAGE_EVALUATION_READING_DECODED_CODE_H_
