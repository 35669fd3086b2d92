// The result table for a terminal or a text file.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/output_charset.h"
#include "evaluation/counting/monte_carlo.h"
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

constexpr int kBarWidth = 10;  // characters for 100 %
// A label, a blank and its count, right-aligned: "1.000.000" after a label of up to 35
// characters, "100.000" after one of 37; a longer label goes on below.
constexpr std::size_t kLabelAndCountWidth = 45;
constexpr std::size_t kShareWidth = 8;  // "100,0 %" and a blank
constexpr std::size_t kTextWidth = 78;  // of wrapped sentences, in an 80-column window

constexpr std::size_t kIntervalWidth = 12;  // " 99,9-100,0" and a blank

// The columns of the pairs' overview, each with the blanks before it.
constexpr std::size_t kPairCodesWidth = 12;      // "  1.000.000" and more
constexpr std::size_t kPairStatisticWidth = 15;  // "  2.555.813,331"
constexpr std::size_t kPairDegreesWidth = 4;     // "  16"
constexpr std::size_t kPairPWidth = 15;          // "< 0,0001 exakt" and a blank
constexpr std::size_t kPairAdjustedWidth = 9;    // "< 0,0001"

// The groups' tables: "  Summe " before the cells, "1.000.000" and a mark in each.
constexpr std::size_t kGroupHeadWidth = 8;
constexpr std::size_t kGroupCellWidth = 11;

std::string Bar(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return "";
  const auto length = (part * kBarWidth * 2 + whole) / (whole * 2);  // rounded
  return std::string(static_cast<std::size_t>(length), '#');
}

std::string PaddedRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  padded.resize(std::max(width, text.size() + 1), ' ');
  return padded;
}

std::string PaddedLeft(const std::string& text, std::size_t width) {
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

// The items joined by ", ", broken into lines of at most kTextWidth between items, each line
// after `indent`: a figure and its name stay on one line.
std::string Listed(const std::vector<std::string>& items, const std::string& indent) {
  std::string listed;
  std::string line = indent;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    if (line.size() > indent.size() && line.size() + 1 + item.size() > kTextWidth) {
      listed += line + '\n';
      line = indent;
    } else if (line.size() > indent.size()) {
      line += ' ';
    }
    line += item;
  }
  return listed + line + '\n';
}

// The text broken into lines of at most kTextWidth at blanks, the first after `indent`,
// the others after `continued`.
std::string Wrapped(const std::string& text, const std::string& indent,
                    const std::string& continued) {
  std::string wrapped;
  std::string line = indent;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const bool line_empty = line.size() == (wrapped.empty() ? indent : continued).size();
    if (!line_empty && line.size() + 1 + word.size() > kTextWidth) {
      wrapped += line + '\n';
      line = continued;
    } else if (!line_empty) {
      line += ' ';
    }
    line += word;
    at = end + 1;
  }
  return wrapped + line + '\n';
}

std::string Wrapped(const std::string& text, const std::string& indent) {
  return Wrapped(text, indent, indent);
}

class TableReport : public Report {
 public:
  TableReport(std::ostream& out, ReportContext context)
      : out_(out), context_(std::move(context)), charset_(StreamCharset(context_.charset)) {}

  void Finish(const Tally& tally) override {
    const std::uint64_t decoded = tally.decoded();
    WriteSources(tally);
    const std::uint64_t undecoded = tally.no_number() + tally.undecodable();
    out_ << Text(kCodesRead) << ": " << Grouped(tally.codes() + tally.left_out()) << '\n';
    // With a subgroup, what was read and what of it is shown, each said plainly.
    if (!tally.filters().empty()) {
      out_ << Text(kInSubgroup) << ": " << Grouped(tally.codes()) << ", " << Text(kNotInSubgroup)
           << ": " << Grouped(tally.left_out()) << '\n';
    }
    out_ << "davon " << Text(kUndecodable) << ": " << Grouped(undecoded) << '\n'
         << "  " << Text(StatusText(StatusKind::kNoNumberRead)) << ": "
         << Grouped(tally.no_number()) << ", " << Text(kShortOrNegative) << ": "
         << Grouped(tally.undecodable()) << '\n';
    if (undecoded != 0) out_ << Wrapped(Text(kUndecodableMeaning), "  ");
    out_ << "Anteile bezogen auf die " << Grouped(decoded) << Text(" entschlüsselten Codes\n");
    out_ << Wrapped(Text(kIntervalMeaning), "");
    for (int question = 0; question < kQuestionCount; ++question) {
      out_ << '\n' << "Frage " << question + 1 << ": " << kQuestions[question].text << '\n';
      for (Answer answer : kAnswersInOrder) {
        WriteCountLine(AnswerLabel(question, answer, charset_), tally.count(question, answer),
                       decoded);
      }
    }
    if (tally.compares_groups()) WriteGroups(tally);
    const CrossTableSummaries summaries = SummarizeCrossTables(tally);
    if (!summaries.pairs.empty()) WritePairOverview(summaries.pairs);
    for (const CrossTableSummary& summary : summaries.asked) WriteCrossTable(summary);
    for (const CrossTableSummary& summary : DependentNotAsked(summaries)) WriteCrossTable(summary);
    if (summaries.pairs.empty() && !summaries.asked.empty() && summaries.asked[0].tests > 1) {
      out_ << '\n' << Wrapped(Text(kAdjustedMeaning), "  ");
    }
    WriteRejectedLines(tally);
    // Out while a Windows console still has the table's code page: ConsoleText puts the
    // earlier one back without flushing.
    out_.flush();
  }

 private:
  // When, by what and from which inputs, and which subgroup.
  void WriteSources(const Tally& tally) {
    if (!context_.made_at.empty()) {
      out_ << "Auswertung vom " << context_.made_at << " (umfrage-auswertung " << context_.version
           << ")\n";
    }
    for (const Tally::Input& input : tally.inputs()) {
      out_ << "Eingabe " << Outside(input.name) << ": " << Grouped(input.codes)
           << (input.codes == 1 ? " Code" : " Codes") << ", " << Grouped(input.rejected_lines)
           << " abgewiesene Zeile" << (input.rejected_lines == 1 ? "" : "n") << '\n';
    }
    const std::string subgroup = SubgroupText(tally.filters());
    if (!subgroup.empty()) out_ << Wrapped(Text(kShownSubgroup) + subgroup + ".", "");
  }

  void WriteRejectedLines(const Tally& tally) {
    if (tally.rejected_lines() == 0) return;
    out_ << "\nAbgewiesene Zeilen: " << Grouped(tally.rejected_lines()) << '\n';
    for (const RejectedLine& line : tally.listed_rejected_lines()) {
      out_ << Wrapped(
          Outside(line.file) + ", Zeile " + std::to_string(line.number) + ": " + Text(line.message),
          "  ", "      ");
    }
    const std::uint64_t more = tally.rejected_lines() - tally.listed_rejected_lines().size();
    if (more != 0) out_ << "  ... und " << Grouped(more) << " weitere\n";
  }

  // Label, count, share, its 95 % interval and a bar, within 80 columns: a label too long
  // to leave a blank before its count ends on the line below, at a blank.
  void WriteCountLine(std::string_view label, std::uint64_t count, std::uint64_t whole) {
    const std::string shown_count = Grouped(count);
    const std::size_t label_room = kLabelAndCountWidth - 1 - shown_count.size();
    std::string_view rest;
    if (label.size() > label_room) {
      const std::size_t blank = label.rfind(' ', label_room);
      if (blank != std::string_view::npos) {
        rest = label.substr(blank + 1);
        label = label.substr(0, blank);
      }
    }
    out_ << "  " << PaddedRight(label, kLabelAndCountWidth - shown_count.size()) << shown_count
         << PaddedLeft(Percent(count, whole), kShareWidth + 1)
         << PaddedLeft(PercentInterval(count, whole, "-"), kIntervalWidth);
    const std::string bar = Bar(count, whole);
    if (!bar.empty()) out_ << "  " << bar;
    out_ << '\n';
    if (!rest.empty()) out_ << "      " << rest << '\n';
  }

  // Every pair in the order of its adjusted p-value, two lines each within 80 columns: the
  // pair, then its figures under the heads.
  void WritePairOverview(const std::vector<CrossTableSummary>& pairs) {
    out_ << "\nAlle Fragenpaare\n"
         << Wrapped(OverviewSentence(pairs, charset_), "  ") << '\n'
         << "  Fragenpaar\n"
         << PaddedLeft("Codes", kPairCodesWidth) << PaddedLeft("Chi-Quadrat", kPairStatisticWidth)
         << PaddedLeft("FG", kPairDegreesWidth) << "  " << PaddedRight("p", kPairPWidth)
         << PaddedLeft("bereinigt", kPairAdjustedWidth) << Text("  Cramérs V") << '\n';
    int rank = 0;
    for (std::size_t i : OverviewOrder(pairs)) {
      const CrossTableSummary& pair = pairs[i];
      out_ << "  " << ++rank << ". Frage " << pair.pair.rows + 1 << " und Frage "
           << pair.pair.columns + 1 << ": " << PairName(pair.pair) << '\n'
           << PaddedLeft(Grouped(pair.total), kPairCodesWidth);
      if (!pair.test.tested) {
        out_ << "  kein Test: " << kNoTestReason << '\n';
        continue;
      }
      const std::string method = pair.source == PValueSource::kExact        ? " exakt"
                                 : pair.source == PValueSource::kMonteCarlo ? " MC"
                                                                            : "";
      out_ << PaddedLeft(Decimal(pair.test.statistic, 3), kPairStatisticWidth)
           << PaddedLeft(std::to_string(pair.test.degrees_of_freedom), kPairDegreesWidth) << "  "
           << PaddedRight(ShortPValue(pair.p_value, pair.source) + method, kPairPWidth)
           << PaddedLeft(ShortPValue(pair.adjusted_p_value, pair.source), kPairAdjustedWidth)
           << "  " << Decimal(pair.test.cramers_v, 3) << ' ' << pair.strength << '\n';
    }
    out_ << Wrapped(Text(PairOverviewLegend(pairs)), "  ") << Wrapped(Text(kAdjustedMeaning), "  ");
  }

  // The groups by number (G1, G2, ...) with their names beneath, then per question the
  // options' counts and each group's shares, marked where a residual is notable, and the
  // verdict: within 80 columns for up to six groups.
  void WriteGroups(const Tally& tally) {
    std::vector<std::string> names;
    for (const Tally::Input& input : tally.inputs()) names.push_back(Outside(input.group));
    const std::vector<GroupComparison> comparisons = CompareGroups(tally);
    out_ << "\nGruppenvergleich: " << names.size() << " Gruppen, je Eingabe eine\n";
    for (std::size_t g = 0; g < names.size(); ++g) {
      out_ << "  G" << g + 1 << ": " << names[g] << '\n';
    }
    out_ << Wrapped(GroupsSentence(comparisons, charset_), "  ");
    for (const GroupComparison& comparison : comparisons) {
      const int question = comparison.question;
      out_ << "\n  Frage " << question + 1 << ": " << kQuestions[question].text << '\n'
           << "  je Gruppe die Anzahlen, darunter ihr Anteil an der Gruppe\n"
           << std::string(kGroupHeadWidth, ' ');
      for (std::size_t g = 0; g < names.size(); ++g) {
        out_ << PaddedLeft("G" + std::to_string(g + 1), kGroupCellWidth - 1)
             << (g + 1 == names.size() ? "" : " ");
      }
      out_ << '\n';
      const auto trimmed = [](std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
      };
      for (int option = 0; option <= kOptionsPerQuestion; ++option) {
        const bool sum = option == kOptionsPerQuestion;
        std::string counts = PaddedRight(sum ? "  Summe" : "  " + std::to_string(option + 1) + ".)",
                                         kGroupHeadWidth);
        std::string shares(kGroupHeadWidth, ' ');
        for (std::size_t g = 0; g < names.size(); ++g) {
          const Tally::Input& input = tally.inputs()[g];
          std::uint64_t whole = 0;
          for (std::uint64_t count : input.options[question]) whole += count;
          const std::uint64_t count = sum ? whole : input.options[question][option];
          char mark = ' ';
          const auto row = std::find(comparison.groups.begin(), comparison.groups.end(), g);
          if (!sum && comparison.test.tested && row != comparison.groups.end()) {
            const double residual =
                comparison.test.residuals[static_cast<std::size_t>(row - comparison.groups.begin())]
                                         [static_cast<std::size_t>(option)];
            mark = residual > kNotableResidual ? '+' : residual < -kNotableResidual ? '-' : ' ';
          }
          counts += PaddedLeft(Grouped(count), kGroupCellWidth - 1) + mark;
          shares += PaddedLeft(Percent(count, whole), kGroupCellWidth - 1) + ' ';
        }
        out_ << trimmed(counts) << '\n';
        if (!sum) out_ << trimmed(shares) << '\n';
      }
      const std::string empty = EmptyGroupsText(comparison, names);
      if (!empty.empty()) out_ << Wrapped(empty, "  ");
      if (comparison.test.tested) {
        out_ << Wrapped(
            "Chi-Quadrat = " + Decimal(comparison.test.statistic, 3) +
                ", Freiheitsgrade = " + std::to_string(comparison.test.degrees_of_freedom) + ", " +
                PValueWithSourceText(comparison.p_value, comparison.source) +
                Text(", Cramérs V = ") + Decimal(comparison.test.cramers_v, 3),
            "  ");
      }
      out_ << Wrapped(GroupVerdict(comparison, names, charset_), "  ");
    }
    out_ << Text(
        "  + / -: deutlich öfter / seltener gewählt als bei gleichen Antworten aller\n"
        "         Gruppen erwartet (angepasstes standardisiertes Residuum)\n");
    if (comparisons.size() > 1) out_ << Wrapped(Text(kAdjustedMeaning), "  ");
  }

  // "0,0123", "< 0,0001".
  static std::string ShortPValue(double p_value, PValueSource source) {
    const std::string text = PValueText(p_value, source);
    constexpr std::string_view kEquals = "p = ";
    return text.substr(text.compare(0, kEquals.size(), kEquals) == 0 ? kEquals.size() : 2);
  }

  // Labelled by option numbers, with the option texts beneath, so that it fits an
  // 80-column window; then its test.
  void WriteCrossTable(const CrossTableSummary& summary) {
    out_ << "\nKreuztabelle Frage " << summary.pair.rows + 1 << " (Zeilen) x Frage "
         << summary.pair.columns + 1 << " (Spalten)\n"
         << Wrapped(Grouped(summary.total) +
                        " Codes mit Antworten 1 bis 5 auf beide Fragen; je Zeile die Anzahlen, "
                        "darunter ihr Anteil an der Zeile",
                    "  ")
         << '\n';
    WriteCrossTableCells(summary);
    out_ << '\n';
    for (const int question : {summary.pair.rows, summary.pair.columns}) {
      out_ << "  " << (question == summary.pair.rows ? "Zeilen" : "Spalten") << ": Frage "
           << question + 1 << ": " << kQuestions[question].text << '\n';
      for (const char* option : kQuestions[question].options) out_ << "    " << option << '\n';
    }
    WriteCrossTableTest(summary);
  }

  // Per row a line of counts, marked where a residual is notable, and a line of the shares
  // of the row.
  void WriteCrossTableCells(const CrossTableSummary& summary) {
    std::size_t count_width = std::string("100,0 %").size();
    for (const CrossTableSummary::Row& shown : summary.rows) {
      count_width = std::max(count_width, Grouped(shown.total).size());
    }
    const std::size_t cell_width = count_width + 2;  // a blank before, a mark after
    const std::size_t head_width = 8;                // "  Summe "
    out_ << std::string(head_width, ' ');
    for (int column = 0; column < kOptionsPerQuestion; ++column) {
      out_ << PaddedLeft(std::to_string(column + 1) + ".)", cell_width - 1) << ' ';
    }
    out_ << PaddedLeft("Summe", cell_width - 1) << '\n';
    for (int row = 0; row <= kSumRow; ++row) {
      const CrossTableSummary::Row& shown = summary.rows[row];
      std::string counts = PaddedRight(
          row == kSumRow ? "  Summe" : "  " + std::to_string(row + 1) + ".)", head_width);
      std::string shares(head_width, ' ');
      for (int column = 0; column < kOptionsPerQuestion; ++column) {
        const CrossTableSummary::Cell& cell = shown.cells[column];
        const int notable = row == kSumRow ? 0 : NotableMark(summary, row, column);
        const char mark = notable > 0 ? '+' : notable < 0 ? '-' : ' ';
        counts += PaddedLeft(Grouped(cell.count), cell_width - 1) + mark;
        // The dash of a row without codes in ASCII, as the marks are, on every platform.
        shares += PaddedLeft(InCharset(CellShare(cell), Charset::kAscii), cell_width - 1) + ' ';
      }
      out_ << counts << PaddedLeft(Grouped(shown.total), cell_width - 1) << '\n'
           << shares << PaddedLeft(Percent(shown.total, summary.total), cell_width - 1) << "\n";
    }
  }

  void WriteCrossTableTest(const CrossTableSummary& summary) {
    const IndependenceTest& test = summary.test;
    if (!test.tested) {
      out_ << "\n  kein Test: " << kNoTestReason << '\n';
      return;
    }
    if (summary.shown_dependent) {
      out_ << Text("  + / -: deutlich mehr / weniger Codes als bei Unabhängigkeit erwartet\n")
           << Text("         (angepasstes standardisiertes Residuum über ")
           << Decimal(kNotableResidual, 2) << " oder unter -" << Decimal(kNotableResidual, 2)
           << ")\n";
    } else {
      out_ << Wrapped(Text("Keine Zelle ist markiert: ohne nachgewiesenen Zusammenhang liegen "
                           "die Abweichungen von der Unabhängigkeit im Rahmen des Zufalls."),
                      "  ");
    }
    out_ << '\n'
         << Listed(
                {"Chi-Quadrat = " + Decimal(test.statistic, 3),
                 "Freiheitsgrade = " + std::to_string(test.degrees_of_freedom),
                 StatisticsPValueText(summary), Text("Cramérs V = ") + Decimal(test.cramers_v, 3)},
                "  ");
    if (summary.source == PValueSource::kMonteCarlo) {
      out_ << Wrapped(Text("Warnung: " + Decimal(100 * test.low_expected_share, 0) + " % " +
                           LowExpectedWarning() + "; p stammt daher aus einem Monte-Carlo-Test."),
                      "  ");
    }
    const std::string empty_lines = EmptyLinesText(summary);
    if (!empty_lines.empty()) out_ << Wrapped(empty_lines, "  ");
    out_ << '\n' << Wrapped(Verdict(summary, charset_), "  ");
  }

  // One of the table's own texts, written in UTF-8, in the stream's character set.
  std::string Text(std::string_view utf8) const { return InCharset(utf8, charset_); }

  // A file name or a rejected line, shown as the messages show it.
  std::string Outside(std::string_view shown) const {
    return InCharset(Utf8Of(shown, context_.charset), charset_);
  }

  std::ostream& out_;
  const ReportContext context_;
  const Charset charset_;
};

}  // namespace

std::unique_ptr<Report> MakeTableReport(std::ostream& out, const ReportContext& context) {
  return std::make_unique<TableReport>(out, context);
}
