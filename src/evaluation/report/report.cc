#include "evaluation/report/report.h"

#include "evaluation/report/formats.h"

Charset StreamCharset(Charset user) { return user == Charset::kUtf8 ? Charset::kLatin1 : user; }

StatusTexts::StatusTexts(Charset charset) {
  for (int kind = 0; kind < kStatusKinds; ++kind) {
    turned_[static_cast<std::size_t>(kind)] =
        InCharset(StatusText(static_cast<StatusKind>(kind)), charset);
  }
}

std::unique_ptr<Report> MakeReport(const EvaluationOptions& options, std::ostream& out,
                                   const ReportContext& context) {
  return FormatRowOf(options.format).make(options, out, context);
}
