/*
 * Feeds lines through ParseCodeLine and compares the whole message, one case for each ending
 * RejectionMessage can choose without an out-of-range line.
 */
#include "evaluation/wording/rejection_message.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RejectionMessage, SaysTheLineAndWhyWithTheHintWhereOneApplies) {
  const struct {
    const char* line;
    std::string message;
  } kCases[] = {
      {"hallo", std::string("\"hallo\" ") + LineErrorText(LineResult::kNotAnInteger)},
      {"147238408", "\"147238408\" ist kein Teilnehmercode (Tippfehler? vielleicht 147238409)"},
      {"1472384O9",
       "\"1472384O9\" ist kein Teilnehmercode (Buchstabe statt Ziffer? vielleicht "
       "147238409)"},
  };
  for (const auto& c : kCases) {
    DecodedCode decoded{};
    const LineResult result = ParseCodeLine(c.line, decoded);
    // A line that parses as a code has no rejection to word, so the test stops there.
    ASSERT_NE(result, LineResult::kCode) << c.line;
    EXPECT_EQ(RejectionMessage(result, c.line), c.message) << c.line;
  }
}

}  // namespace
