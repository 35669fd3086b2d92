#include "evaluation/reading/letter_digits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DigitsForLetters, ReadsLookalikeLettersOnlyWhereThatGivesANumber) {
  const struct {
    std::string line;
    std::optional<std::string> digits;
  } cases[] = {
      {"1O4569999", "104569999"},
      {"1o4569999", "104569999"},
      {"l47238409", "147238409"},
      {"I47238409", "147238409"},
      {" 147 238 4O9 ", " 147 238 409 "},  // groups and white space stay for the parse
      {"-47IO9185", "-47109185"},
      {"99999999999O", "999999999990"},  // a number, if out of range
      {"147238409", std::nullopt},       // nothing to read differently
      {"Otto", std::nullopt},            // a word, not a number
      {"1O45x9999", std::nullopt},
      {"O.5", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DigitsForLetters(c.line), c.digits) << c.line;
  }
}

}  // namespace
