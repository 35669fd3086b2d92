// A subgroup of the participants: those whose answer to one question is one of some options.
#ifndef UMFRAGE_EVALUATION_COUNTING_ANSWER_FILTER_H_
#define UMFRAGE_EVALUATION_COUNTING_ANSWER_FILTER_H_

#include <array>
#include <string_view>

#include "core/catalogue.h"

struct AnswerFilter {
  int question = 0;                                 // 0 to 4
  std::array<bool, kOptionsPerQuestion> options{};  // the options kept, 0 to 4
};

// "F=W" or "F=W,W...": question F, options W, each 1 to 5; false when the text is not so.
bool ParseAnswerFilter(std::string_view text, AnswerFilter& filter);

#endif  // UMFRAGE_EVALUATION_COUNTING_ANSWER_FILTER_H_
