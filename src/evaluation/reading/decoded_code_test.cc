#include "evaluation/reading/decoded_code.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/participant_code.h"
#include "testing/participant_codes.h"

namespace {

std::optional<DecodedCode> Decoded(std::int32_t code) {
  DecodedCode decoded{};
  if (!DecodeInto(code, decoded)) return std::nullopt;
  return decoded;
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
    for (int i = 0, rest = combination; i < kQuestionCount; ++i, rest /= 5) {
      answers.insert(answers.begin(), static_cast<char>('1' + rest % 5));
    }
    for (int answered = 1; answered <= kQuestionCount; ++answered) {
      const std::string stored = answers.substr(0, answered) + std::string(5 - answered, '0');
      const std::optional<DecodedCode> decoded = Decoded(CodeOf(stored));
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
      {"aaaaa", CodeStatus::kNoNumberRead, ""},
      {"-1234", CodeStatus::kUndecodable, ""},
      {"00012", CodeStatus::kUndecodable, ""},
      {"12a45", CodeStatus::kUndecodable, ""},
      {"00000", CodeStatus::kUndecodable, ""},       // nothing answered, or a 0 typed first
      {"10345", CodeStatus::kFiveAnswers, "1?345"},  // a typed 0: a later answer follows
      {"19760", CodeStatus::kFiveAnswers, "1??\?-"},
      // Two typed 0s, both before an answer: codes 47322810 and 56551659.
      {"10045", CodeStatus::kFiveAnswers, "1??45"},
      {"12004", CodeStatus::kFiveAnswers, "12??4"},
      // The lowest and the highest answers number.
      {"-9999", CodeStatus::kUndecodable, ""},
      {"99999", CodeStatus::kFiveAnswers, "?????"},
  };
  for (const auto& c : cases) {
    const std::optional<DecodedCode> decoded = Decoded(CodeOf(c.stored));
    ASSERT_TRUE(decoded) << c.stored;
    EXPECT_EQ(decoded->status, c.status) << c.stored;
    if (c.status == CodeStatus::kFiveAnswers) {
      EXPECT_EQ(Shown(*decoded), c.shown) << c.stored;
    }
  }
}

// Each kind of code has its own status number, and each number its own text.
TEST(StatusText, OneKindAndOneTextPerStatus) {
  const struct {
    std::string stored;
    StatusKind kind;
    std::string text;
  } cases[] = {
      {"31254", StatusKind::kOk, "ok"},
      {"42000", StatusKind::kIncomplete, "unvollständig"},
      {"19760", StatusKind::kInvalidAnswer, "ungültige Antwort"},
      {"10000", StatusKind::kIncomplete, "unvollständig"},
      {"aaaaa", StatusKind::kNoNumberRead, "keine Antwort lesbar"},
      {"-1234", StatusKind::kNegativeNumber, "nicht entschlüsselbar: Antwortzahl negativ"},
      {"00012", StatusKind::kShortNumber,
       "nicht entschlüsselbar: Antwortzahl kürzer als fünf Stellen"},
  };
  for (const auto& c : cases) {
    const std::optional<DecodedCode> decoded = Decoded(CodeOf(c.stored));
    ASSERT_TRUE(decoded) << c.stored;
    EXPECT_EQ(StatusKindOf(*decoded), c.kind) << c.stored;
    EXPECT_EQ(StatusText(*decoded), c.text) << c.stored;
    EXPECT_EQ(StatusText(c.kind), c.text) << c.stored;
  }
  for (int kind = 0; kind < kStatusKinds; ++kind) {
    for (int other = 0; other < kind; ++other) {
      EXPECT_STRNE(StatusText(static_cast<StatusKind>(kind)),
                   StatusText(static_cast<StatusKind>(other)));
    }
  }
}

}  // namespace
