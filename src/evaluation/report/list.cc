// One line per code, for checking single codes.
#include "evaluation/report/full_answer_lines.h"
#include "evaluation/report/output_buffer.h"
#include "evaluation/report/report.h"

namespace {

class ListReport : public Report {
 public:
  // The status texts are put into the stream's charset once here, so AddCode only copies finished
  // bytes.
  ListReport(std::ostream& out, Charset charset) : out_(out), statuses_(StreamCharset(charset)) {}

  void AddCode(const DecodedCode& decoded) override {
    // The code, five answers of two bytes, the longest status in "  (...)", the line end.
    constexpr std::size_t kLongestLine = kNumberRoom + std::size_t{2} * kQuestionCount + 80;
    // The bound must cover all the lambda writes, since nothing checks it: of the last 80 bytes, "
    // (", the bracket and the line end take 5, which leaves 75 for the status text.
    kept_.WriteLine(out_, decoded, kLongestLine, [&](char* out) {
      out = WriteNumber(out, decoded.code);
      if (decoded.status == CodeStatus::kFiveAnswers) {
        for (Answer answer : decoded.answers) {
          *out++ = ' ';
          *out++ = AnswerGlyph(answer);
        }
      }
      const std::string_view status = statuses_.Of(decoded);
      // A status of "ok" is left out, so such a line ends after its code or its answers.
      if (status != "ok") {
        out = WriteText(out, "  (");
        out = WriteText(out, status);
        *out++ = ')';
      }
      *out++ = '\n';
      return out;
    });
  }

  void Finish(const Tally& /*tally*/) override { out_.Flush(); }

 private:
  OutputBuffer out_;
  FullAnswerLines kept_;
  StatusTexts statuses_;
};

}  // namespace

std::unique_ptr<Report> MakeListReport(std::ostream& out, Charset charset) {
  return std::make_unique<ListReport>(out, charset);
}
