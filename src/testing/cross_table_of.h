// A cross-table built from a matrix of counts, for tests of what is said about it.
#ifndef UMFRAGE_TESTING_CROSS_TABLE_OF_H_
#define UMFRAGE_TESTING_CROSS_TABLE_OF_H_

#include <cstdint>

#include "evaluation/counting/statistics.h"
#include "evaluation/counting/tally.h"

// A cross-table of questions `pair` holding these counts, rows the first question's options.
inline CrossTable TableOf(QuestionPair pair, const CountMatrix& counts) {
  CrossTable table(pair);
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      DecodedCode decoded{};
      decoded.status = CodeStatus::kFiveAnswers;
      decoded.answers.fill(Answer::kOption1);
      decoded.answers[pair.rows] = static_cast<Answer>(r);
      decoded.answers[pair.columns] = static_cast<Answer>(c);
      for (std::uint64_t i = 0; i < counts[r][c]; ++i) table.Add(decoded);
    }
  }
  return table;
}

#endif  // UMFRAGE_TESTING_CROSS_TABLE_OF_H_
