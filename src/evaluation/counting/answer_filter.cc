/*
 * Checks the text character by character and fills a local filter, copied out only at the end, so
 * a text refused halfway, such as "2=3;4", leaves the caller's filter as it was.
 */
#include "evaluation/counting/answer_filter.h"

namespace {

bool IsNumberUpTo(char c, int most) { return c >= '1' && c < '1' + most; }

}  // namespace

bool ParseAnswerFilter(std::string_view text, AnswerFilter& filter) {
  if (text.size() < 3 || !IsNumberUpTo(text[0], kQuestionCount) || text[1] != '=') return false;
  AnswerFilter parsed;
  parsed.question = text[0] - '1';
  // Options and commas take turns: "3", "3,4", never "3,", ",3" or "34".
  for (std::size_t at = 2; at < text.size(); at += 2) {
    if (!IsNumberUpTo(text[at], kOptionsPerQuestion)) return false;
    // An option given twice sets the same flag again.
    parsed.options[static_cast<std::size_t>(text[at] - '1')] = true;
    if (at + 1 < text.size() && (text[at + 1] != ',' || at + 2 == text.size())) return false;
  }
  filter = parsed;
  return true;
}
