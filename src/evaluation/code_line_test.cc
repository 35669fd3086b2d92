/*
 * Runs ParseCodeLine over a table of lines and checks the result, and for accepted lines the code
 * as well. Valid codes are computed with ParticipantCode, so the rows follow its formula. Format
 * is judged before range: "99999999999" is out of range, but with an x after it no integer.
 */
#include "evaluation/code_line.h"

#include <gtest/gtest.h>

#include <string>

#include "core/participant_code.h"

namespace {

std::int32_t CodeOf(const std::string& stored_bytes) {
  return ParticipantCode(AnswersNumberFromBytes(stored_bytes));
}

TEST(ParseCodeLine, AcceptsCodesAndRejectsTheRest) {
  const std::string code = std::to_string(CodeOf("31254"));
  // Too short to decode into five answers, yet still expected to be accepted as a code.
  const std::string short_code = std::to_string(CodeOf("00012"));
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
    // Fresh for each row, so a code left from an earlier row cannot pass for this one's.
    DecodedCode parsed{};
    EXPECT_EQ(ParseCodeLine(c.line, parsed), c.result) << '"' << c.line << '"';
    if (c.result == LineResult::kCode) {
      // Starts at the sign or first digit; std::stoi stops by itself at trailing blanks and reads
      // leading zeros as decimal.
      EXPECT_EQ(parsed.code, std::stoi(c.line.substr(c.line.find_first_of("-0123456789"))));
    }
  }
}

}  // namespace
