// Two questions looked at together, as the rows and the columns of a cross-table.
#ifndef UMFRAGE_EVALUATION_COUNTING_QUESTION_PAIR_H_
#define UMFRAGE_EVALUATION_COUNTING_QUESTION_PAIR_H_

#include <array>

#include "core/catalogue.h"

// Two different questions by index (0 for question 1): rows, then columns.
struct QuestionPair {
  int rows;
  int columns;
};

// Whether the two name the same two questions, in either order: the same test.
inline bool SameQuestions(QuestionPair a, QuestionPair b) {
  return (a.rows == b.rows && a.columns == b.columns) ||
         (a.rows == b.columns && a.columns == b.rows);
}

inline constexpr int kPairCount = kQuestionCount * (kQuestionCount - 1) / 2;

// Every pair of two questions once, the lower-numbered as the rows: 1,2; 1,3; ... 4,5.
inline constexpr std::array<QuestionPair, kPairCount> kAllPairs = [] {
  std::array<QuestionPair, kPairCount> pairs{};
  int at = 0;
  for (int rows = 0; rows < kQuestionCount; ++rows) {
    for (int columns = rows + 1; columns < kQuestionCount; ++columns) pairs[at++] = {rows, columns};
  }
  return pairs;
}();

#endif  // UMFRAGE_EVALUATION_COUNTING_QUESTION_PAIR_H_
