#include "evaluation/report/report.h"

#include "evaluation/report/formats.h"

Charset StreamCharset(Charset user) { return user == Charset::kUtf8 ? Charset::kLatin1 : user; }

std::string_view StatusTexts::Of(const DecodedCode& decoded) {
  const char* const status = StatusText(decoded);
  for (const auto& [utf8, turned] : turned_) {
    if (utf8 == status) return turned;
  }
  return turned_.emplace_back(status, InCharset(status, charset_)).second;
}

std::unique_ptr<Report> MakeReport(const EvaluationOptions& options, std::ostream& out,
                                   const ReportContext& context) {
  return FormatRowOf(options.format).make(options, out, context);
}
