/*
 * Parses a line into a participant code, decodes the code into five answers, and writes the
 * outcome as a list line, a CSV row or a table of counts. ParseCodeLine accepts a number only if
 * Decode does, but hands back just the integer, so the answers take a second call of Decode. The
 * DecodedCode then goes to WriteListLine, WriteCsvRow or Tally::Add, which read its answers only
 * when its status is kFiveAnswers. Tally::WriteTable shows what has been added up to then.
 */
#include "evaluation.h"

#include <algorithm>
#include <cstdio>
#include <locale>
#include <sstream>
#include <string>

#include "participant_code.h"

namespace {

// A smaller number has fewer than five digits, so it cannot be told which question each digit
// belongs to.
constexpr std::int32_t kLowestFiveDigitNumber = 10000;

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
  const auto& answers = decoded.answers;
  // An invalid answer outranks a missing one: a code with both is reported as invalid only.
  if (std::find(answers.begin(), answers.end(), Answer::kInvalid) != answers.end()) {
    return "ungueltige Antwort";
  }
  if (std::find(answers.begin(), answers.end(), Answer::kUnanswered) != answers.end()) {
    return "unvollstaendig";
  }
  return "ok";
}

// Only the trailing zeros can stand for questions the input ended before; a zero that
// a later answer follows was typed, and no option has that number.
std::array<Answer, kQuestionCount> AnswersOf(std::int32_t answers_number) {
  std::array<Answer, kQuestionCount> answers{};
  bool later_answer_given = false;
  // Goes from the last question to the first, as the last digit is the last answer. 31200 gives
  // options 3, 1, 2 and two unanswered; 30012 gives option 3, two invalid ones, then options 1 and
  // 2.
  for (int i = kQuestionCount - 1; i >= 0; --i, answers_number /= 10) {
    const int digit = answers_number % 10;
    if (digit >= 1 && digit <= kOptionsPerQuestion) {
      answers[i] = static_cast<Answer>(digit - 1);
    } else if (digit == 0 && !later_answer_given) {
      answers[i] = Answer::kUnanswered;
    } else {
      answers[i] = Answer::kInvalid;
    }
    // A digit from 6 to 9 counts as given too, so a zero before it is invalid rather than
    // unanswered.
    later_answer_given = later_answer_given || digit != 0;
  }
  return answers;
}

std::string Percent(std::uint64_t part, std::uint64_t whole) {
  char text[16];
  // With nothing counted the share is 0.0, not a division by zero. The fixed width keeps the
  // column straight up to "100.0 %".
  std::snprintf(text, sizeof text, "%5.1f %%",
                whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

constexpr int kBarWidth = 20;  // characters for 100 %

std::string Bar(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return "";
  // Integer rounding to the nearest character: 1 of 3 gives (40 + 3) / 6 = 7. Shares below a
  // fortieth round to 0 and show no bar.
  const auto length = (part * kBarWidth * 2 + whole) / (whole * 2);  // rounded
  return std::string(static_cast<std::size_t>(length), '#');
}

constexpr std::size_t kLabelWidth = 46;  // the longest option text and a blank

void WriteCountLine(std::ostream& out, const std::string& label, std::uint64_t count,
                    std::uint64_t whole) {
  // The minimum leaves at least one blank after a label of any length and keeps the subtraction
  // from wrapping below zero.
  out << "  " << label << std::string(kLabelWidth - std::min(kLabelWidth - 1, label.size()), ' ');
  std::string number = std::to_string(count);
  out << std::string(number.size() < 8 ? 8 - number.size() : 0, ' ') << number << "  "
      << Percent(count, whole);
  const std::string bar = Bar(count, whole);
  if (!bar.empty()) out << "  " << bar;
  out << '\n';
}

// RFC 4180: a field with a comma, quote or line break is quoted, its quotes doubled.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  // The text a"b becomes "a""b" with the outer quotes.
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + '"';
}

}  // namespace

// Starts as kUndecodable, which stays for a number in range with fewer than five digits. The
// answers are then all zero, which reads as kOption1, so they mean nothing without kFiveAnswers.
std::optional<DecodedCode> Decode(std::int32_t code) {
  const std::optional<std::int32_t> number = AnswersNumberFromCode(code);
  if (!number) return std::nullopt;
  DecodedCode decoded{code, *number, CodeStatus::kUndecodable, {}};
  // Tested before the range, so that this special number is accepted wherever it lies.
  if (*number == kNoAnswersNumber) {
    decoded.status = CodeStatus::kNoNumberRead;
  } else if (*number < kLowestAnswersNumber || *number > kHighestAnswersNumber) {
    return std::nullopt;
  } else if (*number >= kLowestFiveDigitNumber) {
    decoded.status = CodeStatus::kFiveAnswers;
    decoded.answers = AnswersOf(*number);
  }
  return decoded;
}

int OptionNumber(Answer answer) {
  // Relies on the options standing first in Answer, in order; kUnanswered and kInvalid come after
  // them and give 0.
  const int index = static_cast<int>(answer);
  return index < kOptionsPerQuestion ? index + 1 : 0;
}

char AnswerGlyph(Answer answer) {
  const int option = OptionNumber(answer);
  if (option != 0) return static_cast<char>('0' + option);
  return answer == Answer::kUnanswered ? '-' : '?';
}

// Sets `code` only when it returns kCode. An empty line counts as blank. The stream below is
// shared by all calls, so two threads must not parse at once.
LineResult ParseCodeLine(std::string_view line, std::int32_t& code) {
  static const std::locale classic = std::locale::classic();
  const auto& ctype = std::use_facet<std::ctype<char>>(classic);
  const auto blank = [&](char c) { return ctype.is(std::ctype_base::space, c); };
  if (std::all_of(line.begin(), line.end(), blank)) return LineResult::kBlank;

  // One stream for all lines: building a stream and its locale per line costs more than
  // everything else the evaluation does.
  static std::istringstream in = [] {
    std::istringstream stream;
    stream.imbue(std::locale::classic());
    return stream;
  }();
  // The line before may have left the stream at its end or failed, and every later read would fail
  // without this.
  in.clear();
  in.str(std::string(line));
  std::int32_t value = 0;
  switch (ReadInteger(in, value)) {
    case IntegerRead::kNoNumber:
      return LineResult::kNotAnInteger;
    case IntegerRead::kOutOfRange:
      return LineResult::kOutOfRange;
    case IntegerRead::kNumber:
      break;
  }
  // Whatever follows the number must be white space: "12 x" is no integer, although 12 was read.
  const std::string rest(std::istreambuf_iterator<char>(in), {});
  if (!std::all_of(rest.begin(), rest.end(), blank)) return LineResult::kNotAnInteger;
  // Checked here so that a caller can tell a wrong number from a wrong format.
  if (!Decode(value)) return LineResult::kNotACode;
  code = value;
  return LineResult::kCode;
}

const char* LineErrorText(LineResult result) {
  switch (result) {
    case LineResult::kNotAnInteger:
      return "keine ganze Zahl";
    case LineResult::kOutOfRange:
      return "Zahl ausserhalb des Bereichs der Teilnehmercodes";
    case LineResult::kNotACode:
      return "kein Teilnehmercode: keine fuenf Antworten ergeben diese Zahl";
    case LineResult::kCode:
    case LineResult::kBlank:
      break;
  }
  return "";
}

void Tally::Add(const DecodedCode& decoded) {
  ++codes_;
  if (decoded.status == CodeStatus::kNoNumberRead) ++no_number_;
  if (decoded.status == CodeStatus::kUndecodable) ++undecodable_;
  // Codes without five answers stay out of the counts, so each question's counts add up to the
  // number of decoded codes.
  if (decoded.status != CodeStatus::kFiveAnswers) return;
  // The enum value is the column, so kAnswerKinds must cover every value of Answer.
  for (int i = 0; i < kQuestionCount; ++i) ++counts_[i][static_cast<int>(decoded.answers[i])];
}

void Tally::WriteTable(std::ostream& out) const {
  // Cannot go below zero, since Add puts a code into at most one of the two groups.
  const std::uint64_t decoded = codes_ - no_number_ - undecodable_;
  out << "Teilnehmercodes gelesen: " << codes_ << '\n'
      << "davon nicht entschluesselbar: " << no_number_ + undecodable_
      << " (keine Antwort lesbar: " << no_number_
      << ", Antwortzahl kurz oder negativ: " << undecodable_ << ")\n"
      << "Anteile bezogen auf die " << decoded << " entschluesselten Codes\n";
  for (int i = 0; i < kQuestionCount; ++i) {
    out << '\n' << "Frage " << i + 1 << ": " << kQuestions[i].text << '\n';
    for (int option = 0; option < kOptionsPerQuestion; ++option) {
      WriteCountLine(out, kQuestions[i].options[option], counts_[i][option], decoded);
    }
    WriteCountLine(out, "nicht beantwortet", counts_[i][static_cast<int>(Answer::kUnanswered)],
                   decoded);
    WriteCountLine(out, "ungueltig", counts_[i][static_cast<int>(Answer::kInvalid)], decoded);
  }
}

void WriteListLine(std::ostream& out, const DecodedCode& decoded) {
  out << decoded.code;
  if (decoded.status == CodeStatus::kFiveAnswers) {
    for (Answer answer : decoded.answers) out << ' ' << AnswerGlyph(answer);
  }
  const std::string status = StatusText(decoded);
  // Compares with the very word StatusText returns for a complete code; changing it there would
  // print it on every line.
  if (status != "ok") out << "  (" << status << ')';
  out << '\n';
}

void WriteCsvHeader(std::ostream& out) {
  out << "code,antwortzahl,frage1,frage2,frage3,frage4,frage5,status\r\n";
}

void WriteCsvRow(std::ostream& out, const DecodedCode& decoded) {
  out << decoded.code << ',' << decoded.answers_number;
  for (int i = 0; i < kQuestionCount; ++i) {
    out << ',';
    // Unanswered and invalid both leave the field empty, and the comma is written regardless, so
    // the status stays in the eighth column.
    const int option =
        decoded.status == CodeStatus::kFiveAnswers ? OptionNumber(decoded.answers[i]) : 0;
    if (option != 0) out << option;
  }
  out << ',' << CsvField(StatusText(decoded)) << "\r\n";
}
