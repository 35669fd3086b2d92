#include "evaluation/evaluation.h"

#include <cstdint>
#include <optional>

#include "evaluation/code_line.h"
#include "evaluation/line_reader.h"
#include "evaluation/typo_hint.h"

namespace {

void Reject(std::string_view name, std::uint64_t number, LineResult result, std::string_view line,
            std::ostream& errors) {
  errors << name << ": Zeile " << number << ": ";
  const std::optional<std::int32_t> hint =
      result == LineResult::kNotACode || result == LineResult::kOutOfRange ? TypoHint(line)
                                                                           : std::nullopt;
  if (!hint) {
    errors << LineErrorText(result) << '\n';
    return;
  }
  errors << (result == LineResult::kNotACode ? "kein Teilnehmercode" : LineErrorText(result))
         << " (Tippfehler? vielleicht " << *hint << ")\n";
}

}  // namespace

bool EvaluateInput(std::istream& in, std::string_view name, Tally& tally, CodeSink& sink,
                   std::ostream& errors, std::size_t block_size) {
  LineReader lines(in, block_size);
  LineReader::Line line;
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
