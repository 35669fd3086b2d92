/*
 * Counts decoded codes in a single pass: answers per question, the chosen cross-tables, and on
 * request the options per group and the combinations from which PairTables later builds its
 * tables. Add does not apply the filters itself; a caller asks Keeps and then calls either Add or
 * LeaveOut. Codes and rejected lines go to the input started last, so StartInput comes before an
 * input's codes, and CompareGroups before the first StartInput if that input is to have its name.
 */
#include "evaluation/counting/tally.h"

namespace {
// Every five answers of a code with five answers, one number each.
constexpr std::size_t kAnswerCombinations =
    std::size_t{kAnswerKinds} * kAnswerKinds * kAnswerKinds * kAnswerKinds * kAnswerKinds;
static_assert(kQuestionCount == 5, "a code's answers number has five digits");
}  // namespace

void CrossTable::Add(const DecodedCode& decoded) {
  // OptionNumber gives 0 for an answer that is no option. The status is not looked at here, so the
  // caller must pass only codes with five answers.
  const int row = OptionNumber(decoded.answers[pair_.rows]);
  const int column = OptionNumber(decoded.answers[pair_.columns]);
  if (row != 0 && column != 0) ++counts_[row - 1][column - 1];
}

Tally::Tally(const std::vector<QuestionPair>& crosstabs, const std::vector<AnswerFilter>& filters,
             bool all_pairs)
    : filters_(filters), crosstabs_(crosstabs.begin(), crosstabs.end()) {
  if (all_pairs) answer_combinations_.assign(kAnswerCombinations, 0);
  counts_more_ = all_pairs;
}

std::vector<CrossTable> Tally::PairTables() const {
  std::vector<CrossTable> tables;
  // Empty means the pairs were not asked for; the constructor sizes the vector only then.
  if (answer_combinations_.empty()) return tables;
  for (const QuestionPair pair : kAllPairs) tables.emplace_back(pair);
  for (std::size_t combination = 0; combination < kAnswerCombinations; ++combination) {
    const std::uint64_t count = answer_combinations_[combination];
    if (count == 0) continue;
    std::array<int, kQuestionCount> answers{};  // as Answer's values: options 0 to 4
    std::size_t rest = combination;
    // Undoes the packing in AddToGroupsAndPairs, last question first because it is the lowest
    // digit.
    for (int question = kQuestionCount - 1; question >= 0; --question) {
      answers[question] = static_cast<int>(rest % kAnswerKinds);
      rest /= kAnswerKinds;
    }
    for (CrossTable& table : tables) {
      const int row = answers[table.pair().rows];
      const int column = answers[table.pair().columns];
      // Tested per table: with question 1 invalid, 63254 still counts in the six pairs of the
      // other questions.
      if (row < kOptionsPerQuestion && column < kOptionsPerQuestion) table.Add(row, column, count);
    }
  }
  return tables;
}

void Tally::StartInput(std::string name) {
  Input input;
  input.name = std::move(name);
  inputs_.push_back(std::move(input));
  const std::size_t at = inputs_.size() - 1;
  if (compares_groups_ && at < group_names_.size()) {
    inputs_.back().group = group_names_[at].first;
    inputs_.back().group_given = group_names_[at].second;
  }
}

void Tally::CompareGroups(std::vector<std::pair<std::string, std::string>> names) {
  compares_groups_ = true;
  counts_more_ = true;
  group_names_ = std::move(names);
}

bool Tally::Keeps(const DecodedCode& decoded) const {
  if (filters_.empty()) return true;
  if (decoded.status != CodeStatus::kFiveAnswers) return false;
  for (const AnswerFilter& filter : filters_) {
    const int option = OptionNumber(decoded.answers[filter.question]);
    // An answer must be among the options of every filter. The test for 0 comes first, as option -
    // 1 would otherwise index far outside.
    if (option == 0 || !filter.options[static_cast<std::size_t>(option - 1)]) return false;
  }
  return true;
}

void Tally::LeaveOut() {
  // codes_ stays as it is, so the shares refer to the subgroup alone.
  ++left_out_;
  if (!inputs_.empty()) ++inputs_.back().codes;
}

void Tally::AddRejectedLine(RejectedLine line) {
  ++rejected_lines_;
  if (!inputs_.empty()) ++inputs_.back().rejected_lines;
  // The counters above run on when the list is full.
  if (listed_.size() < kListedRejectedLines) listed_.push_back(std::move(line));
}

void Tally::Add(const DecodedCode& decoded) {
  ++codes_;
  if (!inputs_.empty()) ++inputs_.back().codes;
  if (decoded.status == CodeStatus::kNoNumberRead) ++no_number_;
  if (decoded.status == CodeStatus::kUndecodable) ++undecodable_;
  // The other codes hold no real answers and must not reach the counts below.
  if (decoded.status != CodeStatus::kFiveAnswers) return;
  for (int i = 0; i < kQuestionCount; ++i) ++counts_[i][static_cast<int>(decoded.answers[i])];
  for (CrossTable& table : crosstabs_) table.Add(decoded);
  if (counts_more_) AddToGroupsAndPairs(decoded);
}

// Out of line, so that the plain count above keeps its registers: inlined, it cost the
// plain table 22 instructions a code.
[[gnu::noinline]] void Tally::AddToGroupsAndPairs(const DecodedCode& decoded) {
  if (compares_groups_ && !inputs_.empty()) {
    for (int i = 0; i < kQuestionCount; ++i) {
      const int option = OptionNumber(decoded.answers[i]);
      if (option != 0) ++inputs_.back().options[i][option - 1];
    }
  }
  if (answer_combinations_.empty()) return;
  std::size_t combination = 0;
  for (const Answer answer : decoded.answers) {
    // With seven kinds, 13254 has the values 0, 2, 1, 4, 3 and runs through 0, 2, 15, 109 to 766.
    combination = combination * kAnswerKinds + static_cast<std::size_t>(answer);
  }
  ++answer_combinations_[combination];
}
