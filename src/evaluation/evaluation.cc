/*
 * Takes one input line by line through the reader and the parser. A line that decodes goes to the
 * tally and then to the sink, a blank one is dropped, and any other is counted as rejected and
 * reported with a likely correction if there is one. A rejected line does not end the run.
 */
#include "evaluation/evaluation.h"

#include <cstdint>
#include <optional>

#include "evaluation/code_line.h"
#include "evaluation/line_reader.h"
#include "evaluation/printable.h"
#include "evaluation/typo_hint.h"

namespace {

// So much of a rejected line is shown, enough to find it on its slip.
constexpr std::size_t kShownLineLength = 40;

void Reject(std::string_view name, std::uint64_t number, LineResult result, std::string_view line,
            std::ostream& errors) {
  errors << name << ": Zeile " << number << ": \"" << Printable(TrimmedLine(line), kShownLineLength)
         << "\" ";
  // A line that is too long arrives with empty text, so there is nothing to take a hint from.
  const std::optional<std::int32_t> hint =
      result == LineResult::kTooLong ? std::nullopt : TypoHint(line);
  if (!hint) {
    errors << LineErrorText(result) << '\n';
    return;
  }
  errors << (result == LineResult::kOutOfRange ? LineErrorText(result) : "ist kein Teilnehmercode")
         << " (Tippfehler? vielleicht " << *hint << ")\n";
}

}  // namespace

bool EvaluateInput(std::istream& in, std::string_view name, Tally& tally, CodeSink& sink,
                   std::ostream& errors, std::size_t block_size) {
  LineReader lines(in, block_size);
  LineReader::Line line;
  // Blank and rejected lines advance the number too, so a message names the line's place in the
  // input.
  for (std::uint64_t number = 1; lines.Next(line); ++number) {
    DecodedCode decoded{};
    const LineResult result =
        line.too_long ? LineResult::kTooLong : ParseCodeLine(line.text, decoded);
    if (result == LineResult::kBlank) continue;
    if (result != LineResult::kCode) {
      tally.AddRejectedLine();
      Reject(name, number, result, line.text, errors);
      continue;
    }
    tally.Add(decoded);
    sink.AddCode(decoded);
  }
  return !lines.failed();
}
