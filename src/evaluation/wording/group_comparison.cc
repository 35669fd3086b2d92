/*
 * Tests per question whether the groups of a tally answered alike, and words the result. Compare
 * builds one question's table and its own p-value; CompareGroups then adjusts the p-values of all
 * tested questions together and decides which differences count as shown. The text functions only
 * read these results, so they need comparisons that have been through CompareGroups. Group names
 * are looked up by input index, so the list of names must follow the order of the tally's inputs.
 */
#include "evaluation/wording/group_comparison.h"

#include <cmath>

#include "evaluation/counting/holm.h"
#include "evaluation/counting/monte_carlo.h"
#include "evaluation/wording/german_numbers.h"

const char kNoGroupTestReason[] = "weniger als zwei Gruppen oder Antworten mit Codes";

namespace {

// Fills in what one question can tell alone. `tests` and `shown_different` keep their defaults,
// because they depend on the other questions.
GroupComparison Compare(const Tally& tally, int question) {
  GroupComparison comparison;
  comparison.question = question;
  const std::vector<Tally::Input>& inputs = tally.inputs();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    std::uint64_t answered = 0;
    for (std::uint64_t count : inputs[i].options[question]) answered += count;
    if (answered == 0 || comparison.groups.size() == kMostGroups) {
      comparison.empty_groups.push_back(i);
      continue;
    }
    // The row is the number of groups kept so far, so the row must be written before the group is
    // added. Rows stay dense: if only inputs 0 and 3 have answers, input 3 lands in row 1 and
    // groups[1] is 3.
    comparison.counts[comparison.groups.size()] = inputs[i].options[question];
    comparison.groups.push_back(i);
  }
  comparison.margins = MarginsOf(comparison.counts);
  comparison.test = TestIndependence(comparison.counts, comparison.margins);
  // Without a test the p-values stay 1, which keeps the question from ever counting as different.
  if (!comparison.test.tested) return comparison;
  const ChosenPValue chosen = ChoosePValue(comparison.counts, comparison.margins, comparison.test);
  comparison.source = chosen.source;
  comparison.p_value = chosen.p_value;
  comparison.exact_tables = chosen.exact_tables;
  // Stands as the final value when this turns out to be the only test.
  comparison.adjusted_p_value = chosen.p_value;
  // Below every absolute value, so the first cell is taken even if its residual is 0. The strict
  // comparison below keeps the first of equally distant cells.
  double furthest = -1;
  for (std::size_t row = 0; row < comparison.groups.size(); ++row) {
    for (int option = 0; option < kOptionsPerQuestion; ++option) {
      // An option chosen too rarely counts as much as one chosen too often; the sign is read again
      // in GroupVerdict.
      const double residual = std::abs(comparison.test.residuals[row][option]);
      if (residual > furthest) {
        furthest = residual;
        comparison.notable_row = row;
        comparison.notable_option = option;
      }
    }
  }
  return comparison;
}

// The p-value with its origin and, after several tests, the adjusted one, in UTF-8: "p = 0,0007
// aus 10.000 Zufallstabellen, bereinigt für 5 Tests nach Holm: p = 0,0035".
std::string VerdictPValue(const GroupComparison& comparison) {
  std::string p = PValueText(comparison.p_value, comparison.source);
  if (comparison.source == PValueSource::kExact) p += " exakt";
  if (comparison.source == PValueSource::kMonteCarlo) {
    p += " aus " + Grouped(kMonteCarloTables) + " Zufallstabellen";
  }
  if (comparison.tests > 1) {
    p += ", bereinigt für " + std::to_string(comparison.tests) +
         " Tests nach Holm: " + PValueText(comparison.adjusted_p_value, comparison.source);
  }
  return p;
}

}  // namespace

std::vector<GroupComparison> CompareGroups(const Tally& tally) {
  std::vector<GroupComparison> comparisons;
  std::vector<double> p_values;
  for (int question = 0; question < kQuestionCount; ++question) {
    comparisons.push_back(Compare(tally, question));
    // Questions without a test must not enter the list, since each entry raises the factors by
    // which Holm multiplies the others.
    if (comparisons.back().test.tested) p_values.push_back(comparisons.back().p_value);
  }
  const std::vector<double> adjusted = HolmAdjusted(p_values);
  // Position in `adjusted`, which has entries for tested questions only. If question 1 has no
  // test, adjusted[0] belongs to question 2, so `next` may advance only past tested ones.
  std::size_t next = 0;
  for (GroupComparison& comparison : comparisons) {
    if (!comparison.test.tested) continue;
    if (adjusted.size() > 1) {
      comparison.adjusted_p_value = adjusted[next];
      comparison.tests = static_cast<int>(adjusted.size());
    }
    ++next;
    // Strictly below: an adjusted p-value equal to the level is not enough.
    comparison.shown_different = comparison.adjusted_p_value < kSignificanceLevel;
  }
  return comparisons;
}

std::string GroupVerdict(const GroupComparison& comparison, const std::vector<std::string>& names,
                         Charset charset) {
  // Only the wording written here in UTF-8 is converted. Names and option texts are joined as they
  // come, because the names are already in `charset`.
  const auto own = [charset](std::string_view utf8) { return InCharset(utf8, charset); };
  const std::string question = "Frage " + std::to_string(comparison.question + 1);
  if (!comparison.test.tested) return question + ": kein Test (" + kNoGroupTestReason + ").";
  const std::string p = own(VerdictPValue(comparison));
  if (!comparison.shown_different) {
    return own("Dass die Gruppen auf ") + question + " verschieden antworten, ist nicht " +
           "nachgewiesen (" + p + ", nicht unter " + Decimal(kSignificanceLevel, 2) + ").";
  }
  // Compare chose this cell by absolute value; the signed residual now decides between "öfter" and
  // "seltener".
  const double residual =
      comparison.test
          .residuals[comparison.notable_row][static_cast<std::size_t>(comparison.notable_option)];
  // notable_row is a row of the table, not an input, so the name is found through `groups`: row 1
  // of the groups {0, 3} is names[3].
  return "Die Gruppen antworten auf " + question + " verschieden (" + p + ", unter " +
         Decimal(kSignificanceLevel, 2) +
         "); am deutlichsten: " + names[comparison.groups[comparison.notable_row]] +
         own(" wählt \"") +
         std::string(OptionText(comparison.question, comparison.notable_option)) + "\" " +
         own(residual > 0 ? "öfter" : "seltener") + " als erwartet.";
}

std::string GroupsSentence(const std::vector<GroupComparison>& comparisons, Charset charset) {
  const auto own = [charset](std::string_view utf8) { return InCharset(utf8, charset); };
  std::vector<std::string> different;
  // Tells "nothing could be tested" from "tested, but nothing shown", which get different
  // sentences.
  int tested = 0;
  for (const GroupComparison& comparison : comparisons) {
    tested += comparison.test.tested ? 1 : 0;
    if (comparison.shown_different) {
      different.push_back("Frage " + std::to_string(comparison.question + 1));
    }
  }
  const std::string of = std::to_string(comparisons.size());
  if (tested == 0)
    return "Keine der " + of + " Fragen " + own("lässt sich über die Gruppen testen.");
  if (different.empty()) {
    return "Auf keine der " + of + " Fragen antworten die Gruppen nachweislich verschieden.";
  }
  std::string listed;
  for (std::size_t i = 0; i < different.size(); ++i) {
    // Three entries read "A, B und C": i = 1 brings the comma and i = 2, the last, the "und".
    if (i != 0) listed += i + 1 == different.size() ? " und " : ", ";
    listed += different[i];
  }
  return "Die Gruppen antworten auf " + std::to_string(different.size()) + " der " + of +
         " Fragen nachweislich verschieden: " + listed + ".";
}

// `names` must reach as far as the highest input index, not just the number of groups tested.
std::string EmptyGroupsText(const GroupComparison& comparison,
                            const std::vector<std::string>& names) {
  if (comparison.empty_groups.empty()) return "";
  std::string listed;
  for (std::size_t i = 0; i < comparison.empty_groups.size(); ++i) {
    if (i != 0) listed += i + 1 == comparison.empty_groups.size() ? " und " : ", ";
    listed += names[comparison.empty_groups[i]];
  }
  return std::string("Ohne Codes und daher nicht im Test: die Gruppe") +
         (comparison.empty_groups.size() == 1 ? " " : "n ") + listed + ".";
}
