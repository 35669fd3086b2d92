#include "evaluation/evaluation.h"

#include <string>

std::unique_ptr<Report> MakeReport(const EvaluationOptions& options, std::ostream& out) {
  switch (options.format) {
    case Format::kList:
      return MakeListReport(out);
    case Format::kCsv:
      return MakeCsvReport(out, options.delimiter, !options.crosstabs.empty());
    case Format::kHtml:
      return MakeHtmlReport(out);
    case Format::kTable:
      break;
  }
  return MakeTableReport(out);
}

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

void EvaluateInput(std::istream& in, std::string_view name, Tally& tally, Report& report,
                   std::ostream& errors) {
  LineReader lines(in);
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
    report.AddCode(decoded);
  }
}
