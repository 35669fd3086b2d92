// The overview of every pair of questions: which hang together, in words and in order.
#ifndef UMFRAGE_EVALUATION_WORDING_PAIR_OVERVIEW_H_
#define UMFRAGE_EVALUATION_WORDING_PAIR_OVERVIEW_H_

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "core/catalogue.h"
#include "core/output_charset.h"
#include "evaluation/counting/question_pair.h"
#include "evaluation/wording/crosstab_summary.h"

// What each question asks about, in a word or two (ASCII): for the overview's rows.
extern const std::array<const char*, kQuestionCount> kQuestionShortTexts;

// "Automarke x Geburtsort".
std::string PairName(QuestionPair pair);

// The overview's order: by adjusted p-value, then by its own, then as given; the pairs
// without a test last.
std::vector<std::size_t> OverviewOrder(const std::vector<CrossTableSummary>& pairs);

// "Von den 10 Fragenpaaren hängen 2 nachweislich zusammen: Frage 3 und Frage 4 (stark),
// Frage 1 und Frage 2 (mittel)." or that none is shown to, in `charset`.
std::string OverviewSentence(const std::vector<CrossTableSummary>& pairs, Charset charset);

// What the overview's columns hold, in UTF-8: where its p-values come from, for how many
// tests they are adjusted.
std::string PairOverviewLegend(const std::vector<CrossTableSummary>& pairs);

// The pairs of the overview shown to depend whose questions were not asked for, in the
// overview's order: their cross-tables follow those asked for.
std::vector<CrossTableSummary> DependentNotAsked(const CrossTableSummaries& summaries);

// What "bereinigt" means, in UTF-8: a short paragraph shown with every adjusted p-value.
extern const char kAdjustedMeaning[];

// How a p-value was found, for the CSV: "chi_quadrat", "exakt", "monte_carlo".
const char* PValueMethodName(PValueSource source);

#endif  // UMFRAGE_EVALUATION_WORDING_PAIR_OVERVIEW_H_
