/*
 * Puts the question pairs in order of evidence and words what the tests found. OverviewOrder is
 * the shared base: the sentence and the list of further cross-tables both walk the pairs through
 * it, so they name them in the same order. The functions read p-values and flags that must already
 * be adjusted over all tests; nothing is computed anew here.
 */
#include "evaluation/wording/pair_overview.h"

#include <algorithm>
#include <numeric>

#include "evaluation/counting/monte_carlo.h"
#include "evaluation/wording/german_numbers.h"

// Indexed by question from 0, so the order must be that of the questions.
const std::array<const char*, kQuestionCount> kQuestionShortTexts = {
    "Automarke", "Geburtsort", "Bildungsabschluss", "Familienstand", "Urteil zur Umfrage"};

const char kAdjustedMeaning[] =
    "Bereinigt: Prüft man viele Fragenpaare auf einmal, so hat schon durch Zufall etwa jedes "
    "zwanzigste Paar ohne Zusammenhang einen p-Wert unter 0,05. Die Methode von Holm hebt "
    "die p-Werte daher so an, dass über alle Tests des Berichts zusammen höchstens 5 % "
    "Irrtum bleiben: nachweislich zusammen hängt ein Paar erst, wenn sein bereinigter "
    "p-Wert unter 0,05 liegt; sein eigener p-Wert steht daneben.";

std::string PairName(QuestionPair pair) {
  return std::string(kQuestionShortTexts[pair.rows]) + " x " + kQuestionShortTexts[pair.columns];
}

namespace {

// Whether a is below b by more than rounding: exact p-values of tables alike, summed in
// another order, differ in their last bits.
bool ClearlyBelow(double a, double b) {
  constexpr double kRounding = 1e-9;  // relative
  // With b = 0.04, a must lie below 0.03999999996. The margin is relative so that it also works
  // for tiny p-values, where a fixed one would make all of them equal.
  return a < b * (1 - kRounding);
}

}  // namespace

std::vector<std::size_t> OverviewOrder(const std::vector<CrossTableSummary>& pairs) {
  std::vector<std::size_t> order(pairs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Sorts indices and leaves the summaries where they are. Being stable, it keeps pairs that tie
  // on everything in the order given.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const CrossTableSummary& first = pairs[a];
    const CrossTableSummary& second = pairs[b];
    // Settled before any p-value is looked at, so a pair without a test cannot rank by its default
    // numbers.
    if (first.test.tested != second.test.tested) return first.test.tested;
    // Both directions are asked, because "not below" may also mean a tie. Holm caps its values at
    // 1, so several pairs often share an adjusted 1; their own p-values then decide, such as 0.43
    // before 0.94.
    if (ClearlyBelow(first.adjusted_p_value, second.adjusted_p_value)) return true;
    if (ClearlyBelow(second.adjusted_p_value, first.adjusted_p_value)) return false;
    return ClearlyBelow(first.p_value, second.p_value);
  });
  return order;
}

std::string OverviewSentence(const std::vector<CrossTableSummary>& pairs, Charset charset) {
  const auto own = [charset](std::string_view utf8) { return InCharset(utf8, charset); };
  std::vector<std::string> shown;
  std::size_t untested = 0;
  // Walking in overview order puts the strongest evidence first in the sentence.
  for (std::size_t i : OverviewOrder(pairs)) {
    const CrossTableSummary& pair = pairs[i];
    if (!pair.test.tested) ++untested;
    if (!pair.shown_dependent) continue;
    // Questions are held from 0 and shown from 1.
    shown.push_back("Frage " + std::to_string(pair.pair.rows + 1) + " und Frage " +
                    std::to_string(pair.pair.columns + 1) + " (" + pair.strength + ")");
  }
  std::string sentence = "Von den " + std::to_string(pairs.size()) + " Fragenpaaren ";
  if (shown.empty()) {
    sentence += own("hängt keines nachweislich zusammen.");
  } else {
    sentence += own(shown.size() == 1 ? "hängt " : "hängen ") + std::to_string(shown.size()) +
                " nachweislich zusammen: ";
    for (std::size_t i = 0; i < shown.size(); ++i) sentence += (i == 0 ? "" : ", ") + shown[i];
    sentence += ".";
  }
  // If nothing could be tested, one remark covers all pairs; otherwise the number is given, with
  // "1 Paar hat" or "2 Paare haben".
  if (untested == pairs.size()) {
    sentence += own(" Keines lässt sich testen: ") + kNoTestReason + ".";
  } else if (untested != 0) {
    sentence += " " + std::to_string(untested) + (untested == 1 ? " Paar hat" : " Paare haben") +
                " keinen Test: " + kNoTestReason + ".";
  }
  return sentence;
}

std::string PairOverviewLegend(const std::vector<CrossTableSummary>& pairs) {
  int tests = 0;
  // Only pairs with a test count, as only they take part in the adjustment.
  for (const CrossTableSummary& pair : pairs) tests += pair.test.tested ? 1 : 0;
  return "p: exakt aus allen Tabellen mit den Zeilen- und Spaltensummen des Paares, MC aus " +
         Grouped(kMonteCarloTables) +
         " Zufallstabellen (Monte-Carlo-Test), sonst aus der Chi-Quadrat-Verteilung; bereinigt "
         "für " +
         std::to_string(tests) + (tests == 1 ? " Test" : " Tests") +
         " nach Holm; FG: Freiheitsgrade; Cramérs V von 0 (kein Zusammenhang) bis 1.";
}

// Returns copies, so the result does not depend on `summaries` living on. Without an overview
// `pairs` is empty and so is the result.
std::vector<CrossTableSummary> DependentNotAsked(const CrossTableSummaries& summaries) {
  std::vector<CrossTableSummary> dependent;
  for (std::size_t i : OverviewOrder(summaries.pairs)) {
    const CrossTableSummary& pair = summaries.pairs[i];
    // Compared by questions rather than by position, since `asked` and `pairs` are separate lists
    // with their own order.
    const bool asked = std::any_of(
        summaries.asked.begin(), summaries.asked.end(),
        [&](const CrossTableSummary& table) { return SameQuestions(table.pair, pair.pair); });
    if (pair.shown_dependent && !asked) dependent.push_back(pair);
  }
  return dependent;
}

const char* PValueMethodName(PValueSource source) {
  // There is no default, so a compiler that checks switches over enums can report a source added
  // later. The return after the switch serves the chi-square case and gives every path a value.
  switch (source) {
    case PValueSource::kExact:
      return "exakt";
    case PValueSource::kMonteCarlo:
      return "monte_carlo";
    case PValueSource::kChiSquare:
      break;
  }
  return "chi_quadrat";
}
