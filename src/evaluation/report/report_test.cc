#include "evaluation/report/report.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "core/participant_code.h"
#include "evaluation/wording/crosstab_summary.h"
#include "evaluation/wording/undecodable_meaning.h"
#include "testing/html_check.h"
#include "testing/participant_codes.h"

namespace {

// The table's own words, written in UTF-8, as its stream takes them for the user's
// character set.
std::string InTable(std::string_view utf8) { return InCharset(utf8, StreamCharset(UserCharset())); }

DecodedCode DecodedOf(const std::string& stored_bytes) {
  DecodedCode decoded{};
  EXPECT_TRUE(DecodeInto(CodeOf(stored_bytes), decoded));
  return decoded;
}

// Codes of every kind, and a cross-table that can be tested beside one that cannot.
Tally SampleTally(const std::vector<QuestionPair>& crosstabs) {
  Tally tally(crosstabs);
  for (const char* stored :
       {"31254", "31254", "52111", "12345", "55555", "19760", "42000", "aaaaa", "-1234"}) {
    tally.Add(DecodedOf(stored));
  }
  tally.AddRejectedLine({"codes.txt", 3, "\"abc\" ist keine ganze Zahl"});
  return tally;
}

std::string Finished(std::unique_ptr<Report> (*make)(std::ostream&, const ReportContext&),
                     const Tally& tally, const ReportContext& context = {}) {
  std::ostringstream out;
  make(out, context)->Finish(tally);
  return out.str();
}

TEST(HtmlReport, WellFormedSelfContainedUtf8) {
  const std::string html = Finished(MakeHtmlReport, SampleTally({{0, 1}, {2, 3}}));
  EXPECT_EQ(HtmlProblem(html), "");
  EXPECT_NE(html.find("<html lang=\"de\">"), std::string::npos);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(html.find("Keines von diesen L\xC3\xA4ndern"), std::string::npos);
  EXPECT_EQ(html.find('\xE4'), std::string::npos) << "a byte of ISO 8859-1 left";
  for (int question = 0; question < kQuestionCount; ++question) {
    EXPECT_NE(html.find(std::string("Frage ") + std::to_string(question + 1) + ": " +
                        kQuestions[question].text),
              std::string::npos);
  }
  EXPECT_NE(html.find("Kreuztabelle: Frage 1 &#215; Frage 2"), std::string::npos);
  EXPECT_NE(html.find("Chi-Quadrat-Test"), std::string::npos);
}

// The groups' sections, a name with markup in it escaped, and the overview of all pairs
// with its links to the cross-tables that follow: well formed, nothing from elsewhere.
TEST(HtmlReport, GroupsAndPairsWellFormed) {
  Tally tally({{1, 0}}, {}, true);
  tally.CompareGroups({{"<9a>", "<9a>"}, {"9b", "9b"}, {"leer", "leer"}});
  const char* const groups[][6] = {{"31254", "31254", "12345", "11111", "12345", "11211"},
                                   {"55555", "52111", "44444", "54321", "45555", "55554"},
                                   {"aaaaa", "aaaaa", "aaaaa", "aaaaa", "aaaaa", "aaaaa"}};
  for (int g = 0; g < 3; ++g) {
    tally.StartInput(std::string("g") + std::to_string(g) + ".txt");
    for (int round = 0; round < 8; ++round) {
      for (const char* stored : groups[g]) tally.Add(DecodedOf(stored));
    }
  }
  const std::string html = Finished(MakeHtmlReport, tally);
  EXPECT_EQ(HtmlProblem(html), "");
  EXPECT_NE(html.find("<h2>Gruppenvergleich</h2>"), std::string::npos);
  EXPECT_NE(html.find("&lt;9a&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<9a>"), std::string::npos);
  EXPECT_NE(html.find("Ohne Codes und daher nicht im Test: die Gruppe leer."), std::string::npos);
  EXPECT_NE(html.find("<line class=\"whisker\""), std::string::npos);
  EXPECT_NE(html.find("<h2>Alle Fragenpaare</h2>"), std::string::npos);
  EXPECT_NE(html.find("<a href=\"#paar-1-2\">"), std::string::npos);  // asked as 2,1
  EXPECT_NE(html.find("<section class=\"crosstab\" id=\"paar-1-2\">"), std::string::npos);
  const std::string table = Finished(MakeTableReport, tally);
  EXPECT_NE(table.find("  G1: <9a>\n"), std::string::npos);
  EXPECT_NE(table.find("Gruppenvergleich: 3 Gruppen"), std::string::npos);
}

// What "nicht entschluesselbar" means, said wherever there is any such code: one of each
// kind as well as many.
TEST(Reports, ExplainUndecodableCodesWhereThereAreAny) {
  const struct {
    std::vector<const char*> stored;
    bool explained;
  } rows[] = {{{"31254"}, false},
              {{"31254", "aaaaa"}, true},
              {{"31254", "-1234"}, true},
              {{"aaaaa", "-1234"}, true},
              {{"aaaaa", "aaaaa", "-1234"}, true}};
  for (const auto& row : rows) {
    Tally tally;
    for (const char* stored : row.stored) tally.Add(DecodedOf(stored));
    EXPECT_EQ(Finished(MakeHtmlReport, tally).find(kUndecodableMeaning) != std::string::npos,
              row.explained)
        << row.stored.size();
    EXPECT_EQ(Finished(MakeTableReport, tally).find(InTable("Nicht entschlüsselbar ist")) !=
                  std::string::npos,
              row.explained)
        << row.stored.size();
  }
}

TEST(HtmlReport, TheCheckerCatchesWhatIsWrong) {
  const std::string good = Finished(MakeHtmlReport, SampleTally({}));
  ASSERT_EQ(HtmlProblem(good), "");
  const auto broken = [&](const std::string& from, const std::string& to) {
    std::string html = good;
    html.replace(html.find(from), from.size(), to);
    return HtmlProblem(html);
  };
  EXPECT_NE(broken("</table>", ""), "");
  EXPECT_NE(broken("</svg>", "</section>"), "");
  EXPECT_NE(broken("&#160;", "& "), "");
  EXPECT_NE(broken("1.) BMW", "1.) <BMW"), "");
  EXPECT_NE(broken("</style>", "</style><style></style>"), "");
  EXPECT_NE(broken("<body>", "<body><img src=\"x.png\">"), "");
  EXPECT_NE(broken("class=\"n\"", "class=n"), "");
  EXPECT_NE(broken("</style>", "h1{background:url(x.png)}</style>"), "");
  EXPECT_NE(broken("<h1>", "<h1 title=\"http://x\">"), "");
  // A link within the document reaches an id it has; any other is outside.
  EXPECT_EQ(broken("<h1>", "<h1><a href=\"#frage1\">x</a>"), "");
  EXPECT_NE(broken("<h1>", "<h1><a href=\"#frage9\">x</a>"), "");
  EXPECT_NE(broken("<h1>", "<h1><a href=\"#\">x</a>"), "");
  EXPECT_NE(broken("<h1>", "<h1><a href=\"frage1.html\">x</a>"), "");
  EXPECT_NE(broken("<h1>", "<h1><a href=\"#frage1\">x</a><a href=\"b.html\">y</a>"), "");
  // Text may say it: a line of a code file shown in the report can.
  EXPECT_EQ(broken("1.) BMW", "1.) src=http://x"), "");
}

// Each of & < > " ' where a user's text appears: an input's name, a rejected line's file
// and what it holds, the context; each escaped, and the document still well formed.
TEST(HtmlReport, EscapesEverySpecialCharacterWhereUserTextAppears) {
  const struct {
    char special;
    const char* escaped;
  } characters[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&#39;"}};
  for (const auto& c : characters) {
    const std::string text = std::string("a") + c.special + "b";
    const std::string shown = std::string("a") + c.escaped + "b";
    Tally tally;
    tally.StartInput("in" + text + ".txt");
    tally.AddRejectedLine({"rej" + text + ".txt", 7, "\"" + text + "\" ist kein Teilnehmercode"});
    const std::string html =
        Finished(MakeHtmlReport, tally, {"am" + text, "v" + text, Charset::kAscii});
    EXPECT_EQ(HtmlProblem(html), "") << c.special;
    std::string rejected_row = "<tr><td>rej" + shown + ".txt</td><td class=\"n\">7</td><td>&quot;";
    rejected_row += shown;
    rejected_row += "&quot; ist kein Teilnehmercode</td></tr>";
    std::string made = "<p>Erstellt am am" + shown + " mit umfrage-auswertung v";
    made += shown;
    made += ".</p>";
    for (const std::string& place :
         {"<tr><th scope=\"row\">in" + shown + ".txt</th>", rejected_row, made}) {
      EXPECT_NE(html.find(place), std::string::npos) << place;
    }
    const std::string body = html.substr(html.find("<body>"));
    EXPECT_EQ(body.find(text), std::string::npos) << text;
  }
}

TEST(CsvReport, DelimiterAndQuoting) {
  const auto rows = [](char delimiter, const char* stored) {
    std::ostringstream out;
    auto report = MakeCsvReport(out, delimiter, CsvRows::kCodes);
    report->AddCode(DecodedOf(stored));
    report->Finish(Tally());
    return out.str();
  };
  EXPECT_EQ(rows(';', "31254"),
            "code;antwortzahl;frage1;frage2;frage3;frage4;frage5;status\r\n"
            "147238409;31254;3;1;2;5;4;ok\r\n");
  // A field that holds the delimiter is quoted: the status text here, the sign there.
  EXPECT_EQ(rows(':', "-1234").substr(rows(':', "-1234").find("\r\n") + 2),
            "-5812559:-1234::::::\"nicht entschluesselbar: Antwortzahl negativ\"\r\n");
  EXPECT_EQ(rows('-', "-1234").substr(rows('-', "-1234").find("\r\n") + 2),
            "\"-5812559\"-\"-1234\"------nicht entschluesselbar: Antwortzahl negativ\r\n");
  // Five answers, each its own field, quoted where the digit is the delimiter.
  EXPECT_EQ(rows('-', "31254").substr(rows('-', "31254").find("\r\n") + 2),
            "147238409-31254-3-1-2-5-4-ok\r\n");
  EXPECT_EQ(rows('2', "31254").substr(rows('2', "31254").find("\r\n") + 2),
            "\"147238409\"2\"31254\"23212\"2\"25242ok\r\n");
  // The input's name first, as one more field, whether numbers are quoted or not.
  const auto with_file = [](char delimiter) {
    std::ostringstream out;
    auto report = MakeCsvReport(out, delimiter, CsvRows::kCodes, true);
    report->StartInput("a.txt");
    report->AddCode(DecodedOf("31254"));
    report->Finish(Tally());
    return out.str();
  };
  EXPECT_EQ(with_file(';'),
            "datei;code;antwortzahl;frage1;frage2;frage3;frage4;frage5;status\r\n"
            "a.txt;147238409;31254;3;1;2;5;4;ok\r\n");
  EXPECT_EQ(with_file('2'),
            "datei2code2antwortzahl2frage12\"frage2\"2frage32frage42frage52status\r\n"
            "a.txt2\"147238409\"2\"31254\"23212\"2\"25242ok\r\n");
}

// A name a spreadsheet would take for a formula is a quoted text after an apostrophe,
// and one that begins with an apostrophe gets one more; the rest is NameAsData's value.
TEST(CsvReport, NamesAreNeverFormulas) {
  const struct {
    const char* name;
    char delimiter;
    const char* field;
  } rows[] = {
      {"=1+41", ',', "\"'=1+41\""},
      {"=HYPERLINK(\"http://x\";\"y\")", ',', "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
      {"+5", ',', "\"'+5\""},
      {"-5.txt", ',', "\"'-5.txt\""},
      {"@SUM(A1)", ',', "\"'@SUM(A1)\""},
      {"'=1+41", ',', "\"''=1+41\""},
      {"a=1+41", ',', "a=1+41"},
      {"5=.txt", ',', "5=.txt"},
      {"\t=1", ',', "\\x09=1"},  // a control byte is escaped, the field begins with "\"
      {"a,b", ',', "\"a,b\""},
      {"=a;b", ';', "\"'=a;b\""},
      {"='", '\'', "\"'='\""},
      {"a\nb.txt", ',', "a\\x0Ab.txt"},
      {"a\\x0Ab.txt", ',', "a\\\\x0Ab.txt"},
      {"M\xC3\xBCller.txt", ',', "M\\xC3\\xBCller.txt"},
  };
  for (const auto& row : rows) {
    std::ostringstream out;
    auto report = MakeCsvReport(out, row.delimiter, CsvRows::kCodes, true);
    report->StartInput({"shown", row.name});
    report->AddCode(DecodedOf("31254"));
    report->Finish(Tally());
    const std::string csv = out.str();
    const std::string data = csv.substr(csv.find("\r\n") + 2);
    EXPECT_EQ(data.substr(0, data.find(std::string(1, row.delimiter) + "147238409")), row.field)
        << row.name;
  }
}

TEST(CsvReport, CrossTableCellsInLongForm) {
  std::ostringstream out;
  auto report = MakeCsvReport(out, ',', CsvRows::kCrossTableCells);
  const Tally tally = SampleTally({{0, 1}, {4, 0}});
  report->AddCode(DecodedOf("31254"));  // no row per code in this form
  report->Finish(tally);
  std::istringstream lines(out.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "frage_a,antwort_a,frage_b,antwort_b,anzahl\r");
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line);
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows[0], "1,1,2,1,0\r");
  EXPECT_EQ(rows[2 * 5 + 0], "1,3,2,1,2\r");  // 31254 twice
  EXPECT_EQ(rows[24], "1,5,2,5,1\r");         // 55555
  EXPECT_EQ(rows[25 + 3 * 5 + 2], "5,4,1,3,2\r");
}

TEST(TableReport, CrossTableWithAndWithoutATest) {
  const std::string table = Finished(MakeTableReport, SampleTally({{0, 1}, {3, 4}}));
  EXPECT_NE(table.find("Kreuztabelle Frage 1 (Zeilen) x Frage 2 (Spalten)\n"), std::string::npos);
  // It fits an 80-column window, from its heading to its verdict.
  std::istringstream lines(table.substr(table.find("Kreuztabelle")));
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
  // Few codes: the p-value is exact, and so sure in spite of the small expected counts.
  EXPECT_NE(table.find(" exakt aus allen "), std::string::npos);
  EXPECT_NE(table.find("Chi-Quadrat = "), std::string::npos);
  EXPECT_NE(table.find(InTable(" (exakt),")), std::string::npos);
  EXPECT_EQ(table.find("Warnung"), std::string::npos);
  Tally one_row({{0, 1}});
  one_row.Add(DecodedOf("31254"));
  one_row.Add(DecodedOf("32254"));
  EXPECT_NE(Finished(MakeTableReport, one_row)
                .find("kein Test: weniger als zwei Zeilen oder Spalten mit Antworten"),
            std::string::npos);
}

// Six codes whose table shows no dependence (exact p = 0,2) though one cell's residual is
// 2,45: no cell is marked in either format, the legend says why; the row of Volkswagen
// without codes has no shares. Twenty times as many make the dependence shown, and the
// same cell marked.
TEST(Reports, MarksOnlyWhereTheDependenceIsShown) {
  const auto tally_of = [](int times) {
    Tally tally({{0, 1}});
    for (int i = 0; i < times; ++i) {
      for (const char* stored : {"11111", "12111", "31111", "31111", "42111", "55111"}) {
        tally.Add(DecodedOf(stored));
      }
    }
    return tally;
  };
  const std::string table = Finished(MakeTableReport, tally_of(1));
  const std::string cells = table.substr(table.find("Summe\n"), table.find("  Zeilen:"));
  EXPECT_EQ(cells.find('+'), std::string::npos) << cells;
  EXPECT_NE(table.find("  2.)          0        0        0        0        0        0\n"
                       "               -        -        -        -        -    0,0 %\n"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("  5.)          0        0        0        0        1        1\n"),
            std::string::npos);
  EXPECT_EQ(table.find("+ / -"), std::string::npos);
  EXPECT_NE(table.find("  Keine Zelle ist markiert: ohne nachgewiesenen Zusammenhang liegen die\n"),
            std::string::npos);
  const std::string html = Finished(MakeHtmlReport, tally_of(1));
  const std::string style = "td.notable{";  // the only one, in the style sheet
  EXPECT_EQ(html.find("notable", html.find(style) + style.size()), std::string::npos);
  EXPECT_EQ(html.find("&#9650;"), std::string::npos);
  EXPECT_NE(html.find("title=\"Residuum 2,45\">1 <span class=\"share\">(100,0&#160;%)"),
            std::string::npos);
  EXPECT_NE(html.find("title=\"Residuum 0,00\">0 <span class=\"share\">(\u2013)</span>"),
            std::string::npos);
  EXPECT_NE(html.find("liegen diese Abweichungen im Rahmen des Zufalls; keine Zelle ist als "
                      "deutlich abweichend markiert."),
            std::string::npos);

  const std::string shown = Finished(MakeTableReport, tally_of(20));
  EXPECT_NE(shown.find("  5.)          0-       0-       0        0       20+      20\n"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find("+ / -: deutlich mehr / weniger"), std::string::npos);
  const std::string shown_html = Finished(MakeHtmlReport, tally_of(20));
  EXPECT_NE(
      shown_html.find(
          "\">20&#160;&#9650; <span class=\"share\">(100,0&#160;%)</span></td><td class=\"n\">20<"),
      std::string::npos)
      << shown_html;
}

// The first kListedRejectedLines in full, the rest counted, in the table and the report:
// none beyond them, exactly one, and several.
TEST(Reports, ListTheRejectedLines) {
  for (const std::uint64_t more : {0u, 1u, 5u}) {
    SCOPED_TRACE(more);
    const std::uint64_t rejected = kListedRejectedLines + more;
    const std::string count = std::to_string(rejected);
    Tally tally;
    tally.StartInput("codes.txt");
    for (std::uint64_t line = 1; line <= rejected; ++line) {
      tally.AddRejectedLine({"codes.txt", line, "\"abc\" ist keine ganze Zahl"});
    }
    const std::string table = Finished(MakeTableReport, tally);
    EXPECT_NE(table.find("Eingabe codes.txt: 0 Codes, " + count + " abgewiesene Zeilen\n"),
              std::string::npos);
    EXPECT_NE(table.find("\nAbgewiesene Zeilen: " + count +
                         "\n  codes.txt, Zeile 1: \"abc\" ist keine ganze Zahl\n"),
              std::string::npos);
    EXPECT_NE(table.find("  codes.txt, Zeile 200: "), std::string::npos);
    EXPECT_EQ(table.find("  codes.txt, Zeile 201: "), std::string::npos);
    // The last line listed ends the table, followed only by the count of the rest.
    const std::string last = "  codes.txt, Zeile 200: \"abc\" ist keine ganze Zahl\n";
    EXPECT_EQ(table.substr(table.find(last)),
              last + (more == 0 ? "" : "  ... und " + std::to_string(more) + " weitere\n"));
    const std::string html = Finished(MakeHtmlReport, tally);
    EXPECT_NE(html.find("<h2>Abgewiesene Zeilen (" + count + ")</h2>"), std::string::npos);
    EXPECT_NE(html.find("<tr><td>codes.txt</td><td class=\"n\">200</td><td>&quot;abc&quot; ist "
                        "keine ganze Zahl</td></tr>"),
              std::string::npos);
    EXPECT_EQ(html.find("<tr><td>codes.txt</td><td class=\"n\">201</td>"), std::string::npos);
    const std::string paragraph = "<p>&#8230; und " + std::to_string(more) + " weitere.</p>\n";
    EXPECT_EQ(html.find("weitere"),
              more == 0 ? std::string::npos : html.find(paragraph) + paragraph.find("weitere"));
  }
}

// Without a single code the status variable is still declared, as narrow as SPSS allows.
TEST(SpssReport, NoCodesDeclareTheNarrowestString) {
  std::ostringstream out;
  MakeSpssReport(out, EvaluationOptions{})->Finish(Tally());
  EXPECT_NE(out.str().find("\nSTRING status (A1).\n"), std::string::npos) << out.str();
}

// A console's stream: what is written shows only once the stream is flushed.
class ShownWhenFlushed : public std::streambuf {
 public:
  ShownWhenFlushed() { setp(pending_, pending_ + sizeof pending_); }
  const std::string& shown() const { return shown_; }

 protected:
  int_type overflow(int_type c) override {
    sync();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override {
    shown_.append(pbase(), pptr());
    setp(pending_, pending_ + sizeof pending_);
    return 0;
  }

 private:
  char pending_[4096];
  std::string shown_;
};

// The table is out when it is finished, while a Windows console still has its code page.
TEST(TableReport, FlushedWhenFinished) {
  const Tally tally = SampleTally({{0, 1}});
  ShownWhenFlushed console;
  std::ostream out(&console);
  const std::unique_ptr<Report> report = MakeTableReport(out);
  report->Finish(tally);
  EXPECT_EQ(console.shown(), Finished(MakeTableReport, tally));
}

// The exports are whole in their stream once finished, before the report is gone.
TEST(Exports, WholeWhenFinished) {
  const struct {
    std::unique_ptr<Report> (*make)(std::ostream&, const EvaluationOptions&, const ReportContext&);
    std::string ending;
  } cases[] = {
      {MakeSpssReport, "* SAVE OUTFILE=\"umfrage.sav\".\n"},
      {MakeRScriptReport, "  umfrage\n})\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    const std::unique_ptr<Report> report = c.make(out, EvaluationOptions{}, {});
    report->AddCode(DecodedOf("31254"));
    report->Finish(SampleTally({}));
    const std::string text = out.str();
    ASSERT_GE(text.size(), c.ending.size());
    EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending);
  }
}

// Each status in the character set asked for, and a view given out still shows its text
// after every other status has been asked for (as the list keeps one while it writes on).
TEST(StatusTexts, ViewsHoldWhileMoreStatusesAreTurned) {
  const struct {
    Charset charset;
    std::string incomplete;
  } cases[] = {
      {Charset::kUtf8, "unvollst\xC3\xA4ndig"},
      {Charset::kLatin1, "unvollst\xE4ndig"},
      {Charset::kAscii, "unvollstaendig"},
  };
  for (const auto& c : cases) {
    const StatusTexts texts(c.charset);
    const std::string_view ok = texts.Of(DecodedOf("31254"));
    const std::string_view incomplete = texts.Of(DecodedOf("42000"));
    std::vector<std::string_view> others;
    for (const char* stored : {"19760", "aaaaa", "-1234", "00012"}) {
      others.push_back(texts.Of(DecodedOf(stored)));
    }
    EXPECT_EQ(ok, "ok");
    EXPECT_EQ(incomplete, c.incomplete);
    EXPECT_EQ(others[1], "keine Antwort lesbar");
    EXPECT_EQ(others[3], InCharset(StatusText(StatusKind::kShortNumber), c.charset));
    // The same status gives the same text, whichever code has it.
    EXPECT_EQ(texts.Of(DecodedOf("55555")).data(), ok.data());
    EXPECT_EQ(texts.Of(DecodedOf("10000")), c.incomplete);
  }
}

}  // namespace
