#include "evaluation/counting/tally.h"

void CrossTable::Add(const DecodedCode& decoded) {
  const int row = OptionNumber(decoded.answers[pair_.rows]);
  const int column = OptionNumber(decoded.answers[pair_.columns]);
  if (row != 0 && column != 0) ++counts_[row - 1][column - 1];
}

Tally::Tally(const std::vector<QuestionPair>& crosstabs, const std::vector<AnswerFilter>& filters,
             bool all_pairs)
    : filters_(filters), crosstabs_(crosstabs.begin(), crosstabs.end()) {
  if (!all_pairs) return;
  for (const QuestionPair pair : kAllPairs) pair_tables_.emplace_back(pair);
}

void Tally::StartInput(std::string name) { inputs_.push_back({std::move(name)}); }

bool Tally::Keeps(const DecodedCode& decoded) const {
  if (filters_.empty()) return true;
  if (decoded.status != CodeStatus::kFiveAnswers) return false;
  for (const AnswerFilter& filter : filters_) {
    const int option = OptionNumber(decoded.answers[filter.question]);
    if (option == 0 || !filter.options[static_cast<std::size_t>(option - 1)]) return false;
  }
  return true;
}

void Tally::LeaveOut() {
  ++left_out_;
  if (!inputs_.empty()) ++inputs_.back().codes;
}

void Tally::AddRejectedLine(RejectedLine line) {
  ++rejected_lines_;
  if (!inputs_.empty()) ++inputs_.back().rejected_lines;
  if (listed_.size() < kListedRejectedLines) listed_.push_back(std::move(line));
}

void Tally::Add(const DecodedCode& decoded) {
  ++codes_;
  if (!inputs_.empty()) ++inputs_.back().codes;
  if (decoded.status == CodeStatus::kNoNumberRead) ++no_number_;
  if (decoded.status == CodeStatus::kUndecodable) ++undecodable_;
  if (decoded.status != CodeStatus::kFiveAnswers) return;
  for (int i = 0; i < kQuestionCount; ++i) ++counts_[i][static_cast<int>(decoded.answers[i])];
  if (crosstabs_.empty() && pair_tables_.empty()) return;
  // Each answer's option number once, for all the tables it adds to.
  std::array<int, kQuestionCount> options{};
  for (int i = 0; i < kQuestionCount; ++i) options[i] = OptionNumber(decoded.answers[i]);
  for (CrossTable& table : crosstabs_) table.Add(options);
  for (CrossTable& table : pair_tables_) table.Add(options);
}

std::string AnswerLabel(int question, Answer answer, Charset charset) {
  switch (answer) {
    case Answer::kUnanswered:
      return "nicht beantwortet";
    case Answer::kInvalid:
      return InCharset("ungültig", charset);
    default:
      return kQuestions[question].options[OptionNumber(answer) - 1];
  }
}
