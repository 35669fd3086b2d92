#include "evaluation/wording/pair_overview.h"

#include <algorithm>
#include <numeric>

const std::array<const char*, kQuestionCount> kQuestionShortTexts = {
    "Automarke", "Geburtsort", "Bildungsabschluss", "Familienstand", "Urteil zur Umfrage"};

const char kAdjustedMeaning[] =
    "Bereinigt: Wer viele Fragenpaare auf einmal prüft, fände schon durch Zufall etwa jedes "
    "zwanzigste \"zusammenhängend\", wenn jeder Test für sich unter 0,05 gälte. Die Methode "
    "von Holm hebt die p-Werte daher so an, dass über alle Tests des Berichts zusammen "
    "höchstens 5 % Irrtum bleibt; nachweislich zusammen hängt ein Paar erst, wenn sein "
    "bereinigter p-Wert unter 0,05 liegt. Sein eigener p-Wert steht daneben.";

std::string PairName(QuestionPair pair) {
  return std::string(kQuestionShortTexts[pair.rows]) + " x " + kQuestionShortTexts[pair.columns];
}

std::vector<std::size_t> OverviewOrder(const std::vector<CrossTableSummary>& pairs) {
  std::vector<std::size_t> order(pairs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const CrossTableSummary& first = pairs[a];
    const CrossTableSummary& second = pairs[b];
    if (first.test.tested != second.test.tested) return first.test.tested;
    if (first.adjusted_p_value != second.adjusted_p_value) {
      return first.adjusted_p_value < second.adjusted_p_value;
    }
    return first.p_value < second.p_value;
  });
  return order;
}

std::string OverviewSentence(const std::vector<CrossTableSummary>& pairs, Charset charset) {
  const auto own = [charset](std::string_view utf8) { return InCharset(utf8, charset); };
  std::vector<std::string> shown;
  std::size_t untested = 0;
  for (std::size_t i : OverviewOrder(pairs)) {
    const CrossTableSummary& pair = pairs[i];
    if (!pair.test.tested) ++untested;
    if (!pair.shown_dependent) continue;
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
  if (untested == pairs.size()) {
    sentence += own(" Keines lässt sich testen: ") + kNoTestReason + ".";
  } else if (untested != 0) {
    sentence += " " + std::to_string(untested) + (untested == 1 ? " Paar hat" : " Paare haben") +
                " keinen Test: " + kNoTestReason + ".";
  }
  return sentence;
}

const char* PValueMethodName(PValueSource source) {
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
