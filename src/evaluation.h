// Turns participant codes back into the answers they were made from, and counts them.
#ifndef UMFRAGE_EVALUATION_H_
#define UMFRAGE_EVALUATION_H_

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "catalogue.h"

enum class CodeStatus {
  kFiveAnswers,   // an answers number of five digits: each digit is one answer
  kNoNumberRead,  // the answers spelled no number
  kUndecodable,   // a short or negative answers number: its digits cannot be placed
};

// One question's answer as a code holds it.
enum class Answer { kOption1, kOption2, kOption3, kOption4, kOption5, kUnanswered, kInvalid };
inline constexpr int kAnswerKinds = 7;

struct DecodedCode {
  std::int32_t code;
  std::int32_t answers_number;
  CodeStatus status;
  std::array<Answer, kQuestionCount> answers;  // only for kFiveAnswers
};

// nullopt when no five answers give this code.
std::optional<DecodedCode> Decode(std::int32_t code);

// The option number 1 to 5 of an answer, or 0 when it names no option.
int OptionNumber(Answer answer);

// How a list shows an answer: its option number, '-' not answered, '?' no valid option.
char AnswerGlyph(Answer answer);

enum class LineResult { kCode, kBlank, kNotAnInteger, kOutOfRange, kNotACode };

// Reads one input line: a decimal integer with optional surrounding white space.
LineResult ParseCodeLine(std::string_view line, std::int32_t& code);

const char* LineErrorText(LineResult result);

class Tally {
 public:
  void Add(const DecodedCode& decoded);
  void WriteTable(std::ostream& out) const;

 private:
  std::uint64_t codes_ = 0;
  std::uint64_t no_number_ = 0;
  std::uint64_t undecodable_ = 0;
  std::array<std::array<std::uint64_t, kAnswerKinds>, kQuestionCount> counts_{};
};

void WriteListLine(std::ostream& out, const DecodedCode& decoded);
void WriteCsvHeader(std::ostream& out);
void WriteCsvRow(std::ostream& out, const DecodedCode& decoded);

#endif  // UMFRAGE_EVALUATION_H_
