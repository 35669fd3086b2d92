// A self-contained HTML5 report (UTF-8, no scripts, nothing loaded from elsewhere) with a
// bar chart and a table per question, that prints one question per A4 page at most.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "core/output_charset.h"
#include "core/text_encoding.h"
#include "evaluation/counting/monte_carlo.h"
#include "evaluation/counting/wilson_interval.h"
#include "evaluation/report/output_buffer.h"
#include "evaluation/report/report.h"
#include "evaluation/wording/answer_label.h"
#include "evaluation/wording/crosstab_summary.h"
#include "evaluation/wording/german_numbers.h"
#include "evaluation/wording/group_comparison.h"
#include "evaluation/wording/low_expected_warning.h"
#include "evaluation/wording/pair_overview.h"
#include "evaluation/wording/share_interval.h"
#include "evaluation/wording/subgroup_text.h"
#include "evaluation/wording/summary_words.h"
#include "evaluation/wording/undecodable_meaning.h"

namespace {

// Finish puts this into the head, and the class names must match those the writers below put out,
// such as self, dependent, share and verdict. The print rules stand last, so that they win over
// screen rules of the same specificity.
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
    ".scroll{max-width:100%;overflow-x:auto}\n"
    ".crosstab th[scope=col]{font-weight:normal;vertical-align:bottom;min-width:4.5rem}\n"
    ".crosstab td.notable{font-weight:bold;outline:2px solid #1d2733;outline-offset:-2px}\n"
    ".legend span{display:inline-block;padding:0 .5rem;margin-right:.4rem}\n"
    ".verdict{font-size:1.05rem;background:#f3f5f7;border-left:4px solid #3b6ea5;"
    "padding:.5rem .8rem}\n"
    ".warning{color:#8a4b00;font-weight:bold}\n"
    ".pairs td.self{color:#9aa5b1;text-align:center}\n"
    ".pairs td.dependent{font-weight:bold;outline:2px solid #1d2733;outline-offset:-2px}\n"
    ".pairs td a{color:inherit}\n"
    "svg .whisker{stroke:#1d2733;stroke-width:1.2}\n"
    "svg .group{stroke:#1d2733;stroke-width:.6}\n"
    "svg{display:block;max-width:100%;height:auto}\n"
    "svg text{font-size:13px;fill:#1d2733}\n"
    "svg .bar{fill:#3b6ea5}\n"
    "svg .bar.other{fill:#9aa5b1}\n"
    "svg .axis{stroke:#5b6875;stroke-width:1}\n"
    "@page{size:A4;margin:15mm}\n"
    "@media print{body{max-width:none;margin:0;font-size:10pt}"
    "section{break-inside:avoid;page-break-inside:avoid}"
    // On paper nothing scrolls: the cross-table takes the page's width in smaller type, its
    // heads break between words or after a slash (a word too long for its column, as a last
    // resort, anywhere) and each count stands above its share.
    ".scroll{overflow:visible}"
    ".crosstab table{width:100%;table-layout:fixed;font-size:7.5pt}"
    ".crosstab th,.crosstab td{padding:.15rem .25rem;overflow-wrap:break-word}"
    ".crosstab th[scope=col]{min-width:0}"
    ".crosstab td.n{white-space:normal}"
    ".crosstab .share{white-space:nowrap}}\n";

// The chart's geometry in SVG user units.
constexpr int kChartWidth = 760;
constexpr int kLabelRight = 330;  // option texts end here
constexpr int kBarLeft = 340;
constexpr int kBarMaxWidth = 260;  // the bar of 100 %, with room for "1.000.000 (100,0 %)"
// From the top of one bar to the top of the next; with bars 16 units high that leaves a gap of 10.
constexpr int kRowHeight = 26;
constexpr int kBarHeight = 16;

// Every text that goes into the document is escaped here; it is UTF-8 by then.
std::string EscapedUtf8(std::string_view utf8) {
  // Quotes are replaced too, so the result fits into attribute values as well as into text. Going
  // byte by byte is enough, since the bytes of a longer UTF-8 character are all above 127 and
  // can't be taken for one of these five. Text that is escaped already must not come here again,
  // or its ampersands are escaped a second time.
  std::string escaped;
  for (char c : utf8) {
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

// The catalogue's texts, and those built from them, are ISO 8859-1.
std::string Escaped(std::string_view latin1) { return EscapedUtf8(Latin1ToUtf8(latin1)); }

// The result is HTML and must not be escaped again. Percent ends in a blank and "%", so the blank
// is the last character but one: 1 of 8 gives "12,5&#160;%".
std::string Share(std::uint64_t part, std::uint64_t whole) {
  std::string share = Percent(part, whole);
  share.replace(share.size() - 2, 1, "&#160;");  // the blank before "%" never breaks
  return share;
}

// The marks of cells notably above and below what independence expects.
const char kMoreMark[] = "&#9650;";   // a black up-pointing triangle
const char kFewerMark[] = "&#9660;";  // and its down-pointing twin

// A head that breaks after a slash as well as between words, never inside a word.
std::string BreakableHead(std::string_view latin1) {
  // Escaping comes first, so that the tags inserted below stay markup. None of the entities it
  // writes holds a slash, so the search meets only slashes of the text itself.
  std::string head = Escaped(latin1);
  for (std::size_t at = head.find('/'); at != std::string::npos; at = head.find('/', at)) {
    head.insert(at + 1, "<wbr>");
    // Steps over the slash and the five characters of the tag. Searching again from the slash
    // itself would find it each time and never end.
    at += 1 + std::string_view("<wbr>").size();
  }
  return head;
}

// A cell's share, or a dash where its row has no codes.
std::string CellShareHtml(const CrossTableSummary::Cell& cell) {
  // Share would turn a row without codes into "0,0 %", which reads like a measured result; hence
  // the separate case.
  return cell.of == 0 ? EscapedUtf8(CellShare(cell)) : Share(cell.count, cell.of);
}

// A cell's background by its residual: blue above what independence expects, red below,
// the deeper the further; white near 0.
std::string ResidualShade(double residual) {
  constexpr double kFullAt = 4;  // residuals from here on get the deepest shade
  // Runs from 0 to 1 whatever the sign: a residual of 2 gives 0.5 and an opacity of 0.30 in blue,
  // one of -6 is held at 4 and gives the full 0.60 in red.
  const double strength = std::min(std::abs(residual), kFullAt) / kFullAt;
  // Sized by the longer of the two colours; sizeof counts the closing null as well. A longer
  // colour or more decimals need a longer sample here, or snprintf cuts the text short.
  char shade[sizeof "background:rgba(59,110,165,0.60)"];
  std::snprintf(shade, sizeof shade, "background:rgba(%s,%.2f)",
                residual >= 0 ? "59,110,165" : "192,80,77", 0.6 * strength);
  return shade;
}

// The groups' bars: dark, middle and light of two hues, so that neighbours stay apart in
// grey print; after six they repeat (the table and the legend name each).
const std::array<const char*, 6> kGroupColours = {"#14365c", "#3b6ea5", "#6b4a12",
                                                  "#c89b4a", "#a9c6e8", "#eedcb5"};
const char* GroupColour(std::size_t group) { return kGroupColours[group % kGroupColours.size()]; }

// The groups' chart in SVG user units.
constexpr int kGroupChartLeft = 48;
constexpr int kGroupChartTop = 10;
// The height of 100 %, so that one percent is two units.
constexpr int kGroupChartHeight = 200;

// A pair's cell in the overview by its Cramér's V: the deeper, the stronger; full from 0.5,
// a strong dependence in any table.
std::string StrengthShade(double cramers_v) {
  constexpr double kFullAt = 0.5;
  // Needs no lower bound, as Cramér's V is not negative: 0.25 gives half the strength and an
  // opacity of 0.30, and 0.5 and above give 0.60.
  const double strength = std::min(cramers_v, kFullAt) / kFullAt;
  char shade[sizeof "background:rgba(59,110,165,0.60)"];
  std::snprintf(shade, sizeof shade, "background:rgba(59,110,165,%.2f)", 0.6 * strength);
  return shade;
}

// Overrides Finish alone, so the whole document comes from the tally and not from the single
// codes. Each writer below appends its part to out_ at once, which makes the order of calls in
// Finish the order of the document. Besides the buffer, section_ids_ is the one member that
// changes while writing; it is not cleared, so an object is good for one document.
class HtmlReport : public Report {
 public:
  // The context is copied, so the caller's may go. The stream is not, and has to outlive the
  // report.
  HtmlReport(std::ostream& out, ReportContext context) : out_(out), context_(std::move(context)) {}

  void Finish(const Tally& tally) override {
    out_ << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         << "<title>Auswertung der Umfrage</title>\n<style>\n"
         << kStyle << "</style>\n</head>\n<body>\n<h1>Auswertung der Umfrage</h1>\n";
    WriteSummary(tally);
    // Summarised once and handed on, so that the overview, its links and the cross-tables show the
    // same results.
    const CrossTableSummaries summaries = SummarizeCrossTables(tally);
    // These get a cross-table after the asked ones. The overview is given the list too, because
    // its legend mentions links only when tables follow.
    const std::vector<CrossTableSummary> dependent = DependentNotAsked(summaries);
    if (!summaries.pairs.empty()) WritePairOverview(summaries, dependent);
    for (int question = 0; question < kQuestionCount; ++question) WriteQuestion(tally, question);
    if (tally.compares_groups()) WriteGroups(tally);
    for (const CrossTableSummary& summary : summaries.asked) WriteCrossTable(summary);
    for (const CrossTableSummary& summary : dependent) WriteCrossTable(summary);
    // The overview ends with this explanation itself, so it is added here only when there is no
    // overview, and only when there was more than one test to adjust for. The check for an empty
    // list has to come before asked[0] is read.
    if (summaries.pairs.empty() && !summaries.asked.empty() && summaries.asked[0].tests > 1) {
      out_ << "<p>" << EscapedUtf8(kAdjustedMeaning) << "</p>\n";
    }
    WriteRejectedLines(tally);
    out_ << "</body>\n</html>\n";
    // Nothing of the document waits in the buffer once Finish returns, so the state of the stream
    // then covers all of it.
    out_.Flush();
  }

 private:
  // A file name or a rejected line, shown as the messages show it, in the user's
  // character set.
  std::string Outside(std::string_view shown) const {
    // Conversion comes before escaping, as EscapedUtf8 expects UTF-8. Escaped would be wrong for
    // these texts: it reads its input as ISO 8859-1 and would encode the letters of a UTF-8 name
    // twice.
    return EscapedUtf8(Utf8Of(shown, context_.charset));
  }

  // The label has to be UTF-8, like the literals of this source, and is escaped here, so callers
  // pass it plain.
  void WriteSummaryRow(std::string_view label, std::uint64_t count) {
    out_ << "<tr><th scope=\"row\">" << EscapedUtf8(label) << "</th><td class=\"n\">"
         << Grouped(count) << "</td></tr>\n";
  }

  void WriteSummary(const Tally& tally) {
    out_ << "<section class=\"summary\">\n<h2>Überblick</h2>\n";
    // Without a time of making, the whole line is left out, the version with it.
    if (!context_.made_at.empty()) {
      out_ << "<p>Erstellt am " << Escaped(context_.made_at) << " mit umfrage-auswertung "
           << Escaped(context_.version) << ".</p>\n";
    }
    // Whether this text is empty also decides further down if the two rows on the subgroup appear.
    const std::string subgroup = SubgroupText(tally.filters());
    if (!subgroup.empty()) {
      out_ << "<p class=\"verdict\">" << EscapedUtf8(kShownSubgroup) << Escaped(subgroup)
           << ".</p>\n";
    }
    if (!tally.inputs().empty()) {
      out_ << "<table>\n<thead><tr><th scope=\"col\">Eingabe</th><th scope=\"col\">Codes</th>"
           << "<th scope=\"col\">abgewiesene Zeilen</th></tr></thead>\n<tbody>\n";
      for (const Tally::Input& input : tally.inputs()) {
        out_ << "<tr><th scope=\"row\">" << Outside(input.name) << "</th><td class=\"n\">"
             << Grouped(input.codes) << "</td><td class=\"n\">" << Grouped(input.rejected_lines)
             << "</td></tr>\n";
      }
      out_ << "</tbody>\n</table>\n";
    }
    out_ << "<table>\n<tbody>\n";
    // With a subgroup, what was read and what of it is shown, each said plainly.
    WriteSummaryRow(kCodesRead, tally.codes() + tally.left_out());
    if (!subgroup.empty()) {
      WriteSummaryRow(kInSubgroup, tally.codes());
      WriteSummaryRow(kNotInSubgroup, tally.left_out());
    }
    WriteSummaryRow("entschlüsselt (fünf Antworten)", tally.decoded());
    WriteSummaryRow(std::string(kUndecodable) + ": " + StatusText(StatusKind::kNoNumberRead),
                    tally.no_number());
    WriteSummaryRow(std::string(kUndecodable) + ": " + kShortOrNegative, tally.undecodable());
    WriteSummaryRow("abgewiesene Zeilen", tally.rejected_lines());
    out_ << "</tbody>\n</table>\n";
    if (tally.no_number() + tally.undecodable() != 0) {
      out_ << "<p>" << EscapedUtf8(kUndecodableMeaning) << "</p>\n";
    }
    out_ << "<p>Die Anteile beziehen sich auf die " << Grouped(tally.decoded())
         << " entschlüsselten Codes.</p>\n";
    out_ << "<p>" << EscapedUtf8(kIntervalMeaning) << "</p>\n</section>\n";
  }

  // The chart and the table go through the answers in the same order and share one whole, the
  // decoded codes, so a bar and its table row show the same share. Questions count from 0 in the
  // code and from 1 in headings and ids, so question 0 is "frage1".
  void WriteQuestion(const Tally& tally, int question) {
    const std::string heading =
        "Frage " + std::to_string(question + 1) + ": " + Escaped(kQuestions[question].text);
    const std::uint64_t whole = tally.decoded();
    out_ << "<section class=\"question\" id=\"frage" << question + 1 << "\">\n<h2>" << heading
         << "</h2>\n";

    // The 8 units are four above the first row, as in the sum for the top below, and four under
    // the last.
    const int height = kAnswerKinds * kRowHeight + 8;
    out_ << "<svg role=\"img\" width=\"" << kChartWidth << "\" height=\"" << height
         << "\" viewBox=\"0 0 " << kChartWidth << ' ' << height << "\">\n<title>Balkendiagramm zu "
         << heading << "</title>\n";
    int row = 0;
    for (Answer answer : kAnswersInOrder) {
      const std::uint64_t count = tally.count(question, answer);
      const int top = 4 + row * kRowHeight;
      // The baseline lies three units above the bar's lower edge, so that text and bar look level:
      // in the first row the bar spans 4 to 20 and the text stands on 17.
      const int text_y = top + kBarHeight - 3;
      // Multiplied before it is divided, since count / whole in integers is 0 for anything below
      // 100 %. 300 of 800 gives 78000 / 800 = 97, the half cut off. With no decoded codes each bar
      // has width 0. The product fits into 64 bits for counts up to about 7 * 10^16.
      const auto width = whole == 0 ? 0 : static_cast<int>(count * kBarMaxWidth / whole);
      out_ << "<text x=\"" << kLabelRight << "\" y=\"" << text_y << "\" text-anchor=\"end\">"
           << Escaped(AnswerLabel(question, answer, Charset::kLatin1)) << "</text>";
      // Option number 0 means the answer is none of the options, and its bar is grey instead of
      // blue.
      out_ << "<rect class=\"bar" << (OptionNumber(answer) == 0 ? " other" : "") << "\" x=\""
           << kBarLeft << "\" y=\"" << top << "\" width=\"" << width << "\" height=\"" << kBarHeight
           << "\"/>";
      // The number follows the end of its bar at a distance of 8 units. At full width it starts at
      // 340 + 260 + 8 = 608, which leaves 152 units up to the chart's right edge.
      out_ << "<text x=\"" << kBarLeft + width + 8 << "\" y=\"" << text_y << "\">" << Grouped(count)
           << " (" << Share(count, whole) << ")</text>\n";
      ++row;
    }
    // SVG paints in document order, so the axis comes after the bars to lie over their left edges.
    out_ << "<line class=\"axis\" x1=\"" << kBarLeft << "\" y1=\"0\" x2=\"" << kBarLeft
         << "\" y2=\"" << height << "\"/>\n</svg>\n";

    out_ << "<table>\n<thead><tr><th scope=\"col\">Antwort</th><th scope=\"col\">Anzahl</th>"
         << "<th scope=\"col\">Anteil (95-%-Intervall)</th></tr></thead>\n<tbody>\n";
    for (Answer answer : kAnswersInOrder) {
      const std::uint64_t count = tally.count(question, answer);
      // The dash goes in as an entity, so the result is HTML already and is written below without
      // escaping. When it is empty, the brackets around it are left out too.
      const std::string interval = PercentInterval(count, whole, "&#8211;");
      out_ << "<tr><th scope=\"row\">" << Escaped(AnswerLabel(question, answer, Charset::kLatin1))
           << "</th><td class=\"n\">" << Grouped(count) << "</td><td class=\"n\">"
           << Share(count, whole)
           << (interval.empty() ? "" : " <span class=\"share\">(" + interval + "&#160;%)</span>")
           << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n</section>\n";
  }

  // Per question a grouped bar chart of the groups' shares, each with its 95 % Wilson
  // interval as a whisker, beside the table of counts and shares, then the test and its
  // verdict.
  void WriteGroups(const Tally& tally) {
    std::vector<std::string> names;
    // One name per input, in the order of the inputs. The same index stands for a group in this
    // list, in tally.inputs(), in the wholes of WriteGroupQuestion and in the choice of colour, so
    // no input may be skipped here.
    for (const Tally::Input& input : tally.inputs()) names.push_back(Outside(input.group));
    const std::vector<GroupComparison> comparisons = CompareGroups(tally);
    out_ << "<section class=\"groups\" id=\"gruppen\">\n<h2>Gruppenvergleich</h2>\n"
         << "<p class=\"verdict\">" << Escaped(GroupsSentence(comparisons, Charset::kLatin1))
         << "</p>\n<p class=\"legend\">Gruppen, je Eingabe eine: ";
    for (std::size_t g = 0; g < names.size(); ++g) {
      // The first three of the six colours are dark enough for white letters, the other three take
      // dark ones. Whoever reorders kGroupColours has to keep that split. The seventh group, g =
      // 6, wraps round to the first colour and to white letters again.
      out_ << (g == 0 ? "" : " ") << "<span style=\"background:" << GroupColour(g)
           << ";color:" << (g % kGroupColours.size() < 3 ? "#ffffff" : "#1d2733") << "\">"
           << names[g] << "</span>";
    }
    out_ << "</p>\n</section>\n";
    for (const GroupComparison& comparison : comparisons) {
      WriteGroupQuestion(tally, comparison, names);
    }
  }

  void WriteGroupQuestion(const Tally& tally, const GroupComparison& comparison,
                          const std::vector<std::string>& names) {
    const int question = comparison.question;
    const std::size_t groups = names.size();
    // A group's whole is the sum of its counts over the options of this question, not its number
    // of codes. Answers that are no option therefore do not lower the shares here, unlike in the
    // question's own section, which divides by all decoded codes.
    std::vector<std::uint64_t> wholes;
    for (const Tally::Input& input : tally.inputs()) {
      std::uint64_t whole = 0;
      for (std::uint64_t count : input.options[question]) whole += count;
      wholes.push_back(whole);
    }
    out_ << "<section class=\"groups\">\n<h2>Gruppen: Frage " << question + 1 << ": "
         << Escaped(kQuestions[question].text) << "</h2>\n<p class=\"verdict\">"
         << Escaped(GroupVerdict(comparison, names, Charset::kLatin1)) << "</p>\n";
    // The chart: per option a block of one bar per group, 0 to 100 % upwards.
    const int bar = std::max(4, std::min(18, 150 / static_cast<int>(groups)));
    // The 14 units are the gap between two options, 7 of them before the first bar and 7 after the
    // last. Three groups give blocks of 3 * 18 + 14 = 68 units.
    const int block = bar * static_cast<int>(groups) + 14;
    const int width = kGroupChartLeft + block * kOptionsPerQuestion;
    out_ << "<svg role=\"img\" width=\"" << width << "\" height=\"" << kGroupChartHeight + 60
         << "\" viewBox=\"0 0 " << width << ' ' << kGroupChartHeight + 60
         << "\">\n<title>Anteile der Gruppen zu Frage " << question + 1 << "</title>\n";
    for (int tick = 0; tick <= 100; tick += 25) {
      // In SVG y grows downwards, so heights are taken off the base line at 210: the line for 25 %
      // lies at 210 - 50 = 160.
      const int y = kGroupChartTop + kGroupChartHeight - tick * kGroupChartHeight / 100;
      out_ << "<text x=\"" << kGroupChartLeft - 6 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">"
           << tick << "&#160;%</text><line class=\"axis\" x1=\"" << kGroupChartLeft << "\" y1=\""
           << y << "\" x2=\"" << width << "\" y2=\"" << y << "\" stroke-opacity=\"0.25\"/>\n";
    }
    for (int option = 0; option < kOptionsPerQuestion; ++option) {
      const int left = kGroupChartLeft + option * block + 7;
      for (std::size_t g = 0; g < groups; ++g) {
        // A group without answers to this question keeps its place in the block but gets no bar,
        // and the divisions below never see a whole of 0.
        if (wholes[g] == 0) continue;
        const std::uint64_t count = tally.inputs()[g].options[question][option];
        const double share = static_cast<double>(count) / static_cast<double>(wholes[g]);
        const ShareInterval interval = WilsonInterval(count, wholes[g]);
        const int x = left + static_cast<int>(g) * bar;
        const int bottom = kGroupChartTop + kGroupChartHeight;
        const int height = static_cast<int>(std::lround(share * kGroupChartHeight));
        // Each bar is drawn two units narrower than its place, which keeps neighbours apart; at
        // the least width of 4 that still leaves 2.
        out_ << "<rect class=\"group\" x=\"" << x << "\" y=\"" << bottom - height << "\" width=\""
             << bar - 2 << "\" height=\"" << height << "\" fill=\"" << GroupColour(g)
             << "\"><title>" << names[g] << ": " << Grouped(count) << " ("
             << Share(count, wholes[g]) << ")</title></rect>";
        // The middle of the bar as drawn, without the two units of gap.
        const int middle = x + (bar - 2) / 2;
        // The interval's ends are shares from 0 to 1 like the bar's own, so the same scale fits.
        // The whisker comes after its bar in the document and is painted over it.
        out_ << "<line class=\"whisker\" x1=\"" << middle << "\" y1=\""
             << bottom - static_cast<int>(std::lround(interval.upper * kGroupChartHeight))
             << "\" x2=\"" << middle << "\" y2=\""
             << bottom - static_cast<int>(std::lround(interval.lower * kGroupChartHeight))
             << "\"/>\n";
      }
      // Centred under the bars alone, hence without the 14 units of gap. The text stands at 10 +
      // 200 + 18 = 228, within the 60 units the picture is higher than the plot.
      out_ << "<text x=\"" << left + (block - 14) / 2 << "\" y=\""
           << kGroupChartTop + kGroupChartHeight + 18 << "\" text-anchor=\"middle\">" << option + 1
           << ".)</text>\n";
    }
    out_ << "</svg>\n<div class=\"scroll\">\n<table>\n<thead><tr><th>Antwort</th>";
    for (std::size_t g = 0; g < groups; ++g) out_ << "<th scope=\"col\">" << names[g] << "</th>";
    out_ << "</tr></thead>\n<tbody>\n";
    // One pass more than there are options: the last one writes the sums. In that pass option lies
    // past the end of the option arrays, so each use of it as an index depends on sum being false.
    for (int option = 0; option <= kOptionsPerQuestion; ++option) {
      const bool sum = option == kOptionsPerQuestion;
      out_ << (sum ? "<tr class=\"sum\"><th scope=\"row\">Summe"
                   : "<tr><th scope=\"row\">" + Escaped(kQuestions[question].options[option]))
           << "</th>";
      for (std::size_t g = 0; g < groups; ++g) {
        const std::uint64_t count = sum ? wholes[g] : tally.inputs()[g].options[question][option];
        // The residuals have a row per entry of comparison.groups, not per input, so the input is
        // looked up there and its position taken as the row. If the entries were 0 and 2, input 2
        // would have its residuals in row 1. An input not listed there gets 0 and no shade, as do
        // the sums and a question without a test.
        const auto row = std::find(comparison.groups.begin(), comparison.groups.end(), g);
        const double residual =
            sum || !comparison.test.tested || row == comparison.groups.end()
                ? 0.0
                : comparison.test.residuals[static_cast<std::size_t>(
                      row - comparison.groups.begin())][static_cast<std::size_t>(option)];
        const bool notable = std::abs(residual) > kNotableResidual;
        out_ << "<td class=\"n" << (notable ? " notable" : "") << "\"";
        if (!sum && comparison.test.tested && row != comparison.groups.end()) {
          out_ << " style=\"" << ResidualShade(residual) << "\"";
        }
        // In the row of sums a count is its own whole, which gives 100,0 %, or 0,0 % for a group
        // without answers. The sign after a notable count tells the direction without relying on
        // colour.
        out_ << ">" << Grouped(count)
             << (notable ? (residual > 0 ? "&#160;+" : "&#160;&#8722;") : "")
             << " <span class=\"share\">(" << Share(count, sum ? count : wholes[g])
             << ")</span></td>";
      }
      out_ << "</tr>\n";
    }
    out_ << "</tbody>\n</table>\n</div>\n";
    const std::string empty = EmptyGroupsText(comparison, names);
    if (!empty.empty()) out_ << "<p>" << Escaped(empty) << "</p>\n";
    if (comparison.test.tested) {
      out_ << "<p>Chi-Quadrat-Test auf gleiche Antworten der Gruppen: &#967;&#178; = "
           << Decimal(comparison.test.statistic, 3)
           << ", Freiheitsgrade: " << comparison.test.degrees_of_freedom << ", "
           << Escaped(PValueWithSourceText(comparison.p_value, comparison.source))
           << ", Cramérs V = " << Decimal(comparison.test.cramers_v, 3)
           << ". Striche: 95-%-Intervall des Anteils; Zellen "
              "blau: öfter, rot: seltener gewählt als bei gleichen "
              "Antworten aller Gruppen zu erwarten.</p>\n";
    }
    out_ << "</section>\n";
  }

  // Every pair: which hang together, as a matrix of the questions whose cells link to the
  // cross-tables that follow, and as a table in the order of the adjusted p-values.
  void WritePairOverview(const CrossTableSummaries& summaries,
                         const std::vector<CrossTableSummary>& dependent) {
    const std::vector<CrossTableSummary>& pairs = summaries.pairs;
    out_ << "<section class=\"pairs\" id=\"paare\">\n<h2>Alle Fragenpaare</h2>\n"
         << "<p class=\"verdict\">" << Escaped(OverviewSentence(pairs, Charset::kLatin1))
         << "</p>\n<div class=\"scroll\">\n<table>\n<thead><tr><th></th>";
    for (int question = 0; question < kQuestionCount; ++question) {
      out_ << "<th scope=\"col\">Frage " << question + 1 << "<br><span class=\"share\">"
           << EscapedUtf8(kQuestionShortTexts[question]) << "</span></th>";
    }
    out_ << "</tr></thead>\n<tbody>\n";
    for (int row = 0; row < kQuestionCount; ++row) {
      out_ << "<tr><th scope=\"row\">Frage " << row + 1 << " <span class=\"share\">"
           << EscapedUtf8(kQuestionShortTexts[row]) << "</span></th>";
      for (int column = 0; column < kQuestionCount; ++column) {
        if (row == column) {
          out_ << "<td class=\"self\">&#8211;</td>";
          continue;
        }
        // Asked for with the questions in either order, so each pair fills two cells, one on each
        // side of the diagonal, with the same values.
        const CrossTableSummary& pair = PairOf(pairs, row, column);
        // Without a test there is no V to print or to shade by, so the cell gets a mere dot and no
        // link.
        if (!pair.test.tested) {
          out_ << "<td class=\"self\" title=\"kein Test\">&#183;</td>";
          continue;
        }
        const std::string v = Decimal(pair.test.cramers_v, 2);
        // A link needs a cross-table to lead to, and Finish writes one for the dependent pairs and
        // for the asked ones. This condition has to change together with the choice of tables
        // there, or links lead nowhere.
        const bool linked =
            pair.shown_dependent || std::any_of(summaries.asked.begin(), summaries.asked.end(),
                                                [&](const CrossTableSummary& asked) {
                                                  return SameQuestions(asked.pair, pair.pair);
                                                });
        out_ << "<td class=\"n" << (pair.shown_dependent ? " dependent" : "") << "\" style=\""
             << StrengthShade(pair.test.cramers_v) << "\" title=\"Cramérs V " << v << ", bereinigt "
             << Escaped(PValueText(pair.adjusted_p_value, pair.source)) << "\">";
        if (linked) out_ << "<a href=\"#" << PairId(pair.pair) << "\">";
        out_ << v << (pair.shown_dependent ? "&#160;*" : "");
        if (linked) out_ << "</a>";
        out_ << "</td>";
      }
      out_ << "</tr>\n";
    }
    out_ << "</tbody>\n</table>\n</div>\n<p class=\"legend\">In jedem Feld Cramérs V des "
            "Paares, von 0 (kein Zusammenhang) bis 1; je kräftiger die Farbe "
         << "<span style=\"" << StrengthShade(0.5) << "\">&#160;</span>, desto stärker. "
         << "Fett, umrandet und mit *: nachweislich zusammenhängend (bereinigter p-Wert unter "
         << Decimal(kSignificanceLevel, 2) << ")";
    // The sentence on links goes in only when at least one cross-table follows; the full stop
    // after it closes the legend in both cases.
    if (!dependent.empty() || !summaries.asked.empty()) {
      out_ << "; ein Feld mit Verweis führt zur Tabelle des Paares weiter unten";
    }
    out_ << ".</p>\n";

    out_ << "<div class=\"scroll\">\n<table>\n<thead><tr><th scope=\"col\">Fragenpaar</th>"
         << "<th scope=\"col\">Codes</th><th scope=\"col\">&#967;&#178;</th>"
         << "<th scope=\"col\">Freiheitsgrade</th><th scope=\"col\">p</th>"
         << "<th scope=\"col\">p bereinigt</th><th scope=\"col\">Cramérs V</th>"
         << "<th scope=\"col\">Stärke</th></tr></thead>\n<tbody>\n";
    // The order comes as indexes into pairs, so the rows can be sorted by p-value while the list
    // itself keeps the order it has for the matrix.
    for (std::size_t i : OverviewOrder(pairs)) {
      const CrossTableSummary& pair = pairs[i];
      out_ << "<tr><th scope=\"row\">Frage " << pair.pair.rows + 1 << " und Frage "
           << pair.pair.columns + 1 << ": " << EscapedUtf8(PairName(pair.pair))
           << "</th><td class=\"n\">" << Grouped(pair.total) << "</td>";
      if (!pair.test.tested) {
        // Six columns follow the pair's name and its codes, and this one cell fills them all. A
        // column added to the head changes this number as well.
        out_ << "<td colspan=\"6\">kein Test: " << kNoTestReason << "</td></tr>\n";
        continue;
      }
      out_ << "<td class=\"n\">" << Decimal(pair.test.statistic, 3) << "</td><td class=\"n\">"
           << pair.test.degrees_of_freedom << "</td><td class=\"n\">"
           << Escaped(PValueWithSourceText(pair.p_value, pair.source)) << "</td><td class=\"n\">"
           << Escaped(PValueText(pair.adjusted_p_value, pair.source)) << "</td><td class=\"n\">"
           << Decimal(pair.test.cramers_v, 3) << "</td><td>" << pair.strength << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n</div>\n<p>" << EscapedUtf8(PairOverviewLegend(pairs))
         << "</p>\n<p>" << EscapedUtf8(kAdjustedMeaning) << "</p>\n</section>\n";
  }

  // Returns a reference into the list, which must outlive it and must not be empty. Finish sees to
  // the latter by writing the overview only when there are pairs.
  static const CrossTableSummary& PairOf(const std::vector<CrossTableSummary>& pairs, int a,
                                         int b) {
    for (const CrossTableSummary& pair : pairs) {
      if (SameQuestions(pair.pair, {a, b})) return pair;
    }
    return pairs.front();  // kAllPairs holds every pair
  }

  // "paar-1-2", the lower-numbered question first.
  static std::string PairId(QuestionPair pair) {
    // Both orders of a pair give one id, so a link from the matrix also finds a table asked for
    // the other way round: rows 2 and columns 0 give "paar-1-3".
    return "paar-" + std::to_string(std::min(pair.rows, pair.columns) + 1) + "-" +
           std::to_string(std::max(pair.rows, pair.columns) + 1);
  }

  // Heading, verdict, cells and test of one pair. The cells are written with or without a test;
  // only the verdict needs one, and WriteCrossTableTest names the reason where there is none.
  void WriteCrossTable(const CrossTableSummary& summary) {
    const int rows = summary.pair.rows;
    const int columns = summary.pair.columns;
    // The first section of a pair is where the overview's link leads.
    const std::string id = PairId(summary.pair);
    // An id may stand only once in an HTML document. If a pair is asked for twice, say as 1 and 2
    // and again as 2 and 1, the second section goes without one.
    const bool first =
        std::find(section_ids_.begin(), section_ids_.end(), id) == section_ids_.end();
    if (first) section_ids_.push_back(id);
    out_ << "<section class=\"crosstab\"" << (first ? " id=\"" + id + "\"" : "")
         << ">\n<h2>Kreuztabelle: Frage " << rows + 1 << " &#215; Frage " << columns + 1
         << "</h2>\n<p>Zeilen: Frage " << rows + 1 << ": " << Escaped(kQuestions[rows].text)
         << "<br>Spalten: Frage " << columns + 1 << ": " << Escaped(kQuestions[columns].text)
         << "<br>" << Grouped(summary.total)
         << " Codes mit Antworten 1 bis 5 auf beide Fragen; je Zelle die Anzahl und ihr "
         << "Anteil an der Zeile.</p>\n";
    if (summary.test.tested) {
      // In code page 1252, which has the catalogue's letters and the verdict's quotes.
      out_ << "<p class=\"verdict\">"
           << EscapedUtf8(Utf8Of(Verdict(summary, Charset::kWindows1252), Charset::kWindows1252))
           << "</p>\n";
    }
    WriteCrossTableCells(summary);
    WriteCrossTableTest(summary);
    out_ << "</section>\n";
  }

  // Each cell shaded by its residual; a wide table scrolls in its own box, so that a
  // narrow window cuts nothing off.
  void WriteCrossTableCells(const CrossTableSummary& summary) {
    const IndependenceTest& test = summary.test;
    out_ << "<div class=\"scroll\">\n<table>\n<thead><tr><th></th>";
    for (const char* option : kQuestions[summary.pair.columns].options) {
      out_ << "<th scope=\"col\">" << BreakableHead(option) << "</th>";
    }
    out_ << "<th scope=\"col\">Summe</th></tr></thead>\n<tbody>\n";
    // Runs up to and including kSumRow, the row of sums. It has cells and a total like the others
    // but no option text, so the text is looked up only for the rows before it.
    for (int row = 0; row <= kSumRow; ++row) {
      const CrossTableSummary::Row& shown = summary.rows[row];
      out_ << (row == kSumRow ? "<tr class=\"sum\"><th scope=\"row\">Summe"
                              : "<tr><th scope=\"row\">" +
                                    BreakableHead(kQuestions[summary.pair.rows].options[row]))
           << "</th>";
      for (int column = 0; column < kOptionsPerQuestion; ++column) {
        const CrossTableSummary::Cell& cell = shown.cells[column];
        // The test has residuals for the options only, and none worth reading when it was not
        // made, so both cases take 0 and the array is left alone.
        const double residual = row == kSumRow || !test.tested ? 0.0 : test.residuals[row][column];
        // The sign carries the direction: above 0 gives the mark for more, below 0 the one for
        // fewer, and 0 leaves the cell plain.
        const int notable = row == kSumRow ? 0 : NotableMark(summary, row, column);
        out_ << "<td class=\"n" << (notable != 0 ? " notable" : "") << "\"";
        if (row != kSumRow && test.tested) {
          out_ << " style=\"" << ResidualShade(residual) << "\" title=\"Residuum "
               << Decimal(residual, 2) << "\"";
        }
        // An arrow, not a sign beside the count, which would read as a sum.
        out_ << '>' << Grouped(cell.count) << (notable == 0 ? "" : "&#160;")
             << (notable > 0   ? kMoreMark
                 : notable < 0 ? kFewerMark
                               : "")
             << " <span class=\"share\">(" << CellShareHtml(cell) << ")</span></td>";
      }
      out_ << "<td class=\"n\">" << Grouped(shown.total) << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n</div>\n";
  }

  void WriteCrossTableTest(const CrossTableSummary& summary) {
    const IndependenceTest& test = summary.test;
    // All that follows reads results of the test, so without one the reason is the whole text.
    if (!test.tested) {
      out_ << "<p>Kein Test: " << kNoTestReason << ".</p>\n";
      return;
    }
    // The samples are coloured by the function that colours the cells, so the legend keeps up with
    // any change to the shades. A residual of 3 gives three quarters of the full strength, an
    // opacity of 0.45.
    out_ << "<p class=\"legend\">Farbe der Zellen: <span style=\"" << ResidualShade(3)
         << "\">mehr</span><span style=\"" << ResidualShade(-3)
         << "\">weniger</span>Codes, als bei Unabhängigkeit der beiden Fragen zu erwarten "
            "wären, je kräftiger, desto deutlicher; weiß: wie erwartet. ";
    // Each branch ends the paragraph begun above, so a further case would have to close it too.
    if (summary.shown_dependent) {
      out_ << "Fett, umrandet und mit " << kMoreMark << " oder " << kFewerMark
           << ": deutlich mehr oder weniger (angepasstes standardisiertes Residuum über "
           << Decimal(kNotableResidual, 2) << " oder unter &#8722;" << Decimal(kNotableResidual, 2)
           << ").</p>\n";
    } else {
      out_ << "Da kein Zusammenhang nachgewiesen ist, liegen diese Abweichungen im Rahmen des "
              "Zufalls; keine Zelle ist als deutlich abweichend markiert.</p>\n";
    }
    out_ << "<p>Chi-Quadrat-Test auf Unabhängigkeit: &#967;&#178; = " << Decimal(test.statistic, 3)
         << ", Freiheitsgrade: " << test.degrees_of_freedom << ", "
         << Escaped(StatisticsPValueText(summary)) << ", Cramérs V = " << Decimal(test.cramers_v, 3)
         << "</p>\n";
    // Given only when p comes from the random tables, as the sentence explains that choice. The
    // share runs from 0 to 1 and is printed in whole percent: 0.36 becomes "36".
    if (summary.source == PValueSource::kMonteCarlo) {
      out_ << "<p class=\"warning\">Warnung: " << Decimal(100 * test.low_expected_share, 0)
           << "&#160;% " << LowExpectedWarning()
           << "; p stammt daher aus einem Monte-Carlo-Test mit " << Grouped(kMonteCarloTables)
           << " Zufallstabellen.</p>\n";
    }
    const std::string empty_lines = EmptyLinesText(summary);
    if (!empty_lines.empty()) out_ << "<p>" << Escaped(empty_lines) << "</p>\n";
  }

  // Each with what it holds, why it is no code and the hint, so that it can be looked up on
  // its slip.
  void WriteRejectedLines(const Tally& tally) {
    // Without rejected lines there is no section at all, not even an empty table; the overview at
    // the top still shows their number as 0.
    if (tally.rejected_lines() == 0) return;
    out_ << "<section class=\"rejected\">\n<h2>Abgewiesene Zeilen ("
         << Grouped(tally.rejected_lines())
         << ")</h2>\n<p>Diese Zeilen sind keine Teilnehmercodes und zählen nicht mit. "
            "Prüfen "
            "Sie sie an den Zetteln und berichtigen Sie die Datei.</p>\n<div class=\"scroll\">\n"
            "<table>\n<thead><tr><th scope=\"col\">Datei</th><th scope=\"col\">Zeile</th>"
            "<th scope=\"col\">Inhalt und Grund</th></tr></thead>\n<tbody>\n";
    for (const RejectedLine& line : tally.listed_rejected_lines()) {
      out_ << "<tr><td>" << Outside(line.file) << "</td><td class=\"n\">" << line.number
           << "</td><td>" << EscapedUtf8(line.message) << "</td></tr>\n";
    }
    out_ << "</tbody>\n</table>\n</div>\n";
    // The tally may list fewer lines than it counts, and the rest appears as a number alone: 120
    // counted and 100 listed give "und 20 weitere". The subtraction is unsigned and relies on the
    // list being no longer than the count.
    const std::uint64_t more = tally.rejected_lines() - tally.listed_rejected_lines().size();
    if (more != 0) out_ << "<p>&#8230; und " << Grouped(more) << " weitere.</p>\n";
    out_ << "</section>\n";
  }

  OutputBuffer out_;
  // Supplies the time and version for the opening lines and the character set by which Outside
  // reads names.
  const ReportContext context_;
  std::vector<std::string> section_ids_;  // of the cross-tables written
};

}  // namespace

// The class lies in the unnamed namespace, so other files get at it through this function and know
// it only as a Report.
std::unique_ptr<Report> MakeHtmlReport(std::ostream& out, const ReportContext& context) {
  return std::make_unique<HtmlReport>(out, context);
}
