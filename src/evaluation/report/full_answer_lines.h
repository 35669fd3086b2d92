// The output lines of the codes whose five answers are all options, each made once.
#ifndef UMFRAGE_EVALUATION_REPORT_FULL_ANSWER_LINES_H_
#define UMFRAGE_EVALUATION_REPORT_FULL_ANSWER_LINES_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "evaluation/reading/decoded_code.h"
#include "evaluation/report/output_buffer.h"

// There are only 3,125 such answer sets, and a code's line is a function of its answers.
class FullAnswerLines {
 public:
  FullAnswerLines();
  // Where the line of this code's answers is kept, or -1 when one answer is no option.
  static int SlotOf(const DecodedCode& decoded);
  // The kept line of a slot, empty until Keep has been called for it.
  std::string_view Line(int slot) const {
    return std::string_view(&lines_[static_cast<std::size_t>(slot) * kLineRoom],
                            lengths_[static_cast<std::size_t>(slot)]);
  }
  // Keeps a line (at most kLineRoom bytes) for its slot.
  void Keep(int slot, std::string_view line);
  // Writes the code's line to `out`: the one kept for its answers, else the one that
  // `write` makes at a room of `room` bytes and returns the end of, kept where it can be.
  template <typename Write>
  void WriteLine(OutputBuffer& out, const DecodedCode& decoded, std::size_t room, Write write) {
    const int slot = SlotOf(decoded);
    if (slot >= 0 && !Line(slot).empty()) {
      out << Line(slot);
      return;
    }
    char* const line = out.Reserve(room);
    char* const end = write(line);
    if (slot >= 0) Keep(slot, std::string_view(line, static_cast<std::size_t>(end - line)));
    out.Commit(end);
  }
  static constexpr std::size_t kLineRoom = 48;

 private:
  std::unique_ptr<char[]> lines_;
  std::unique_ptr<std::uint8_t[]> lengths_;
};

#endif  // UMFRAGE_EVALUATION_REPORT_FULL_ANSWER_LINES_H_
