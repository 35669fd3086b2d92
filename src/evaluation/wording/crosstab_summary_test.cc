#include "evaluation/wording/crosstab_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <string>

#include "evaluation/wording/german_numbers.h"
#include "testing/cross_table_of.h"

namespace {

// Small tables are enumerated, larger sparse ones simulated; either way questions 1 and 3
// give the same p-value as 3 and 1, the random tables drawn as rows 1, columns 3.
TEST(Summarize, TheSamePValueWhicheverQuestionIsTheRow) {
  std::mt19937 random(5);
  int simulated = 0;
  int exact = 0;
  for (int round = 0; round < 12; ++round) {
    CountMatrix counts{};
    const int codes = round % 2 == 0 ? 12 : 45;
    for (int i = 0; i < codes; ++i) ++counts[random() % 5][random() % (round % 3 == 0 ? 2 : 5)];
    const CrossTableSummary one_three = Summarize(TableOf({0, 2}, counts));
    const CrossTableSummary three_one = Summarize(TableOf({2, 0}, Transposed(counts)));
    if (!one_three.test.tested) continue;
    SCOPED_TRACE(round);
    EXPECT_EQ(one_three.source, three_one.source);
    EXPECT_EQ(one_three.p_value, three_one.p_value);
    simulated += one_three.source == PValueSource::kMonteCarlo ? 1 : 0;
    exact += one_three.source == PValueSource::kExact ? 1 : 0;
  }
  EXPECT_GT(simulated, 0);
  EXPECT_GT(exact, 0);
}

// Five codes whose chi-square is exactly 5/16: its sums, in the order of either
// orientation, round to either side of 0.3125, and were printed as 0,313 and 0,312. Every
// figure is now that of one orientation, the residuals turned with the table.
TEST(Summarize, TheSameFiguresWhicheverQuestionIsTheRow) {
  CountMatrix counts{};  // codes 52344736, 3 x 66477736 and 207807736 for questions 1, 2
  counts[0][0] = 1;
  counts[0][3] = 3;
  counts[3][3] = 1;
  ASSERT_NE(PearsonChiSquare(counts, MarginsOf(counts)),
            PearsonChiSquare(Transposed(counts), MarginsOf(Transposed(counts))));
  const CrossTableSummary one_two = Summarize(TableOf({0, 1}, counts));
  const CrossTableSummary two_one = Summarize(TableOf({1, 0}, Transposed(counts)));
  EXPECT_EQ(one_two.test.statistic, two_one.test.statistic);
  EXPECT_EQ(Decimal(one_two.test.statistic, 3), Decimal(two_one.test.statistic, 3));
  EXPECT_EQ(one_two.test.cramers_v, two_one.test.cramers_v);
  EXPECT_EQ(one_two.test.p_value, two_one.test.p_value);
  EXPECT_EQ(one_two.p_value, two_one.p_value);
  EXPECT_EQ(one_two.test.low_expected_share, two_one.test.low_expected_share);
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      EXPECT_EQ(one_two.test.residuals[r][c], two_one.test.residuals[c][r]) << r << c;
    }
  }
  EXPECT_NE(one_two.test.residuals[0][0], one_two.test.residuals[0][3]);  // not all alike
}

// Where the p-value comes from, and how the verdict and the statistics line say so.
TEST(Summarize, ExactForSmallTablesSimulatedForLargerChiSquareOtherwise) {
  CountMatrix two_by_two{};  // R: fisher.test(matrix(c(10, 0, 4, 6), 2)) = 0.0108359133126935
  two_by_two[0] = {10, 0, 0, 0, 0};
  two_by_two[3] = {4, 0, 0, 0, 0};
  two_by_two[3][4] = 6;
  const CrossTableSummary exact = Summarize(TableOf({0, 1}, two_by_two));
  EXPECT_EQ(exact.source, PValueSource::kExact);
  EXPECT_NEAR(exact.p_value, 0.0108359133126935, 1e-12);
  EXPECT_EQ(exact.exact_tables, 7u);  // 4 to 10 codes in the first cell
  EXPECT_EQ(StatisticsPValueText(exact), "p = 0,0108 (exakt)");
  EXPECT_NE(Verdict(exact, Charset::kAscii)
                .find("(p = 0,0108 exakt aus allen 7 Tabellen mit diesen Zeilen- und "
                      "Spaltensummen, unter 0,05)"),
            std::string::npos)
      << Verdict(exact, Charset::kAscii);

  CountMatrix sparse{};  // 5 x 5, many expected counts below 5, too many tables
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) sparse[r][c] = 1 + (r * 3 + c) % 4;
  }
  const CrossTableSummary simulated = Summarize(TableOf({0, 1}, sparse));
  EXPECT_TRUE(simulated.few_expected);
  EXPECT_EQ(simulated.source, PValueSource::kMonteCarlo);
  // One p-value for the table: the statistics line's is the verdict's, said so.
  EXPECT_EQ(StatisticsPValueText(simulated),
            PValueText(simulated.p_value, PValueSource::kMonteCarlo) + " (Monte-Carlo)");
  EXPECT_NE(simulated.p_value, simulated.test.p_value);
  EXPECT_NE(Verdict(simulated, Charset::kAscii)
                .find(" aus 10.000 Zufallstabellen, da viele erwartete Anzahlen "
                      "klein sind"),
            std::string::npos);

  CountMatrix large{};
  for (auto& row : large) row.fill(40);
  large[0][0] = 90;
  const CrossTableSummary chi_square = Summarize(TableOf({0, 1}, large));
  EXPECT_FALSE(chi_square.few_expected);
  EXPECT_EQ(chi_square.source, PValueSource::kChiSquare);
  EXPECT_EQ(chi_square.p_value, chi_square.test.p_value);
}

// Cohen's bands start at their bounds: w of exactly 0.1 is small, 0.3 medium, 0.5 large.
// In 2 x 2 tables w is Cramer's V, here the exact square roots of chi-square / n.
TEST(Summarize, StrengthFromEachBandsLowerBound) {
  const struct {
    std::uint64_t same, other;  // the diagonal cells, the others
    double cramers_v;
    const char* strength;
  } table[] = {
      {55, 45, 0.1, "schwach"},    // chi-square 2 of 200
      {220, 180, 0.1, "schwach"},  // 8 of 800
      {65, 35, 0.3, "mittel"},     // 18 of 200
      {30, 10, 0.5, "stark"},      // 20 of 80
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.same);
    CountMatrix counts{};
    counts[0] = {row.same, row.other, 0, 0, 0};
    counts[1] = {row.other, row.same, 0, 0, 0};
    const CrossTableSummary summary = Summarize(TableOf({0, 1}, counts));
    EXPECT_NEAR(summary.test.cramers_v, row.cramers_v, 1e-15);
    EXPECT_STREQ(summary.strength, row.strength);
  }
}

// More than a fifth of the expected counts below 5 calls for the simulation; exactly a
// fifth does not. Five rows by two columns, too many tables to go through; the last row's
// two expected counts are below 5, then the last two rows'.
TEST(Summarize, ChiSquareWithExactlyAFifthOfTheExpectedCountsLow) {
  CountMatrix counts{};
  for (int r = 0; r < 4; ++r) counts[r] = {150, 100, 0, 0, 0};
  counts[4] = {2, 4, 0, 0, 0};
  const CrossTableSummary fifth = Summarize(TableOf({0, 1}, counts));
  EXPECT_DOUBLE_EQ(fifth.test.low_expected_share, 0.2);
  EXPECT_FALSE(fifth.few_expected);
  EXPECT_EQ(fifth.source, PValueSource::kChiSquare);
  counts[3] = {2, 2, 0, 0, 0};
  const CrossTableSummary more = Summarize(TableOf({0, 1}, counts));
  EXPECT_DOUBLE_EQ(more.test.low_expected_share, 0.4);
  EXPECT_EQ(more.source, PValueSource::kMonteCarlo);
}

// The verdict's strength comes with the bound of V for the table's own size, and the band
// it names is the one the V and the bounds it shows put it in: 2 x 2, 3 x 3, 5 x 5 and
// 2 x 5, where the bounds of Cohen's w fall between the shown places.
TEST(Verdict, TheBoundOfVForTheTablesSize) {
  const struct {
    const char* what;
    CountMatrix counts;
    const char* strength;
  } table[] = {
      {"2 x 2, weak",
       {{{220, 180, 0, 0, 0}, {180, 220, 0, 0, 0}}},
       "schwach (Cramers V = 0,100; bei zwei gewaehlten Antworten je Frage gilt ein V ab 0,10 "
       "als schwach, ab 0,30 als mittel)"},
      {"2 x 2, strong",
       {{{30, 10, 0, 0, 0}, {10, 30, 0, 0, 0}}},
       "stark (Cramers V = 0,500; bei zwei gewaehlten Antworten je Frage gilt ein V ab 0,50 "
       "als stark)"},
      {"3 x 3, the bounds rounded up",
       {{{20, 10, 10, 0, 0}, {10, 20, 10, 0, 0}, {10, 10, 20, 0, 0}}},
       "mittel (Cramers V = 0,250; bei drei gewaehlten Antworten je Frage gilt ein V ab 0,213 "
       "als mittel, ab 0,354 als stark)"},
      {"5 x 5, strong",
       {{{20, 5, 5, 5, 5}, {5, 20, 5, 5, 5}, {5, 5, 20, 5, 5}, {5, 5, 5, 20, 5}, {5, 5, 5, 5, 20}}},
       "stark (Cramers V = 0,375; bei fuenf Antworten je Frage gilt ein V ab 0,25 als stark)"},
      {"5 x 5, hardly noticeable",
       {{{250, 200, 200, 200, 200},
         {200, 250, 200, 200, 200},
         {200, 200, 250, 200, 200},
         {200, 200, 200, 250, 200},
         {200, 200, 200, 200, 250}}},
       "kaum merklich (Cramers V = 0,048; bei fuenf Antworten je Frage gilt ein V erst ab 0,05 "
       "als schwach)"},
      {"2 rows, 5 columns",
       {{{30, 5, 5, 5, 5}, {5, 30, 30, 30, 30}}},
       "stark (Cramers V = 0,632; bei zwei gewaehlten Antworten auf Frage 1 und fuenf auf "
       "Frage 2 gilt ein V ab 0,50 als stark)"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    const CrossTableSummary summary = Summarize(TableOf({0, 1}, row.counts));
    const std::string verdict = Verdict(summary, Charset::kAscii);
    EXPECT_NE(verdict.find(std::string("der Zusammenhang ist ") + row.strength + ". Am "),
              std::string::npos)
        << verdict;
  }
}

// Over random tables of every shape: the band named is the one between the bounds the
// sentence shows around the V it shows (too few codes for "kaum merklich", which the table
// above has).
TEST(Verdict, TheBandNamedIsTheOneTheShownFiguresGive) {
  std::mt19937 random(11);
  const std::regex said(
      "ist ([a-z ]+) \\(Cramers V = (0,\\d{3}); [^)]* gilt ein V (?:erst )?ab (0,\\d+) als "
      "([a-z]+)(?:, ab (0,\\d+) als [a-z]+)?\\)");
  const auto thousandths = [](std::string decimal) {
    decimal.erase(decimal.find(','), 1);
    decimal.resize(4, '0');  // "0,25" as "0250"
    return std::stoi(decimal);
  };
  int named[4] = {};
  for (int round = 0; round < 200; ++round) {
    const int rows = 2 + round % 4;
    const int columns = 2 + round / 4 % 4;
    CountMatrix counts{};
    for (int i = 0; i < 60 + round % 7 * 40; ++i) {
      const int r = static_cast<int>(random() % rows);
      // Leaning to the diagonal by a share that differs from table to table.
      const bool leaning = static_cast<int>(random() % 10) < round % 9;
      const int c = leaning ? r % columns : static_cast<int>(random() % columns);
      ++counts[r][c];
    }
    const CrossTableSummary summary = Summarize(TableOf({0, 1}, counts));
    if (!summary.shown_dependent) continue;
    const std::string verdict = Verdict(summary, Charset::kAscii);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(verdict, match, said)) << verdict;
    EXPECT_EQ(match[1], summary.strength);
    EXPECT_EQ(match[2], Decimal(summary.test.cramers_v, 3));
    const int v = thousandths(match[2]);
    const bool below = match[1] == "kaum merklich";
    if (below) {
      EXPECT_LT(v, thousandths(match[3])) << verdict;
    } else {
      EXPECT_EQ(match[4], match[1]) << verdict;
      EXPECT_GE(v, thousandths(match[3])) << verdict;
      if (match[5].matched) {
        EXPECT_LT(v, thousandths(match[5])) << verdict;
      }
    }
    ++named[below ? 0 : match[1] == "schwach" ? 1 : match[1] == "mittel" ? 2 : 3];
  }
  for (int band = 1; band < 4; ++band) EXPECT_GT(named[band], 0) << band;
}

// A table whose dependence is not shown marks no cell, even one beyond 1.96; where it is
// shown, the cells beyond are marked each way. The figures of testdata/codes.txt.
TEST(NotableMark, OnlyWhereTheDependenceIsShown) {
  CountMatrix counts{};
  counts[0] = {1, 1, 0, 0, 0};
  counts[2] = {2, 0, 0, 0, 0};
  counts[3] = {0, 1, 0, 0, 0};
  counts[4] = {0, 0, 0, 0, 1};
  const CrossTableSummary not_shown = Summarize(TableOf({0, 1}, counts));
  ASSERT_TRUE(not_shown.test.tested);
  EXPECT_FALSE(not_shown.shown_dependent);
  EXPECT_NEAR(not_shown.p_value, 0.2, 1e-12);
  EXPECT_GT(not_shown.test.residuals[4][4], kNotableResidual);
  CountMatrix strong{};
  strong[0] = {30, 10, 0, 0, 0};
  strong[1] = {10, 30, 0, 0, 0};
  const CrossTableSummary shown = Summarize(TableOf({0, 1}, strong));
  ASSERT_TRUE(shown.shown_dependent);
  int marked = 0;
  for (int r = 0; r < kOptionsPerQuestion; ++r) {
    for (int c = 0; c < kOptionsPerQuestion; ++c) {
      SCOPED_TRACE(std::to_string(r) + std::to_string(c));
      EXPECT_EQ(NotableMark(not_shown, r, c), 0);
      const double residual = shown.test.residuals[r][c];
      EXPECT_EQ(NotableMark(shown, r, c), residual > kNotableResidual    ? 1
                                          : residual < -kNotableResidual ? -1
                                                                         : 0);
      marked += NotableMark(shown, r, c) != 0 ? 1 : 0;
    }
  }
  EXPECT_EQ(marked, 4);
  EXPECT_EQ(NotableMark(shown, 0, 0), 1);
  EXPECT_EQ(NotableMark(shown, 0, 1), -1);
  // The bound itself shows nothing.
  EXPECT_FALSE(ShownDependent(kSignificanceLevel));
  EXPECT_TRUE(ShownDependent(std::nextafter(kSignificanceLevel, 0.0)));
}

// A row without codes has no share: 0 of 0 is no 0 %.
TEST(CellShare, NoneInARowWithoutCodes) {
  EXPECT_EQ(CellShare({0, 0}), "\u2013");
  EXPECT_EQ(CellShare({0, 7}), "0,0 %");
  EXPECT_EQ(CellShare({7, 7}), "100,0 %");
  EXPECT_EQ(CellShare({1, 3}), "33,3 %");
}

TEST(PValueText, SmallValuesAsABound) {
  EXPECT_EQ(PValueText(0.04999), "p = 0,0500");
  EXPECT_EQ(PValueText(0.0001), "p = 0,0001");
  EXPECT_EQ(PValueText(0.000099), "p < 0,0001");
  EXPECT_EQ(PValueText(0.000099, PValueSource::kExact), "p < 0,0001");
  // The least a simulation gives, 1 / 10,001, is no bound.
  EXPECT_EQ(PValueText(1.0 / 10001, PValueSource::kMonteCarlo), "p = 0,0001");
}

// Cells as far from independence as each other are all named; rows and columns without
// codes are said to be left out of the test.
TEST(Verdict, NamesEveryCellWithTheLargestResidualAndTheEmptyLines) {
  const struct {
    const char* what;
    QuestionPair pair;
    CountMatrix counts;
    const char* notable;
    const char* empty_lines;
  } table[] = {
      {"one cell furthest",
       {0, 1},
       {{{9, 1, 1, 0, 0}, {1, 6, 2, 0, 0}, {2, 1, 8, 0, 0}, {1, 2, 2, 0, 0}, {1, 1, 1, 0, 0}}},
       "Am deutlichsten: Frage 1 \"BMW\" zusammen mit Frage 2 \"Gebiet Jugoslawien\" (mehr als "
       "erwartet).",
       "Ohne Codes und daher nicht im Test: die Spalten 4.) Tuerkei und 5.) Keines von diesen "
       "L\xE4ndern."},
      {"one cell furthest, below what is expected",
       {0, 1},
       {{{20, 20, 0, 0, 0},
         {10, 10, 10, 0, 0},
         {10, 10, 10, 0, 0},
         {0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0}}},
       "Am deutlichsten: Frage 1 \"BMW\" zusammen mit Frage 2 \"Balkangebiet\" (weniger als "
       "erwartet).",
       "Ohne Codes und daher nicht im Test: die Zeilen 4.) Audi und 5.) Keines von diesen "
       "genannten und die Spalten 4.) Tuerkei und 5.) Keines von diesen L\xE4ndern."},
      {"two columns: each row's two cells equally far",
       {3, 4},
       {{{0, 0, 0, 0, 0}, {12, 2, 0, 0, 0}, {3, 11, 0, 0, 0}, {6, 6, 0, 0, 0}, {0, 0, 0, 0, 0}}},
       "Am deutlichsten: Frage 4 \"Bin Single\" zusammen mit Frage 5 \"Ausgezeichnet\" (mehr "
       "als erwartet) und Frage 4 \"Bin Single\" zusammen mit Frage 5 \"Umstaendlich\" "
       "(weniger als erwartet).",
       "Ohne Codes und daher nicht im Test: die Zeilen 1.) Lebe bei meinen Eltern und 5.) Ich "
       "moechte diese Frage nicht beantworten und die Spalten 3.) Sinnlos, 4.) Abwechselreich "
       "und 5.) Jz gib mir den bes*****enen Code."},
      {"two by two: all four cells",
       {0, 1},
       {{{0, 0, 0, 0, 0}, {0, 14, 0, 3, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 3, 0, 14, 0}}},
       "Am deutlichsten: Frage 1 \"Volkswagen\" zusammen mit Frage 2 "
       "\"Deutschland/Oesterreich\" (mehr als erwartet), Frage 1 \"Volkswagen\" zusammen mit "
       "Frage 2 \"Tuerkei\" (weniger als erwartet), Frage 1 \"Keines von diesen genannten\" "
       "zusammen mit Frage 2 \"Deutschland/Oesterreich\" (weniger als erwartet) und Frage 1 "
       "\"Keines von diesen genannten\" zusammen mit Frage 2 \"Tuerkei\" (mehr als erwartet).",
       "Ohne Codes und daher nicht im Test: die Zeilen 1.) BMW, 3.) Seat und 4.) Audi und die "
       "Spalten 1.) Gebiet Jugoslawien, 3.) Balkangebiet und 5.) Keines von diesen L\xE4ndern."},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    const CrossTableSummary summary = Summarize(TableOf(row.pair, row.counts));
    ASSERT_TRUE(summary.shown_dependent);
    const std::string verdict = Verdict(summary, Charset::kAscii);
    EXPECT_EQ(verdict.substr(verdict.find("Am deutlichsten")), row.notable);
    EXPECT_EQ(EmptyLinesText(summary), row.empty_lines);
  }
  CountMatrix full{};
  for (auto& cells : full) cells.fill(7);
  full[2][2] = 30;
  EXPECT_EQ(EmptyLinesText(Summarize(TableOf({0, 1}, full))), "");
  CountMatrix one_row{};
  one_row[1] = {3, 0, 4, 0, 0};
  EXPECT_EQ(EmptyLinesText(Summarize(TableOf({0, 1}, one_row))), "");  // no test to leave out of
}

}  // namespace
