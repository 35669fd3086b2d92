// Whether groups of codes (one input each) answered a question differently: per question
// a groups x options table, its chi-square test of homogeneity and the verdict in words.
#ifndef UMFRAGE_EVALUATION_WORDING_GROUP_COMPARISON_H_
#define UMFRAGE_EVALUATION_WORDING_GROUP_COMPARISON_H_

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/output_charset.h"
#include "evaluation/counting/statistics.h"
#include "evaluation/counting/tally.h"
#include "evaluation/wording/crosstab_summary.h"

struct GroupComparison {
  int question = 0;
  // The groups with codes that answered the question with an option, as indices into the
  // tally's inputs, in input order: the rows of `counts`.
  std::vector<std::size_t> groups;
  // The groups without such codes, left out of the test.
  std::vector<std::size_t> empty_groups;
  GroupCounts counts{};  // rows the groups above, columns the options
  MarginsOfRows<kMostGroups> margins;
  IndependenceTestOf<kMostGroups> test;
  PValueSource source = PValueSource::kChiSquare;
  double p_value = 1;
  std::uint64_t exact_tables = 0;
  double adjusted_p_value = 1;  // for the tested questions, by Holm
  int tests = 1;
  bool shown_different = false;  // adjusted_p_value < kSignificanceLevel
  // The cell furthest from what equal answers would give: its row and option (from 0).
  std::size_t notable_row = 0;
  int notable_option = 0;
};

// The five questions compared over the tally's groups, adjusted together by Holm.
std::vector<GroupComparison> CompareGroups(const Tally& tally);

// "Die Gruppen antworten auf Frage 2 verschieden (p = 0,0006, bereinigt für 5 Tests nach
// Holm: p = 0,0030, unter 0,05); am deutlichsten: 9b wählt "Tuerkei" öfter als erwartet."
// in `charset`, the group names given in it, the option texts as the catalogue has them.
std::string GroupVerdict(const GroupComparison& comparison, const std::vector<std::string>& names,
                         Charset charset);

// "Die Gruppen antworten auf 2 der 5 Fragen nachweislich verschieden: Frage 2 und Frage 4."
std::string GroupsSentence(const std::vector<GroupComparison>& comparisons, Charset charset);

// "Ohne Codes und daher nicht im Test: die Gruppe 9c." or "".
std::string EmptyGroupsText(const GroupComparison& comparison,
                            const std::vector<std::string>& names);

// Said where a question has no test, after "kein Test: ".
extern const char kNoGroupTestReason[];

#endif  // UMFRAGE_EVALUATION_WORDING_GROUP_COMPARISON_H_
