/*
 * Runs the decoding side against codes computed by the encoder, so most expected values follow
 * from answer strings and are not written out as numbers. The tests climb from a single code,
 * through a typed line and a mistyped one, to a whole stream cut into lines. They share no state;
 * small helpers build codes, slips and line lists, and large loops go through the complete set of
 * five-option answers.
 */
#include "evaluation/decode.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/participant_code.h"

namespace {

// Takes the answers as five bytes, with '0' for a question left open: "31000" means options 3 and
// 1, then the end of the input.
std::int32_t CodeOf(const std::string& stored_bytes) {
  return ParticipantCode(AnswersNumberFromBytes(stored_bytes));
}

// Meaningful for kFiveAnswers only: with another status the array is zeroed, and zero is kOption1,
// so this would give "11111".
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
    // Writes the combination in base five, lowest digit last, with '1' to '5' as digits: 7 is 12
    // in base five and becomes "11123".
    for (int i = 0, rest = combination; i < kQuestionCount; ++i, rest /= 5) {
      answers.insert(answers.begin(), static_cast<char>('1' + rest % 5));
    }
    // Starts at 1, since a first digit of at least 1 keeps the number at five digits. With two of
    // "31254" answered, "31000" is stored and "31---" must come back.
    for (int answered = 1; answered <= kQuestionCount; ++answered) {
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
    if (c.status == CodeStatus::kFiveAnswers) {
      EXPECT_EQ(Shown(*decoded), c.shown) << c.stored;
    }
  }
}

TEST(ParseCodeLine, AcceptsCodesAndRejectsTheRest) {
  const std::string code = std::to_string(CodeOf("31254"));
  const std::string short_code = std::to_string(CodeOf("00012"));
  // The literal with the NUL is split because "\0" directly before "23" would be read as the octal
  // escape \023; its length is passed since a plain C string would end at the NUL. "99999999999x"
  // is no integer rather than out of range, as the digits are all read before the size is judged.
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
      {"+-" + code, LineResult::kNotAnInteger},
      {"-", LineResult::kNotAnInteger},
      {"+", LineResult::kNotAnInteger},
      {"- 5", LineResult::kNotAnInteger},
      {"00000000000000000000" + code, LineResult::kCode},  // leading zeros, as a stream reads
      {"99999999999x", LineResult::kNotAnInteger},
      {"\xE4" + code, LineResult::kNotAnInteger},
  };
  for (const auto& c : cases) {
    DecodedCode parsed{};
    EXPECT_EQ(ParseCodeLine(c.line, parsed), c.result) << '"' << c.line << '"';
    if (c.result == LineResult::kCode) {
      // The search skips blanks and a plus sign, and stoi stops at whatever follows the digits.
      EXPECT_EQ(parsed.code, std::stoi(c.line.substr(c.line.find_first_of("-0123456789"))));
    }
  }
}

// The four slips of the pen a copied code can suffer, each applied once.
std::set<std::string> Slips(const std::string& code) {
  // A set, because different slips can give the same text: leaving out either 1 of "11" yields
  // "1". Each text is then counted once.
  std::set<std::string> slips;
  for (std::size_t i = 0; i < code.size(); ++i) {
    for (char digit = '0'; digit <= '9'; ++digit) {
      std::string changed = code;
      changed[i] = digit;
      if (digit != code[i]) slips.insert(changed);
    }
    // Swapping equal neighbours would give back the code itself, which is no slip.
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
    // Appends the lowest digit first, the reverse of the round trip test; all 3125 combinations
    // still occur once each.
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
      // A missing hint is allowed, a wrong one is not. TypoHint undoes each kind of slip, a lost
      // digit by inserting and an added one by leaving out, so the true code is among its
      // candidates and a sole candidate must be that code.
      const std::optional<std::int32_t> hint = TypoHint(slip);
      if (!hint) continue;
      ASSERT_EQ(*hint, code) << slip;
      ++hinted;
    }
  }
  // An exact count, so a change to the numbering of codes or to the set of slips shows up here.
  EXPECT_EQ(counted_as_undecodable, 17u);
  // Multiplies before dividing to keep the integer arithmetic from rounding the share to zero.
  // Slips that landed on a code count as not hinted.
  EXPECT_GT(hinted, slips * 99 / 100) << hinted << " of " << slips;
}

TEST(TypoHint, NoneWhereNoSingleCodeFits) {
  const std::string code = std::to_string(CodeOf("31254"));
  EXPECT_EQ(TypoHint(code.substr(0, 5)), std::nullopt);  // too far from every code
  EXPECT_EQ(TypoHint("abc"), std::nullopt);
  EXPECT_EQ(TypoHint("-" + code.substr(1)), std::nullopt);  // a sign is no slip of a digit
  // The first digit is lost; blanks and the CR are trimmed before the digits are compared.
  EXPECT_EQ(TypoHint("  " + code.substr(1) + " \r"), CodeOf("31254"));
  // Must be refused by its length before it is copied, as the buffer for slips holds twelve
  // characters.
  EXPECT_EQ(TypoHint(std::string(1000, '1')), std::nullopt);
}

// Copies each text at once, because the view it comes in is valid only until the next call of
// Next.
std::vector<std::string> LinesOf(const std::string& input) {
  std::istringstream in(input);
  LineReader reader(in);
  LineReader::Line line;
  std::vector<std::string> lines;
  while (reader.Next(line)) lines.push_back(line.too_long ? "<too long>" : std::string(line.text));
  return lines;
}

TEST(LineReader, SplitsAtLineFeedsAcrossBlocks) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(LinesOf(""), Lines{});
  EXPECT_EQ(LinesOf("\n"), Lines{""});
  // The CR stays in the text; ParseCodeLine trims it later as white space.
  EXPECT_EQ(LinesOf("a\r\nb"), (Lines{"a\r", "b"}));
  EXPECT_EQ(LinesOf(std::string("a\0b\n", 4)), Lines{std::string("a\0b", 3)});
  const std::string longest(kMaxLineLength, '7');
  const std::string too_long(kMaxLineLength + 1, '7');
  EXPECT_EQ(LinesOf(longest + "\n" + too_long + "\nx"), (Lines{longest, "<too long>", "x"}));
  // Here the end of the input, not an LF, closes the overlong line.
  EXPECT_EQ(LinesOf(too_long), Lines{"<too long>"});
  // Many blocks' worth: lines that straddle a block end come back whole.
  std::string many;
  Lines expected;
  // Numbers of one to ten digits, about two megabytes in all, make the reader refill its buffer
  // several times with part of a line left over. The largest product, 1583792081, still fits an
  // int.
  for (int i = 0; i < 200000; ++i) {
    expected.push_back(std::to_string(i * 7919));
    many += expected.back() + '\n';
  }
  // Three mebibytes without an LF force the reader to drop full buffers until the line ends, then
  // to resume exactly at "end".
  many += std::string(3 << 20, 'x') + "\nend";  // a line longer than any block
  expected.push_back("<too long>");
  expected.push_back("end");
  EXPECT_EQ(LinesOf(many), expected);
}

}  // namespace
