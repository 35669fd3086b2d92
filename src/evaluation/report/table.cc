// The result table for a terminal or a text file.
#include <algorithm>
#include <cstdio>
#include <string>

#include "evaluation/report/crosstab_summary.h"
#include "evaluation/report/report.h"

namespace {

constexpr int kBarWidth = 20;            // characters for 100 %
constexpr std::size_t kLabelWidth = 46;  // the longest option text and a blank
constexpr std::size_t kCountWidth = 8;
constexpr std::size_t kCellCountWidth = 5;
constexpr std::size_t kCellWidth = 14;  // a blank, the count, a blank, the share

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

// "12.5 %": shares with the decimal point.
std::string Percent(std::uint64_t part, std::uint64_t whole) {
  char text[16];
  std::snprintf(text, sizeof text, "%5.1f %%",
                whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole));
  return text;
}

std::string Fixed(double value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

class TableReport : public Report {
 public:
  explicit TableReport(std::ostream& out) : out_(out) {}

  void Finish(const Tally& tally) override {
    const std::uint64_t decoded = tally.decoded();
    out_ << "Teilnehmercodes gelesen: " << tally.codes() << '\n'
         << "davon nicht entschluesselbar: " << tally.no_number() + tally.undecodable()
         << " (keine Antwort lesbar: " << tally.no_number()
         << ", Antwortzahl kurz oder negativ: " << tally.undecodable() << ")\n"
         << "Anteile bezogen auf die " << decoded << " entschluesselten Codes\n";
    for (int question = 0; question < kQuestionCount; ++question) {
      out_ << '\n' << "Frage " << question + 1 << ": " << kQuestions[question].text << '\n';
      for (Answer answer : kAnswersInOrder) {
        WriteCountLine(AnswerLabel(question, answer), tally.count(question, answer), decoded);
      }
    }
    for (const CrossTable& table : tally.crosstabs()) WriteCrossTable(table);
    out_.flush();
  }

 private:
  void WriteCountLine(std::string_view label, std::uint64_t count, std::uint64_t whole) {
    out_ << "  " << PaddedRight(label, kLabelWidth)
         << PaddedLeft(std::to_string(count), kCountWidth) << "  " << Percent(count, whole);
    const std::string bar = Bar(count, whole);
    if (!bar.empty()) out_ << "  " << bar;
    out_ << '\n';
  }

  std::string Cell(std::uint64_t count, std::uint64_t row_total) {
    return ' ' + PaddedLeft(std::to_string(count), kCellCountWidth) + ' ' +
           Percent(count, row_total);
  }

  void WriteCrossTable(const CrossTable& table) {
    const CrossTableSummary summary = Summarize(table);
    const int rows = summary.pair.rows;
    const int columns = summary.pair.columns;
    out_ << "\nKreuztabelle Frage " << rows + 1 << " x Frage " << columns + 1 << '\n'
         << "  Zeilen:  Frage " << rows + 1 << ": " << kQuestions[rows].text << '\n'
         << "  Spalten: Frage " << columns + 1 << ": " << kQuestions[columns].text << '\n';
    for (const char* option : kQuestions[columns].options) out_ << "           " << option << '\n';
    out_ << "  Codes mit Antworten 1 bis 5 auf beide Fragen: " << summary.total << '\n'
         << "  je Zelle Anzahl und Anteil an der Zeile\n\n";

    // As wide as the row question's longest option, so that the table fits a terminal.
    std::size_t label_width = 0;
    for (const char* option : kQuestions[rows].options) {
      label_width = std::max(label_width, std::string_view(option).size() + 1);
    }
    out_ << "  " << std::string(label_width, ' ');
    for (int column = 0; column < kOptionsPerQuestion; ++column) {
      out_ << PaddedLeft(std::to_string(column + 1) + ".)", kCellWidth);
    }
    out_ << PaddedLeft("Summe", kCountWidth + 2) << '\n';
    for (int row = 0; row <= kSumRow; ++row) {
      const CrossTableSummary::Row& shown = summary.rows[row];
      out_ << "  "
           << PaddedRight(row == kSumRow ? "Summe" : kQuestions[rows].options[row], label_width);
      for (const CrossTableSummary::Cell& cell : shown.cells) out_ << Cell(cell.count, cell.of);
      out_ << PaddedLeft(std::to_string(shown.total), kCountWidth + 2) << '\n';
    }
    out_ << '\n';

    const IndependenceTest& test = summary.test;
    if (!test.tested) {
      out_ << "  kein Test: " << kNoTestReason << '\n';
      return;
    }
    out_ << "  Chi-Quadrat = " << Fixed(test.statistic, "%.3f")
         << ", Freiheitsgrade = " << test.degrees_of_freedom << ", p "
         << (summary.p_below_shown ? "< " + Fixed(kSmallestShownPValue, "%.4f")
                                   : "= " + Fixed(test.p_value, "%.4f"))
         << ", Cramers V = " << Fixed(test.cramers_v, "%.3f") << '\n';
    if (summary.few_expected) {
      out_ << "  Warnung: " << Fixed(100 * test.low_expected_share, "%.0f") << " % "
           << LowExpectedWarning() << '\n';
    }
  }

  std::ostream& out_;
};

}  // namespace

std::unique_ptr<Report> MakeTableReport(std::ostream& out) {
  return std::make_unique<TableReport>(out);
}
