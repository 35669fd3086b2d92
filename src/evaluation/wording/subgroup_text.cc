/*
 * Words a subgroup in German: alternatives within a question are joined by "oder", the filters by
 * "und".
 */
#include "evaluation/wording/subgroup_text.h"

#include "core/catalogue.h"

std::string DescribeFilter(const AnswerFilter& filter) {
  // Questions count from 0 inside, so question 1 reads "Frage 2".
  std::string described = "Frage " + std::to_string(filter.question + 1) + ": ";
  bool first = true;
  for (int option = 0; option < kOptionsPerQuestion; ++option) {
    if (!filter.options[static_cast<std::size_t>(option)]) continue;
    if (!first) described += " oder ";
    first = false;
    described += std::string(OptionText(filter.question, option));
  }
  return described;
}

std::string SubgroupText(const std::vector<AnswerFilter>& filters) {
  std::string text;
  for (const AnswerFilter& filter : filters) {
    // Text is empty only before the first filter, which therefore gets the opening words.
    text += (text.empty() ? "nur Teilnehmer mit " : " und ") + DescribeFilter(filter);
  }
  return text;
}
