/*
 * Catches what Say writes to std::cerr in a string and checks its exact text, for an empty message
 * too.
 */
#include "evaluation/commands/message.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

TEST(Say, WritesOneLineAfterTheProgramsName) {
  std::ostringstream errors;
  std::streambuf* const original = std::cerr.rdbuf(errors.rdbuf());
  Say("codes.txt: Lesefehler");
  Say("");
  // std::cerr gets its buffer back before errors is destroyed, or later output would go to a dead
  // buffer.
  std::cerr.rdbuf(original);
  EXPECT_EQ(errors.str(), "umfrage-auswertung: codes.txt: Lesefehler\numfrage-auswertung: \n");
}

}  // namespace
