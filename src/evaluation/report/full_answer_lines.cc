/*
 * Numbers the sets of five options and copies each set's output line into a fixed room of its own,
 * from which later codes with the same answers are served.
 */
#include "evaluation/report/full_answer_lines.h"

#include <cstring>

namespace {
constexpr std::size_t kFullAnswerSets = 3125;  // five options for each of five questions
}  // namespace

// The lengths start at zero, which is what marks a slot as not yet kept.
FullAnswerLines::FullAnswerLines()
    : lines_(new char[kFullAnswerSets * kLineRoom]),
      lengths_(new std::uint8_t[kFullAnswerSets]()) {}

int FullAnswerLines::SlotOf(const DecodedCode& decoded) {
  if (decoded.status != CodeStatus::kFiveAnswers) return -1;
  int slot = 0;
  for (Answer answer : decoded.answers) {
    const int option = OptionNumber(answer);
    if (option == 0) return -1;
    // Base 5, first question leading: options 3, 1, 2, 5, 4 are the digits 2, 0, 1, 4, 3 and give
    // slot 1298.
    slot = slot * kOptionsPerQuestion + option - 1;
  }
  return slot;
}

void FullAnswerLines::Keep(int slot, std::string_view line) {
  if (line.size() > kLineRoom) return;  // made anew each time, then
  const auto index = static_cast<std::size_t>(slot);
  std::memcpy(&lines_[index * kLineRoom], line.data(), line.size());
  lengths_[index] = static_cast<std::uint8_t>(line.size());
}
