#include "evaluation/counting/evaluation.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/output_charset.h"
#include "evaluation/reading/code_line.h"
#include "evaluation/reading/line_reader.h"
#include "evaluation/reading/typo_hint.h"

namespace {

// What the line holds and why it is no code, with the hint where one applies, in UTF-8:
// the line as messages show it, turned back from the user's character set.
std::string RejectionMessage(LineResult result, std::string_view line) {
  std::string message = '"' + Utf8Of(ShownLine(line), UserCharset()) + "\" ";
  const RejectionHint found = HintForRejected(result, line);
  const std::optional<std::int32_t> hint = found.code;
  // Said as entry says it, with the code the letters make where they make one.
  if (found.letters_for_digits) {
    return message + "ist kein Teilnehmercode (Buchstabe statt Ziffer?" +
           (hint ? " vielleicht " + std::to_string(*hint) : std::string()) + ")";
  }
  if (!hint) return message + LineErrorText(result);
  return message +
         (result == LineResult::kOutOfRange ? LineErrorText(result) : "ist kein Teilnehmercode") +
         " (Tippfehler? vielleicht " + std::to_string(*hint) + ")";
}

}  // namespace

bool EvaluateInput(std::istream& in, const InputName& input, Tally& tally, CodeSink& sink,
                   std::ostream& errors, std::size_t block_size) {
  const std::string_view name = input.shown;
  tally.StartInput(std::string(name));
  sink.StartInput(input);
  LineReader lines(in, block_size);
  LineReader::Line line;
  std::string message;
  for (std::uint64_t number = 1; lines.Next(line); ++number) {
    DecodedCode decoded{};
    const LineResult result =
        line.too_long ? LineResult::kTooLong : ParseCodeLine(line.text, decoded);
    if (result == LineResult::kBlank) continue;
    if (result != LineResult::kCode) {
      RejectedLine rejected{std::string(name), number, RejectionMessage(result, line.text)};
      // Whole, in one write: the error stream is unbuffered, and each piece would be a call.
      message.assign(name).append(": Zeile ").append(std::to_string(number)).append(": ");
      message.append(InCharset(rejected.message, UserCharset())).push_back('\n');
      errors.write(message.data(), static_cast<std::streamsize>(message.size()));
      tally.AddRejectedLine(std::move(rejected));
      continue;
    }
    if (!tally.Keeps(decoded)) {
      tally.LeaveOut();
      continue;
    }
    tally.Add(decoded);
    sink.AddCode(decoded);
  }
  return !lines.failed();
}
