/*
 * Turns stored answer bytes into a participant code with CodeOf, then checks what Decode and
 * ParseCodeLine make of it. Shown flattens decoded answers to one glyph each, so expectations stay
 * short strings. Valid answers are tried exhaustively, odd bytes and malformed lines through
 * tables.
 */
#include "evaluation.h"

#include <gtest/gtest.h>

#include <string>

#include "participant_code.h"

namespace {

std::int32_t CodeOf(const std::string& stored_bytes) {
  return ParticipantCode(AnswersNumberFromBytes(stored_bytes));
}

std::string Shown(const DecodedCode& decoded) {
  std::string shown;
  for (Answer answer : decoded.answers) shown += AnswerGlyph(answer);
  return shown;
}

// Every combination of five options, and every way the input can end after the first to
// fourth answer, comes back as exactly what was answered.
TEST(Decode, RoundTripsEveryAnswerCombination) {
  for (int combination = 0; combination < 3125; ++combination) {
    std::string answers;
    // Reads the combination as a base 5 number, last digit first, hence the insertion at the
    // front: 7 gives "11123".
    for (int i = 0, rest = combination; i < kQuestionCount; ++i, rest /= 5) {
      answers.insert(answers.begin(), static_cast<char>('1' + rest % 5));
    }
    for (int answered = 1; answered <= kQuestionCount; ++answered) {
      // Unanswered questions are stored as trailing zeros: "11123" with three answered is stored
      // as "11100" and must come back as "111--".
      const std::string stored = answers.substr(0, answered) + std::string(5 - answered, '0');
      const std::optional<DecodedCode> decoded = Decode(CodeOf(stored));
      ASSERT_TRUE(decoded) << stored;
      ASSERT_EQ(decoded->status, CodeStatus::kFiveAnswers) << stored;
      ASSERT_EQ(Shown(*decoded), answers.substr(0, answered) + std::string(5 - answered, '-'));
    }
  }
}

TEST(Decode, SaysWhatItCannotPlace) {
  const struct {
    std::string stored;
    CodeStatus status;
    std::string shown;
  } cases[] = {
      {"aaaaa", CodeStatus::kNoNumberRead, ""},      {"-1234", CodeStatus::kUndecodable, ""},
      {"00012", CodeStatus::kUndecodable, ""},       {"12a45", CodeStatus::kUndecodable, ""},
      {"00000", CodeStatus::kUndecodable, ""},       // nothing answered, or a 0 typed first
      {"10345", CodeStatus::kFiveAnswers, "1?345"},  // a typed 0: a later answer follows
      {"19760", CodeStatus::kFiveAnswers, "1??\?-"},
  };
  for (const auto& c : cases) {
    const std::optional<DecodedCode> decoded = Decode(CodeOf(c.stored));
    ASSERT_TRUE(decoded) << c.stored;
    EXPECT_EQ(decoded->status, c.status) << c.stored;
    // Other statuses have no answers to compare, so their rows leave the text empty.
    if (c.status == CodeStatus::kFiveAnswers) {
      EXPECT_EQ(Shown(*decoded), c.shown) << c.stored;
    }
  }
}

TEST(ParseCodeLine, AcceptsCodesAndRejectsTheRest) {
  const std::string code = std::to_string(CodeOf("31254"));
  // Its answers cannot be decoded, yet the line still counts as a code.
  const std::string short_code = std::to_string(CodeOf("00012"));
  // The literal with the NUL is split because "\023" would be one octal escape, and its length of
  // 10 is given because the string would otherwise end at the NUL. The last two rows lie one
  // multiplier outside the codes of the highest and the no-answers number.
  const struct {
    std::string line;
    LineResult result;
  } cases[] = {
      {code, LineResult::kCode},
      {"  " + code + " \t", LineResult::kCode},
      {code + "\r", LineResult::kCode},  // CR LF line ends
      {"+" + code, LineResult::kCode},
      {short_code, LineResult::kCode},
      {"", LineResult::kBlank},
      {" \t\r", LineResult::kBlank},
      {"abc", LineResult::kNotAnInteger},
      {code + "x", LineResult::kNotAnInteger},
      {code + " 1", LineResult::kNotAnInteger},
      {"1.5", LineResult::kNotAnInteger},
      {std::string("147\0"
                   "238409",
                   10),
       LineResult::kNotAnInteger},
      {"99999999999", LineResult::kOutOfRange},
      {"-2147483649", LineResult::kOutOfRange},
      {"12345", LineResult::kNotACode},
      {std::to_string(ParticipantCode(kHighestAnswersNumber) + kCodeMultiplier),
       LineResult::kNotACode},
      {std::to_string(ParticipantCode(kNoAnswersNumber) - kCodeMultiplier), LineResult::kNotACode},
  };
  for (const auto& c : cases) {
    std::int32_t parsed = 0;
    EXPECT_EQ(ParseCodeLine(c.line, parsed), c.result) << '"' << c.line << '"';
  }
}

}  // namespace
