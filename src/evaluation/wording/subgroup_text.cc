#include "evaluation/wording/subgroup_text.h"

std::string SubgroupText(const std::vector<AnswerFilter>& filters) {
  std::string text;
  for (const AnswerFilter& filter : filters) {
    text += (text.empty() ? "nur Teilnehmer mit " : " und ") + DescribeFilter(filter);
  }
  return text;
}
