// One line per code, for checking single codes.
#include "report.h"

namespace {

class ListReport : public Report {
 public:
  explicit ListReport(std::ostream& out) : out_(out) {}

  void AddCode(const DecodedCode& decoded) override {
    // Widened explicitly, to pick the 64-bit overload.
    out_ << std::int64_t{decoded.code};
    if (decoded.status == CodeStatus::kFiveAnswers) {
      for (Answer answer : decoded.answers) out_ << ' ' << AnswerGlyph(answer);
    }
    const std::string_view status = StatusText(decoded);
    // A status other than ok follows in brackets, so an ordinary line ends with its last answer.
    if (status != "ok") out_ << "  (" << status << ')';
    out_ << '\n';
  }

  // The totals are not shown; this just sends out the lines still buffered.
  void Finish(const Tally& /*tally*/) override { out_.Flush(); }

 private:
  OutputBuffer out_;
};

}  // namespace

std::unique_ptr<Report> MakeListReport(std::ostream& out) {
  return std::make_unique<ListReport>(out);
}
