/*
 * Checks the format rows and the report factory against lists written out by hand here. The row
 * tests look each format up and compare what its row says, while the factory test builds each
 * report twice, once through MakeReport and once through the format's own maker. Both reports of a
 * pair are fed by the same helper with the same single code, so a difference in their bytes comes
 * from how they were made.
 */
#include "evaluation/report/formats.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "core/participant_code.h"
#include "testing/participant_codes.h"

namespace {

// The number of rows is compared with the length of this list, so a format added on one side alone
// fails the size check.
constexpr Format kEveryFormat[] = {Format::kTable, Format::kList, Format::kCsv,
                                   Format::kHtml,  Format::kSpss, Format::kR};

// Feeds one code of one input to the report and finishes it.
void Written(const std::unique_ptr<Report>& report) {
  DecodedCode decoded{};
  EXPECT_TRUE(DecodeInto(CodeOf("31254"), decoded));
  Tally tally;
  report->StartInput("codes.txt");
  report->AddCode(decoded);
  // The tally gets the same input and code as the report, since Finish takes its sums from the
  // tally and not from the calls above.
  tally.StartInput("codes.txt");
  tally.Add(decoded);
  report->Finish(tally);
}

TEST(FormatRows, EveryFormatHasOneRowOfItsOwn) {
  EXPECT_EQ(FormatRows().size(), std::size(kEveryFormat));
  std::set<std::string> options;
  for (const Format format : kEveryFormat) {
    const FormatRow& row = FormatRowOf(format);
    EXPECT_EQ(row.format, format);
    EXPECT_NE(row.make, nullptr);
    EXPECT_EQ(row.extension[0], '.');
    // insert returns false for an option already in the set, so two formats sharing one option
    // fail here.
    EXPECT_TRUE(options.insert(row.option).second) << row.option;
    EXPECT_EQ(std::string(row.option).empty(), format == Format::kTable);
  }
}

TEST(FormatRows, SayWhatEachFormatIs) {
  const struct {
    Format format;
    const char* option;
    const char* extension;
    bool text;
    bool one_row_per_code;
  } kRows[] = {
      {Format::kTable, "", ".txt", true, false},
      {Format::kList, "--list", ".txt", true, true},
      {Format::kCsv, "--csv", ".csv", false, false},
      {Format::kHtml, "--html", ".html", false, false},
      {Format::kSpss, "--spss", ".sps", false, true},
      {Format::kR, "--r", ".R", false, true},
  };
  for (const auto& expected : kRows) {
    const FormatRow& row = FormatRowOf(expected.format);
    EXPECT_STREQ(row.option, expected.option);
    EXPECT_STREQ(row.extension, expected.extension);
    EXPECT_EQ(row.text, expected.text) << expected.option;
    EXPECT_EQ(IsTextFormat(expected.format), expected.text) << expected.option;
    EXPECT_EQ(row.one_row_per_code, expected.one_row_per_code) << expected.option;
  }
}

// The factory makes each format's own report: the same bytes as its maker writes.
TEST(MakeReport, MakesTheReportOfTheOptionsFormat) {
  const ReportContext context{"22.12.2026, 11:30 Uhr", "1.0.0", Charset::kUtf8};
  EvaluationOptions options;
  const auto bytes = [&](std::unique_ptr<Report> (*direct)(std::ostream&, const EvaluationOptions&,
                                                           const ReportContext&)) {
    std::ostringstream made;
    std::ostringstream expected;
    {
      // Each report lives in a block of its own, so that whatever it still writes while being
      // destroyed is in its stream before the two are compared.
      const std::unique_ptr<Report> report = MakeReport(options, made, context);
      Written(report);
    }
    {
      const std::unique_ptr<Report> report = direct(expected, options, context);
      Written(report);
    }
    // Two empty outputs would be equal as well, so equality alone would prove nothing.
    EXPECT_FALSE(made.str().empty());
    return made.str() == expected.str();
  };
  // The makers take different arguments. A lambda without captures converts to the one pointer
  // type and drops what its maker has no use for.
  const struct {
    Format format;
    std::unique_ptr<Report> (*direct)(std::ostream&, const EvaluationOptions&,
                                      const ReportContext&);
  } kMakers[] = {
      {Format::kTable, [](std::ostream& out, const EvaluationOptions&,
                          const ReportContext& c) { return MakeTableReport(out, c); }},
      {Format::kList, [](std::ostream& out, const EvaluationOptions&,
                         const ReportContext& c) { return MakeListReport(out, c.charset); }},
      {Format::kCsv,
       [](std::ostream& out, const EvaluationOptions& o, const ReportContext&) {
         return MakeCsvReport(out, o.delimiter, CsvRows::kCodes);
       }},
      {Format::kHtml, [](std::ostream& out, const EvaluationOptions&,
                         const ReportContext& c) { return MakeHtmlReport(out, c); }},
      {Format::kSpss, MakeSpssReport},
      {Format::kR, MakeRScriptReport},
  };
  for (const auto& maker : kMakers) {
    // The lambda holds options by reference, so the format set here is the one MakeReport sees in
    // the next line.
    options.format = maker.format;
    EXPECT_TRUE(bytes(maker.direct)) << FormatRowOf(maker.format).option;
  }
}

}  // namespace
