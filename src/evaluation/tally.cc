/*
 * Counts decoded codes by status, and those with five answers also per question and in the cross
 * tables asked for. A cross table keeps its cells alone, so its totals are summed anew at each
 * call.
 */
#include "evaluation/tally.h"

void CrossTable::Add(const DecodedCode& decoded) {
  const int row = OptionNumber(decoded.answers[pair_.rows]);
  const int column = OptionNumber(decoded.answers[pair_.columns]);
  // An answer that is no option has the number 0 and no cell, so the code is left out of this
  // table. Options 3 and 1 raise counts_[2][0].
  if (row != 0 && column != 0) ++counts_[row - 1][column - 1];
}

std::uint64_t CrossTable::RowTotal(int row) const {
  std::uint64_t total = 0;
  for (std::uint64_t count : counts_[row]) total += count;
  return total;
}

std::uint64_t CrossTable::ColumnTotal(int column) const {
  std::uint64_t total = 0;
  for (const auto& row : counts_) total += row[column];
  return total;
}

std::uint64_t CrossTable::Total() const {
  std::uint64_t total = 0;
  for (int row = 0; row < kOptionsPerQuestion; ++row) total += RowTotal(row);
  return total;
}

Tally::Tally(const std::vector<QuestionPair>& crosstabs)
    : crosstabs_(crosstabs.begin(), crosstabs.end()) {}

void Tally::Add(const DecodedCode& decoded) {
  ++codes_;
  if (decoded.status == CodeStatus::kNoNumberRead) ++no_number_;
  if (decoded.status == CodeStatus::kUndecodable) ++undecodable_;
  // Past this line a code has five answers, so each question's counts add up to the same number.
  if (decoded.status != CodeStatus::kFiveAnswers) return;
  for (int i = 0; i < kQuestionCount; ++i) ++counts_[i][static_cast<int>(decoded.answers[i])];
  for (CrossTable& table : crosstabs_) table.Add(decoded);
}

const char* AnswerLabel(int question, Answer answer) {
  switch (answer) {
    case Answer::kUnanswered:
      return "nicht beantwortet";
    case Answer::kInvalid:
      return "ungueltig";
    default:
      return kQuestions[question].options[OptionNumber(answer) - 1];
  }
}
