#include "evaluation/reading/typo_hint.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/participant_code.h"
#include "evaluation/reading/code_line.h"
#include "testing/participant_codes.h"

namespace {

// The four slips of the pen a copied code can suffer, each applied once.
std::set<std::string> Slips(const std::string& code) {
  std::set<std::string> slips;
  for (std::size_t i = 0; i < code.size(); ++i) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      std::string changed = code;
      changed[i] = digit;
      if (digit != code[i]) slips.insert(changed);
    }
    if (i + 1 < code.size() && code[i] != code[i + 1]) {
      std::string swapped = code;
      std::swap(swapped[i], swapped[i + 1]);
      slips.insert(swapped);
    }
    slips.insert(code.substr(0, i) + code.substr(i + 1));
  }
  for (std::size_t i = 0; i <= code.size(); ++i) {
    for (char digit = i == 0 ? '1' : '0'; digit <= '9'; ++digit) {  // a leading 0 is no slip
      slips.insert(code.substr(0, i) + digit + code.substr(i));
    }
  }
  return slips;
}

// No slip turns a five-answer code into another one, and the hint names the true code
// whenever it names one; ambiguity stays rare.
TEST(TypoHint, EverySlipOfEveryFiveAnswerCode) {
  std::size_t slips = 0;
  std::size_t hinted = 0;
  std::size_t counted_as_undecodable = 0;
  for (int combination = 0; combination < 3125; ++combination) {
    std::string answers;
    for (int i = 0, rest = combination; i < kQuestionCount; ++i, rest /= 5) {
      answers += static_cast<char>('1' + rest % 5);
    }
    const std::int32_t code = CodeOf(answers);
    for (const std::string& slip : Slips(std::to_string(code))) {
      ++slips;
      DecodedCode parsed{};
      const LineResult result = ParseCodeLine(slip, parsed);
      if (result == LineResult::kCode) {
        // Only a lost digit can land on a code, and then never on one with five answers.
        ASSERT_NE(parsed.status, CodeStatus::kFiveAnswers) << code << " -> " << slip;
        ASSERT_EQ(slip.size(), std::to_string(code).size() - 1) << slip;
        ++counted_as_undecodable;
        continue;
      }
      ASSERT_TRUE(result == LineResult::kNotACode || result == LineResult::kOutOfRange) << slip;
      const std::optional<std::int32_t> hint = TypoHint(slip);
      if (!hint) continue;
      ASSERT_EQ(*hint, code) << slip;
      ++hinted;
    }
  }
  EXPECT_EQ(counted_as_undecodable, 17u);
  EXPECT_GT(hinted, slips * 99 / 100) << hinted << " of " << slips;
}

TEST(TypoHint, NoneWhereNoSingleCodeFits) {
  const std::string code = std::to_string(CodeOf("31254"));
  EXPECT_EQ(TypoHint(code.substr(0, 5)), std::nullopt);  // too far from every code
  EXPECT_EQ(TypoHint("abc"), std::nullopt);
  EXPECT_EQ(TypoHint("-" + code.substr(1)), std::nullopt);  // a sign is no slip of a digit
  EXPECT_EQ(TypoHint("  " + code.substr(1) + " \r"), CodeOf("31254"));
  EXPECT_EQ(TypoHint(std::string(1000, '1')), std::nullopt);
}

// Codes written in groups: a slip inside the groups, or groups split in the wrong place.
TEST(TypoHint, DigitsWrittenInGroups) {
  const struct {
    const char* line;
    std::optional<std::int32_t> hint;
  } cases[] = {
      {"147 238 419", 147238409},  // a digit changed
      {"147.238.49", 147238409},   // a digit lost
      {"14 7238409", 147238409},   // the digits are a code, the groups wrong
      {"1'4'7'2'3'8'4'0'9", 147238409},
      // Each slip at the first and at the last place it can be made.
      {"417238409", 147238409},               // the first two swapped
      {"147238490", 147238409},               // the last two swapped
      {"947238409", 147238409},               // the first digit changed
      {"147238401", 147238409},               // the last digit changed
      {"47238409", 147238409},                // the first digit lost
      {"14723840", 147238409},                // the last digit lost
      {"1472384099", 147238409},              // a digit added at the end
      {"147 238.419", std::nullopt},          // two kinds of separator
      {"147,238,419", std::nullopt},          // a comma is no separator of thousands here
      {"147  238  41 9 1234", std::nullopt},  // too many digits for a slip
  };
  for (const auto& c : cases) EXPECT_EQ(TypoHint(c.line), c.hint) << c.line;
}

// Zeros in front, which the reader takes, are digits of the code they precede, up to int32's
// ten: a code with more digits than that is none as written.
TEST(TypoHint, ZerosInFrontUpToTenDigits) {
  const struct {
    const char* line;
    std::optional<std::int32_t> hint;
  } cases[] = {
      {"0147238419", 147238409},      // a digit changed after one zero: ten digits
      {"014723849", 147238409},       // a digit lost after one zero: ten with it put back
      {"01472384099", 147238409},     // a digit too many after one zero: eleven, ten without it
      {"00147238419", std::nullopt},  // after two zeros: eleven digits
      {"0014723849", std::nullopt},   // put back, eleven again
  };
  for (const auto& c : cases) EXPECT_EQ(TypoHint(c.line), c.hint) << c.line;
}

// Entry and the evaluation say the same of a line: letters read as digits first.
TEST(HintForRejected, ReadsLettersAsDigitsThenLooksForOneSlip) {
  const struct {
    const char* line;
    bool letters;
    std::optional<std::int32_t> code;
  } cases[] = {
      {"1472384O9", true, 147238409},   // O for 0 makes the code itself
      {"l47238409", true, 147238409},   // l for 1
      {"1472384O8", true, 147238409},   // O for 0, and a digit changed
      {"147238049", false, 147238409},  // one slip, no letter
      {"Otto", false, std::nullopt},    // a word
      {"147238409x", false, std::nullopt}, {"<147238409", false, std::nullopt},
      {"123456789O", true, std::nullopt},  // out of range once read, and no slip from a code
  };
  for (const auto& c : cases) {
    DecodedCode decoded{};
    const RejectionHint hint = HintForRejected(ParseCodeLine(c.line, decoded), c.line);
    EXPECT_EQ(hint.letters_for_digits, c.letters) << c.line;
    EXPECT_EQ(hint.code, c.code) << c.line;
  }
  // A line too long to be a code gets no hint, whatever it holds.
  EXPECT_EQ(HintForRejected(LineResult::kTooLong, "147238049").code, std::nullopt);
  EXPECT_EQ(HintForRejected(LineResult::kNotACode, "147238049").code, 147238409);
}

}  // namespace
