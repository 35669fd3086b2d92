// Turns the lines of a code file back into participant codes, and codes into the answers
// they were made from.
#ifndef UMFRAGE_EVALUATION_DECODE_H_
#define UMFRAGE_EVALUATION_DECODE_H_

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string_view>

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

// nullopt when no five answers give this code.
std::optional<DecodedCode> Decode(std::int32_t code);
// The same into `decoded`: false, and `decoded` as it was, when no answers give the code.
bool DecodeInto(std::int32_t code, DecodedCode& decoded);

// The option number 1 to 5 of an answer, or 0 when it names no option.
inline int OptionNumber(Answer answer) {
  const int index = static_cast<int>(answer);
  return index < kOptionsPerQuestion ? index + 1 : 0;
}

// How a list shows an answer: its option number, '-' not answered, '?' no valid option.
inline char AnswerGlyph(Answer answer) { return "12345-?"[static_cast<int>(answer)]; }

// "ok", or what keeps the code from being a complete set of valid answers.
const char* StatusText(const DecodedCode& decoded);

enum class LineResult { kCode, kBlank, kNotAnInteger, kOutOfRange, kNotACode, kTooLong };

// Reads one input line: a decimal integer with optional surrounding white space, which
// for kCode is a code and comes back decoded.
LineResult ParseCodeLine(std::string_view line, DecodedCode& decoded);

const char* LineErrorText(LineResult result);

// The one code with five answers that a single slip of the pen (one digit changed, two
// neighbours swapped, one digit lost or one added) turns into this rejected line; nullopt
// when there is none or more than one.
std::optional<std::int32_t> TypoHint(std::string_view line);

// No code is this long; longer lines are rejected without being held in memory.
inline constexpr std::size_t kMaxLineLength = 1024;

// Splits a stream into lines, reading it in large blocks. A line ends at LF; a last line
// without one counts too. Lines longer than kMaxLineLength come back as too_long, empty.
class LineReader {
 public:
  explicit LineReader(std::istream& in);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  struct Line {
    std::string_view text;  // without its LF; valid until the next call
    bool too_long;
  };
  // False at the end of the input.
  bool Next(Line& line);

 private:
  bool Refill();

  std::istream& in_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  bool input_ended_ = false;
};

#endif  // UMFRAGE_EVALUATION_DECODE_H_
