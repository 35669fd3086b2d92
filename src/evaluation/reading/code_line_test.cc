/*
 * Checks the line parser against fixed lines and against random ones. The fixed lines each carry
 * the LineResult they must give, and for accepted ones the code is worked out a second time from
 * the line's own characters. The random lines are parsed twice, once with digits right behind them
 * and once in memory that ends where the line does, and both parses must agree.
 */
#include "evaluation/reading/code_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "core/participant_code.h"
#include "testing/participant_codes.h"

namespace {

TEST(ParseCodeLine, AcceptsCodesAndRejectsTheRest) {
  const std::string code = std::to_string(CodeOf("31254"));
  // An answers number of 12 has too few digits to place, so decoding calls it kUndecodable, yet it
  // is a code all the same and its line counts as kCode.
  const std::string short_code = std::to_string(CodeOf("00012"));
  // Form comes before size: "99999999999" is kOutOfRange, but with an x behind it kNotAnInteger.
  // "147 " loses its blank and is then a plain integer that is no code.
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
      // Written in groups of three from the right, one separator throughout.
      {"147 238 409", LineResult::kCode},
      {" 147.238.409\r", LineResult::kCode},
      {"147'238'409", LineResult::kCode},
      {"-47 109 185", LineResult::kCode},
      {"+147 238 409", LineResult::kCode},
      {"4 711 815", LineResult::kCode},  // a first group of one digit
      {"471 915", LineResult::kCode},    // one separator
      {".147.238.409", LineResult::kNotAnInteger},
      {"14 7238409", LineResult::kNotAnInteger},
      {"147 238.409", LineResult::kNotAnInteger},
      {"147  238 409", LineResult::kNotAnInteger},
      {"1472 38 409", LineResult::kNotAnInteger},
      {"147 238 40", LineResult::kNotAnInteger},
      {"147,238,409", LineResult::kNotAnInteger},
      {"147 ", LineResult::kNotACode},
  };
  for (const auto& c : cases) {
    DecodedCode parsed{};
    EXPECT_EQ(ParseCodeLine(c.line, parsed), c.result) << '"' << c.line << '"';
    if (c.result == LineResult::kCode) {
      // Keeps '-' and digits only, so "-47 109 185" gives "-47109185"; stoll reads base ten, so
      // leading zeros change nothing.
      std::string digits;
      for (char ch : c.line) {
        if (ch == '-' || (ch >= '0' && ch <= '9')) digits += ch;
      }
      EXPECT_EQ(parsed.code, std::stoll(digits)) << '"' << c.line << '"';
    }
  }
}

// Lines of zeros, digits and signs lined up at the edges of a buffer that goes on with more
// digits: the parse reads only its own line.
TEST(ParseCodeLine, ReadsNothingPastTheLine) {
  std::mt19937 random(13258);
  const char alphabet[] = "00000000001234567899+- ";
  for (int i = 0; i < 20000; ++i) {
    std::string line(1 + random() % 30, '0');
    // sizeof counts the closing NUL too, so one is taken off to keep it out of the lines.
    for (char& c : line) c = alphabet[random() % (sizeof alphabet - 1)];
    // A parse that ran past the line could take these digits into the number, and the two results
    // would then differ.
    const std::string buffer = line + "1234567890";
    DecodedCode at_the_edge{};
    DecodedCode alone{};
    const LineResult edge =
        ParseCodeLine(std::string_view(buffer.data(), line.size()), at_the_edge);
    // Allocated to the exact size, so that a memory checker such as AddressSanitizer can report
    // even an overread that changes no result.
    const std::unique_ptr<char[]> exact(new char[line.size()]);  // nothing beyond the line
    std::copy(line.begin(), line.end(), exact.get());
    ASSERT_EQ(edge, ParseCodeLine(std::string_view(exact.get(), line.size()), alone)) << line;
    // Other results promise no decoded code, so there is none to compare.
    if (edge == LineResult::kCode) {
      ASSERT_EQ(at_the_edge.code, alone.code) << line;
    }
  }
}

}  // namespace
