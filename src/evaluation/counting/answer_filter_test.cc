#include "evaluation/counting/answer_filter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Question and options, each one digit 1 to 5, joined by "=" and commas; anything else is
// refused and leaves the filter as it was.
TEST(ParseAnswerFilter, QuestionEqualsOptions) {
  const struct {
    const char* text;
    bool parsed;
    int question;
    std::array<bool, kOptionsPerQuestion> options;
  } table[] = {
      {"1=1", true, 0, {true, false, false, false, false}},
      {"5=5", true, 4, {false, false, false, false, true}},
      {"2=4,1", true, 1, {true, false, false, true, false}},
      {"3=1,2,3,4,5", true, 2, {true, true, true, true, true}},
      {"6=1", false, 0, {}},
      {"2:3", false, 0, {}},
      {"2=3;4", false, 0, {}},
      {"2=,3", false, 0, {}},
      {"2=3,,4", false, 0, {}},
  };
  const AnswerFilter before{3, {true, true, false, false, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    AnswerFilter filter = before;
    ASSERT_EQ(ParseAnswerFilter(row.text, filter), row.parsed);
    EXPECT_EQ(filter.question, row.parsed ? row.question : before.question);
    EXPECT_EQ(filter.options, row.parsed ? row.options : before.options);
  }
}

}  // namespace
