// Two questions looked at together, as the rows and the columns of a cross-table.
#ifndef UMFRAGE_EVALUATION_COUNTING_QUESTION_PAIR_H_
#define UMFRAGE_EVALUATION_COUNTING_QUESTION_PAIR_H_

// Two different questions by index (0 for question 1): rows, then columns.
struct QuestionPair {
  int rows;
  int columns;
};

#endif  // UMFRAGE_EVALUATION_COUNTING_QUESTION_PAIR_H_
