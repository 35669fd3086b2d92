#include "evaluation/wording/subgroup_text.h"

std::string SubgroupText(const Tally& tally) {
  std::string text;
  for (const AnswerFilter& filter : tally.filters()) {
    text += (text.empty() ? "nur Teilnehmer mit " : " und ") + DescribeFilter(filter);
  }
  return text;
}
