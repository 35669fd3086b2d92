// What the decoded codes add up to: how often each answer was given, and for chosen
// pairs of questions, how often each pair of options was given together.
#ifndef UMFRAGE_EVALUATION_COUNTING_TALLY_H_
#define UMFRAGE_EVALUATION_COUNTING_TALLY_H_

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/output_charset.h"
#include "evaluation/counting/answer_filter.h"
#include "evaluation/counting/question_pair.h"
#include "evaluation/counting/statistics.h"
#include "evaluation/reading/decoded_code.h"

// The codes whose answers to both questions are options 1 to 5.
class CrossTable {
 public:
  explicit CrossTable(QuestionPair pair) : pair_(pair) {}
  void Add(const DecodedCode& decoded);
  // `count` more codes with options row and column (from 0).
  void Add(int row, int column, std::uint64_t count) { counts_[row][column] += count; }

  QuestionPair pair() const { return pair_; }
  const CountMatrix& counts() const { return counts_; }

 private:
  QuestionPair pair_;
  CountMatrix counts_{};
};

// A line of an input that is no code, as the report lists it.
struct RejectedLine {
  std::string file;
  std::uint64_t number;
  // What it holds and why it is no code, in UTF-8: "\"abc\" ist keine ganze Zahl".
  std::string message;
};

// So many rejected lines are listed in full; the rest only counted.
inline constexpr std::size_t kListedRejectedLines = 200;

class Tally {
 public:
  // With `all_pairs`, also the cross-table of every pair of questions (kAllPairs), counted
  // in the same pass.
  explicit Tally(const std::vector<QuestionPair>& crosstabs = {},
                 const std::vector<AnswerFilter>& filters = {}, bool all_pairs = false);

  // The inputs in the order read; codes and rejected lines count to the latest.
  struct Input {
    std::string name;
    std::uint64_t codes = 0;  // before any filter
    std::uint64_t rejected_lines = 0;
    // When groups are compared: the input's group name, and per question (rows) how often
    // each option (columns) was given by its codes with five answers.
    std::string group;        // as shown, in the messages' character set
    std::string group_given;  // as given: the file name's part or --gruppe's name
    CountMatrix options{};
  };
  void StartInput(std::string name);
  // Each input from now on is a group, named in input order (`names`, one per input, each
  // as shown and as given): its codes' options are counted per question.
  void CompareGroups(std::vector<std::pair<std::string, std::string>> names);
  bool compares_groups() const { return compares_groups_; }
  // Whether the code belongs to the subgroup the filters ask for; a code without five
  // answers belongs to none.
  bool Keeps(const DecodedCode& decoded) const;
  void Add(const DecodedCode& decoded);
  void LeaveOut();
  void AddRejectedLine(RejectedLine line);

  std::uint64_t codes() const { return codes_; }
  std::uint64_t no_number() const { return no_number_; }
  std::uint64_t undecodable() const { return undecodable_; }
  // The codes with five answers, to which the shares refer.
  std::uint64_t decoded() const { return codes_ - no_number_ - undecodable_; }
  std::uint64_t rejected_lines() const { return rejected_lines_; }
  // Codes read but not in the subgroup.
  std::uint64_t left_out() const { return left_out_; }
  const std::vector<AnswerFilter>& filters() const { return filters_; }
  const std::vector<Input>& inputs() const { return inputs_; }
  // The first kListedRejectedLines of them.
  const std::vector<RejectedLine>& listed_rejected_lines() const { return listed_; }
  std::uint64_t count(int question, Answer answer) const {
    return counts_[question][static_cast<int>(answer)];
  }
  const std::vector<CrossTable>& crosstabs() const { return crosstabs_; }
  // The tables of kAllPairs in its order, or none when not asked for: made from the codes'
  // answers as counted, on each call.
  std::vector<CrossTable> PairTables() const;

 private:
  std::uint64_t codes_ = 0;
  std::uint64_t no_number_ = 0;
  std::uint64_t undecodable_ = 0;
  std::uint64_t rejected_lines_ = 0;
  std::uint64_t left_out_ = 0;
  std::vector<AnswerFilter> filters_;
  std::vector<Input> inputs_;
  std::vector<RejectedLine> listed_;
  std::array<std::array<std::uint64_t, kAnswerKinds>, kQuestionCount> counts_{};
  std::vector<CrossTable> crosstabs_;
  // With all pairs asked for, the codes with five answers counted by their five answers
  // together (kAnswerKinds^5 counts, the first answer the highest digit): one count a code
  // in the pass, where ten tables would take ten, and every table follows from them.
  std::vector<std::uint64_t> answer_combinations_;
  bool compares_groups_ = false;
  // Whether a code also goes to the groups or the pairs: one test in the pass for both.
  bool counts_more_ = false;
  void AddToGroupsAndPairs(const DecodedCode& decoded);
  std::vector<std::pair<std::string, std::string>> group_names_;
};

// The answers of the table's rows, in the order every report shows them.
inline constexpr std::array<Answer, kAnswerKinds> kAnswersInOrder = {
    Answer::kOption1, Answer::kOption2,    Answer::kOption3, Answer::kOption4,
    Answer::kOption5, Answer::kUnanswered, Answer::kInvalid};

#endif  // UMFRAGE_EVALUATION_COUNTING_TALLY_H_
