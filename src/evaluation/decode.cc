#include "evaluation/decode.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/participant_code.h"

namespace {

constexpr std::int32_t kLowestFiveDigitNumber = 10000;

// The classic locale's white space, as the questionnaire's own number reading skips it.
constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

std::optional<DecodedCode> Decode(std::int32_t code) {
  DecodedCode decoded{};
  if (!DecodeInto(code, decoded)) return std::nullopt;
  return decoded;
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

// The same rules as the questionnaire's stream extraction (white space, one optional sign
// that a digit must follow, leading zeros), over the line in place.
LineResult ParseCodeLine(std::string_view line, DecodedCode& decoded) {
  // Nearly every line is a code's digits alone, read here in one short loop.
  constexpr std::size_t kMostInt32Digits = 10;
  if (!line.empty() && line.size() <= kMostInt32Digits) {
    std::uint64_t value = 0;
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
      const auto digit = static_cast<unsigned char>(line[i] - '0');
      if (digit > 9) break;
      value = value * 10 + digit;
    }
    if (i == line.size()) {
      if (value > INT32_MAX) return LineResult::kOutOfRange;
      return DecodeInto(static_cast<std::int32_t>(value), decoded) ? LineResult::kCode
                                                                   : LineResult::kNotACode;
    }
  }
  const std::string_view text = Trimmed(line);
  if (text.empty()) return LineResult::kBlank;
  const char* first = text.data();
  const char* const last = first + text.size();
  const bool negative = *first == '-';
  if (*first == '+' || *first == '-') {
    ++first;
    if (first == last || !IsDigit(*first)) return LineResult::kNotAnInteger;
  }
  std::uint64_t magnitude = 0;  // wraps beyond 19 digits, which are looked at again below
  for (const char* digit = first; digit != last; ++digit) {
    const auto value = static_cast<unsigned char>(*digit - '0');
    if (value > 9) return LineResult::kNotAnInteger;
    magnitude = magnitude * 10 + value;
  }
  if (last - first > static_cast<std::ptrdiff_t>(kMostInt32Digits)) {
    // Leading zeros count for nothing; extraction reports an overflow once every digit
    // is read, as here.
    while (*first == '0') ++first;
    if (last - first > static_cast<std::ptrdiff_t>(kMostInt32Digits))
      return LineResult::kOutOfRange;
    magnitude = 0;
    for (const char* digit = first; digit != last; ++digit)
      magnitude = magnitude * 10 + (*digit - '0');
  }
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < INT32_MIN || value > INT32_MAX) return LineResult::kOutOfRange;
  return DecodeInto(static_cast<std::int32_t>(value), decoded) ? LineResult::kCode
                                                               : LineResult::kNotACode;
}

const char* LineErrorText(LineResult result) {
  switch (result) {
    case LineResult::kNotAnInteger:
      return "keine ganze Zahl";
    case LineResult::kOutOfRange:
      return "Zahl ausserhalb des Bereichs der Teilnehmercodes";
    case LineResult::kNotACode:
      return "kein Teilnehmercode: keine fuenf Antworten ergeben diese Zahl";
    case LineResult::kTooLong:
      return "Zeile zu lang fuer einen Teilnehmercode";
    case LineResult::kCode:
    case LineResult::kBlank:
      break;
  }
  return "";
}

std::optional<std::int32_t> TypoHint(std::string_view line) {
  std::string_view digits = Trimmed(line);
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  // An extra digit makes a code at most one digit longer than int32's ten.
  constexpr std::size_t kMostDigits = 11;
  if (digits.empty() || digits.size() > kMostDigits ||
      !std::all_of(digits.begin(), digits.end(), IsDigit)) {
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

namespace {
constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::size_t kBufferSize = kBlockSize + kMaxLineLength + 1;
}  // namespace

LineReader::LineReader(std::istream& in) : in_(in), buffer_(new char[kBufferSize]) {}
LineReader::~LineReader() = default;

bool LineReader::Refill() {
  if (input_ended_) return false;
  // What is left of a line moves to the front, so every line lies in one piece.
  std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  in_.read(buffer_.get() + end_, static_cast<std::streamsize>(kBufferSize - end_));
  const auto got = static_cast<std::size_t>(in_.gcount());
  end_ += got;
  if (got == 0 || !in_) input_ended_ = true;
  return got != 0;
}

bool LineReader::Next(Line& line) {
  for (;;) {
    char* const begin = buffer_.get() + begin_;
    const std::size_t available = end_ - begin_;
    auto* const newline = static_cast<char*>(std::memchr(begin, '\n', available));
    if (newline != nullptr || (input_ended_ && available != 0)) {
      const std::size_t length =
          newline != nullptr ? static_cast<std::size_t>(newline - begin) : available;
      begin_ += length + (newline != nullptr ? 1 : 0);
      line.too_long = length > kMaxLineLength;
      line.text = line.too_long ? std::string_view() : std::string_view(begin, length);
      return true;
    }
    if (available > kMaxLineLength) {
      // Too long for a code: drop what is read of it and read on to its end.
      for (;;) {
        begin_ = end_;
        if (!Refill()) break;
        auto* const end_of_line =
            static_cast<char*>(std::memchr(buffer_.get(), '\n', end_ - begin_));
        if (end_of_line != nullptr) {
          begin_ = static_cast<std::size_t>(end_of_line - buffer_.get()) + 1;
          break;
        }
      }
      line = {std::string_view(), true};
      return true;
    }
    if (!Refill() && end_ == begin_) return false;
  }
}
