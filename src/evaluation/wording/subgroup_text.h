// Which participants a filtered report shows.
#ifndef UMFRAGE_EVALUATION_WORDING_SUBGROUP_TEXT_H_
#define UMFRAGE_EVALUATION_WORDING_SUBGROUP_TEXT_H_

#include <string>
#include <vector>

#include "evaluation/counting/answer_filter.h"

// One filter: "Frage 2: Balkangebiet oder Tuerkei", in the texts' Latin-1.
std::string DescribeFilter(const AnswerFilter& filter);

// "nur Teilnehmer mit Frage 2: Balkangebiet oder Tuerkei und Frage 1: BMW"; "" without
// filters.
std::string SubgroupText(const std::vector<AnswerFilter>& filters);

#endif  // UMFRAGE_EVALUATION_WORDING_SUBGROUP_TEXT_H_
