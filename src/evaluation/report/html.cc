// A self-contained HTML5 report (UTF-8, no scripts, nothing loaded from elsewhere) with a
// bar chart and a table per question, that prints one question per A4 page at most.
#include <cstdio>
#include <string>

#include "core/text_encoding.h"
#include "evaluation/report/crosstab_summary.h"
#include "evaluation/report/output_buffer.h"
#include "evaluation/report/report.h"

namespace {

const char kStyle[] =
    "body{font-family:\"DejaVu Sans\",Arial,Helvetica,sans-serif;color:#1d2733;"
    "max-width:56rem;margin:2rem auto;padding:0 1rem;line-height:1.4}\n"
    "h1{font-size:1.6rem;margin-bottom:.5rem}\n"
    "h2{font-size:1.2rem;margin:0 0 .6rem}\n"
    "section{margin:0 0 2.2rem;padding-top:.4rem;border-top:1px solid #d5dbe1}\n"
    "table{border-collapse:collapse;margin:.6rem 0;font-size:.9rem}\n"
    "th,td{padding:.2rem .6rem;border-bottom:1px solid #e3e7eb;text-align:left}\n"
    "tbody th{font-weight:normal}\n"
    "td.n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}\n"
    "thead th{border-bottom:2px solid #9aa5b1}\n"
    "tr.sum th,tr.sum td{border-top:2px solid #9aa5b1;font-weight:bold}\n"
    ".share{color:#5b6875}\n"
    ".warning{color:#8a4b00;font-weight:bold}\n"
    "svg{display:block;max-width:100%;height:auto}\n"
    "svg text{font-size:13px;fill:#1d2733}\n"
    "svg .bar{fill:#3b6ea5}\n"
    "svg .bar.other{fill:#9aa5b1}\n"
    "svg .axis{stroke:#5b6875;stroke-width:1}\n"
    "@page{size:A4;margin:15mm}\n"
    "@media print{body{max-width:none;margin:0;font-size:10pt}"
    "section{break-inside:avoid;page-break-inside:avoid}}\n";

// The chart's geometry in SVG user units.
constexpr int kChartWidth = 760;
constexpr int kLabelRight = 330;  // option texts end here
constexpr int kBarLeft = 340;
constexpr int kBarMaxWidth = 300;  // the bar of 100 %
constexpr int kRowHeight = 26;
constexpr int kBarHeight = 16;

// Every text that goes into the document is escaped here, and made UTF-8 on the way.
std::string Escaped(std::string_view latin1) {
  std::string escaped;
  for (char c : Latin1ToUtf8(latin1)) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// German number style, as the reader expects it: "42,9 %".
std::string Decimal(double value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  std::string result = text;
  for (char& c : result) {
    if (c == '.') c = ',';
  }
  return result;
}

std::string Share(std::uint64_t part, std::uint64_t whole) {
  const double percent =
      whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
  return Decimal(percent, "%.1f") + "&#160;%";
}

class HtmlReport : public Report {
 public:
  explicit HtmlReport(std::ostream& out) : out_(out) {}

  void Finish(const Tally& tally) override {
    out_ << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>Auswertung der Umfrage</title>\n<style>\n"
         << kStyle << "</style>\n</head>\n<body>\n<h1>Auswertung der Umfrage</h1>\n";
    WriteSummary(tally);
    for (int question = 0; question < kQuestionCount; ++question) WriteQuestion(tally, question);
    for (const CrossTable& table : tally.crosstabs()) WriteCrossTable(table);
    out_ << "</body>\n</html>\n";
    out_.Flush();
  }

 private:
  void WriteSummaryRow(std::string_view label, std::uint64_t count) {
    out_ << "<tr><th scope=\"row\">" << label << "</th><td class=\"n\">" << count << "</td></tr>\n";
  }

  void WriteSummary(const Tally& tally) {
    out_ << "<section class=\"summary\">\n<h2>&#220;berblick</h2>\n<table>\n<tbody>\n";
    WriteSummaryRow("Teilnehmercodes gelesen", tally.codes());
    WriteSummaryRow("entschl&#252;sselt (f&#252;nf Antworten)", tally.decoded());
    WriteSummaryRow("nicht entschl&#252;sselbar: keine Antwort lesbar", tally.no_number());
    WriteSummaryRow("nicht entschl&#252;sselbar: Antwortzahl kurz oder negativ",
                    tally.undecodable());
    WriteSummaryRow("abgewiesene Zeilen", tally.rejected_lines());
    out_ << "</tbody>\n</table>\n<p>Die Anteile beziehen sich auf die " << tally.decoded()
         << " entschl&#252;sselten Codes.</p>\n</section>\n";
  }

  void WriteQuestion(const Tally& tally, int question) {
    const std::string heading =
        "Frage " + std::to_string(question + 1) + ": " + Escaped(kQuestions[question].text);
    const std::uint64_t whole = tally.decoded();
    out_ << "<section class=\"question\" id=\"frage" << question + 1 << "\">\n<h2>" << heading
         << "</h2>\n";

    const int height = kAnswerKinds * kRowHeight + 8;
    out_ << "<svg role=\"img\" width=\"" << kChartWidth << "\" height=\"" << height
         << "\" viewBox=\"0 0 " << kChartWidth << ' ' << height << "\">\n<title>Balkendiagramm zu "
         << heading << "</title>\n";
    int row = 0;
    for (Answer answer : kAnswersInOrder) {
      const std::uint64_t count = tally.count(question, answer);
      const int top = 4 + row * kRowHeight;
      const int text_y = top + kBarHeight - 3;
      const auto width = whole == 0 ? 0 : static_cast<int>(count * kBarMaxWidth / whole);
      out_ << "<text x=\"" << kLabelRight << "\" y=\"" << text_y << "\" text-anchor=\"end\">"
           << Escaped(AnswerLabel(question, answer)) << "</text>";
      out_ << "<rect class=\"bar" << (OptionNumber(answer) == 0 ? " other" : "") << "\" x=\""
           << kBarLeft << "\" y=\"" << top << "\" width=\"" << width << "\" height=\"" << kBarHeight
           << "\"/>";
      out_ << "<text x=\"" << kBarLeft + width + 8 << "\" y=\"" << text_y << "\">" << count << " ("
           << Share(count, whole) << ")</text>\n";
      ++row;
    }
    out_ << "<line class=\"axis\" x1=\"" << kBarLeft << "\" y1=\"0\" x2=\"" << kBarLeft
         << "\" y2=\"" << height << "\"/>\n</svg>\n";

    out_ << "<table>\n<thead><tr><th scope=\"col\">Antwort</th><th scope=\"col\">Anzahl</th>"
         << "<th scope=\"col\">Anteil</th></tr></thead>\n<tbody>\n";
    for (Answer answer : kAnswersInOrder) {
      const std::uint64_t count = tally.count(question, answer);
      out_ << "<tr><th scope=\"row\">" << Escaped(AnswerLabel(question, answer))
           << "</th><td class=\"n\">" << count << "</td><td class=\"n\">" << Share(count, whole)
           << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n</section>\n";
  }

  // Shaded by its share of the row, so that where the answers gather shows at a glance.
  void WriteCell(std::uint64_t count, std::uint64_t row_total) {
    const double share =
        row_total == 0 ? 0.0 : static_cast<double>(count) / static_cast<double>(row_total);
    char shade[64];
    std::snprintf(shade, sizeof shade, "background:rgba(59,110,165,%.2f)", 0.55 * share);
    out_ << "<td class=\"n\" style=\"" << shade << "\">" << count << " <span class=\"share\">("
         << Share(count, row_total) << ")</span></td>";
  }

  void WriteCrossTable(const CrossTable& table) {
    const CrossTableSummary summary = Summarize(table);
    const int rows = summary.pair.rows;
    const int columns = summary.pair.columns;
    out_ << "<section class=\"crosstab\">\n<h2>Kreuztabelle: Frage " << rows + 1 << " &#215; Frage "
         << columns + 1 << "</h2>\n<p>Zeilen: Frage " << rows + 1 << ": "
         << Escaped(kQuestions[rows].text) << "<br>Spalten: Frage " << columns + 1 << ": "
         << Escaped(kQuestions[columns].text) << "<br>" << summary.total
         << " Codes mit Antworten 1 bis 5 auf beide Fragen; je Zelle die Anzahl und ihr "
         << "Anteil an der Zeile.</p>\n";
    out_ << "<table>\n<thead><tr><th></th>";
    for (const char* option : kQuestions[columns].options) {
      out_ << "<th scope=\"col\">" << Escaped(option) << "</th>";
    }
    out_ << "<th scope=\"col\">Summe</th></tr></thead>\n<tbody>\n";
    for (int row = 0; row <= kSumRow; ++row) {
      const CrossTableSummary::Row& shown = summary.rows[row];
      out_ << (row == kSumRow ? "<tr class=\"sum\"><th scope=\"row\">Summe"
                              : "<tr><th scope=\"row\">" + Escaped(kQuestions[rows].options[row]))
           << "</th>";
      for (const CrossTableSummary::Cell& cell : shown.cells) WriteCell(cell.count, cell.of);
      out_ << "<td class=\"n\">" << shown.total << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n";

    const IndependenceTest& test = summary.test;
    if (!test.tested) {
      out_ << "<p>Kein Test: " << kNoTestReason << ".</p>\n";
    } else {
      out_ << "<p>Chi-Quadrat-Test auf Unabh&#228;ngigkeit: &#967;&#178; = "
           << Decimal(test.statistic, "%.3f") << ", Freiheitsgrade: " << test.degrees_of_freedom
           << ", p "
           << (summary.p_below_shown ? "&lt; " + Decimal(kSmallestShownPValue, "%.4f")
                                     : "= " + Decimal(test.p_value, "%.4f"))
           << ", Cram&#233;rs V = " << Decimal(test.cramers_v, "%.3f") << "</p>\n";
      if (summary.few_expected) {
        out_ << "<p class=\"warning\">Warnung: " << Decimal(100 * test.low_expected_share, "%.0f")
             << "&#160;% " << LowExpectedWarning() << ".</p>\n";
      }
    }
    out_ << "</section>\n";
  }

  OutputBuffer out_;
};

}  // namespace

std::unique_ptr<Report> MakeHtmlReport(std::ostream& out) {
  return std::make_unique<HtmlReport>(out);
}
