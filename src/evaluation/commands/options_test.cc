/*
 * Runs whole command lines through ParseCommandLine and checks the CommandLine that comes back.
 * Accepted calls are checked field by field. Wrong calls must end in kUsageError with an error
 * that begins with the expected text, converted by Own from UTF-8 to the user's character set. The
 * tests can call the parser many times in one process because it sets getopt's position back at
 * each start. The last test checks that the help's fixed text and the lines built from the
 * formats' rows fit together.
 */
#include "evaluation/commands/options.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/output_charset.h"

namespace {

// The evaluator's own words, written in UTF-8 as its source writes them, as the user's
// character set shows them: transliterated in the C locale, code page 1252 on Windows.
std::string Own(std::string_view utf8) { return InCharset(utf8, UserCharset()); }

// Builds an argv as main gets it and parses it. The words are taken by value because getopt wants
// writable char pointers and may reorder argv. They die when the call returns, but the CommandLine
// keeps its file names, output and error in strings of its own.
CommandLine Parse(std::vector<std::string> words) {
  // getopt skips argv[0], so without a program name the first word under test would be lost. The
  // insertion comes before the pointers are taken, as it moves the strings.
  words.insert(words.begin(), "umfrage-auswertung");
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  // As in main, argv ends with a null pointer that argc does not count: argc is words.size(), one
  // less than argv.size().
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(words.size()), argv.data());
}

// The pairs asked for, in the order given and numbered as the user types them. QuestionPair counts
// from 0, so "5,3" is stored as rows 4 and columns 2 and comes back here as {5, 3}.
std::vector<std::pair<int, int>> Pairs(const CommandLine& command) {
  std::vector<std::pair<int, int>> pairs;
  for (const QuestionPair& pair : command.options.crosstabs) {
    pairs.emplace_back(pair.rows + 1, pair.columns + 1);
  }
  return pairs;
}

// Calls that must be accepted. A usage error would reset the whole CommandLine to its defaults, so
// many checks here would also fail if a call were refused.
TEST(ParseCommandLine, FormatsCrossTablesAndFiles) {
  const CommandLine plain = Parse({"codes.txt"});
  EXPECT_EQ(plain.action, CommandLine::Action::kEvaluate);
  EXPECT_EQ(plain.options.format, Format::kTable);
  EXPECT_EQ(plain.files, std::vector<std::string>{"codes.txt"});
  // Only file names: the Windows desktop's call, which waits for Enter at the end.
  EXPECT_FALSE(plain.options_given);
  EXPECT_TRUE(Parse({"--list", "codes.txt"}).options_given);
  // An option after a file name still counts, and -o takes its value from the same word.
  EXPECT_TRUE(Parse({"codes.txt", "-oout.txt"}).options_given);
  // Only several inputs are named in the CSV's first column.
  EXPECT_FALSE(plain.options.file_column);
  // Without any file the one input is standard input, so there is nothing to tell apart. In the
  // next call "-" counts as an input like a.txt, which makes two.
  EXPECT_FALSE(Parse({"--csv"}).options.file_column);
  EXPECT_TRUE(Parse({"--csv", "a.txt", "-"}).options.file_column);

  // Both spellings of a value, options after files, "-" and "--" as usual.
  const CommandLine csv = Parse({"a.txt", "--csv", "--crosstab", "1,2", "--crosstab=5,3", "-",
                                 "--delimiter=;", "--", "--list"});
  // "--" ends the options, so the "--list" behind it is a file name. Read as an option it would
  // clash with --csv and give kUsageError.
  EXPECT_EQ(csv.action, CommandLine::Action::kEvaluate);
  EXPECT_EQ(csv.options.format, Format::kCsv);
  EXPECT_EQ(csv.options.delimiter, ';');
  EXPECT_EQ(Pairs(csv), (std::vector<std::pair<int, int>>{{1, 2}, {5, 3}}));
  EXPECT_EQ(csv.files, (std::vector<std::string>{"a.txt", "-", "--list"}));
  EXPECT_EQ(csv.output, "");
  EXPECT_FALSE(csv.options.all_pairs);

  // "alle" asks for every pair, beside pairs named; the HTML report always shows them.
  const CommandLine all = Parse({"--crosstab", "alle", "--crosstab=2,1", "a.txt"});
  // "alle" and a named pair go together here because the format is the table. With --csv the same
  // two are refused, as its rows can be of one kind only.
  EXPECT_TRUE(all.options.all_pairs);
  EXPECT_TRUE(ShowsAllPairs(all.options));
  EXPECT_EQ(Pairs(all), (std::vector<std::pair<int, int>>{{2, 1}}));
  EXPECT_TRUE(Parse({"--csv", "--crosstab=alle"}).options.all_pairs);
  EXPECT_FALSE(ShowsAllPairs(Parse({"--csv", "a.txt"}).options));
  EXPECT_TRUE(ShowsAllPairs(Parse({"--html", "a.txt"}).options));

  // Each input a group; --gruppe renames one.
  const CommandLine groups =
      Parse({"--gruppen", "--gruppe", "9b=b.txt", "a.txt", "b.txt", "--gruppe=x=a.txt"});
  // The names are checked against the files only after the scan, so --gruppe may come before or
  // after the file it names.
  EXPECT_EQ(groups.action, CommandLine::Action::kEvaluate);
  EXPECT_TRUE(groups.options.groups);
  // Stored as file first, then name, the reverse of what is typed. In "--gruppe=x=a.txt" getopt
  // cuts at the first '=', and AddGroupName cuts the rest, "x=a.txt", at its own first '='.
  EXPECT_EQ(groups.options.group_names,
            (std::vector<std::pair<std::string, std::string>>{{"b.txt", "9b"}, {"a.txt", "x"}}));
  EXPECT_TRUE(Parse({"--csv", "--gruppen", "a.txt", "b.txt"}).options.groups);

  // Spellings of one call that must give the same result. "--out" works because getopt accepts a
  // prefix that fits a single long option.
  for (const auto& words : std::vector<std::vector<std::string>>{{"-o", "out.html", "a.txt"},
                                                                 {"a.txt", "--output=out.html"},
                                                                 {"-oout.html", "a.txt"},
                                                                 {"--output", "out.html", "a.txt"},
                                                                 {"--out=out.html", "a.txt"}}) {
    const CommandLine written = Parse(words);
    EXPECT_EQ(written.action, CommandLine::Action::kEvaluate) << words.front();
    EXPECT_EQ(written.output, "out.html") << words.front();
    EXPECT_EQ(written.files, std::vector<std::string>{"a.txt"}) << words.front();
  }
  // Every printable ASCII character but the quote, and a tab, separate CSV fields.
  for (const char* delimiter : {";", "\t", " ", "|", "~", "'"}) {
    EXPECT_EQ(Parse({"--csv", "--delimiter", delimiter}).options.delimiter, delimiter[0]);
  }

  // The same format twice is no error; SetFormat refuses only a second format that differs from
  // the first.
  EXPECT_EQ(Parse({"--html", "--html"}).options.format, Format::kHtml);
  EXPECT_EQ(Parse({"--list"}).options.format, Format::kList);
  EXPECT_EQ(Parse({"x", "--help"}).action, CommandLine::Action::kHelp);
  EXPECT_EQ(Parse({"-h"}).action, CommandLine::Action::kHelp);
  EXPECT_EQ(Parse({"--version"}).action, CommandLine::Action::kVersion);
  // Either is the whole call, whatever follows it.
  EXPECT_EQ(Parse({"--help", "--bogus"}).action, CommandLine::Action::kHelp);
  // The scan ends at -h, so the missing value of --erfassen is never noticed, nor is the clash of
  // --list and --csv after --version in the next call.
  EXPECT_EQ(Parse({"-h", "--erfassen"}).action, CommandLine::Action::kHelp);
  EXPECT_EQ(Parse({"--version", "--list", "--csv"}).action, CommandLine::Action::kVersion);

  const CommandLine filtered = Parse({"--filter", "2=3,4", "--filter=1=1", "codes.txt"});
  // ASSERT, not EXPECT: the lines below index the vector and must not run if a filter is missing.
  ASSERT_EQ(filtered.options.filters.size(), 2u);
  // Questions and answers are typed from 1 and stored from 0: "2=3,4" becomes question 1 with the
  // flags at 2 and 3 set.
  EXPECT_EQ(filtered.options.filters[0].question, 1);
  EXPECT_EQ(filtered.options.filters[0].options,
            (std::array<bool, kOptionsPerQuestion>{false, false, true, true, false}));
  EXPECT_EQ(filtered.options.filters[1].question, 0);

  // The code file is the value of --erfassen and goes to entry_file. A file name beside it would
  // land in files and be refused.
  const CommandLine entry = Parse({"--erfassen", "codes.txt"});
  EXPECT_EQ(entry.action, CommandLine::Action::kEnter);
  EXPECT_EQ(entry.entry_file, "codes.txt");
  EXPECT_TRUE(entry.files.empty());
  // --vergleichen takes no value, so its two files are plain file names. They may stand on either
  // side of it and keep their order.
  const CommandLine compare = Parse({"erste.txt", "--vergleichen", "zweite.txt"});
  EXPECT_EQ(compare.action, CommandLine::Action::kCompare);
  EXPECT_EQ(compare.files, (std::vector<std::string>{"erste.txt", "zweite.txt"}));
}

// "-" is compared as a whole word, so any other spelling of the path, such as "./-", stays an
// ordinary file name.
TEST(ParseCommandLine, DashIsAStandardStreamForEveryOption) {
  // -o - is standard output; a file of that name is "./-".
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"-o", "-", "a.txt"}, {"-o-", "a.txt"}, {"--output=-", "a.txt"}}) {
    const CommandLine written = Parse(words);
    EXPECT_EQ(written.action, CommandLine::Action::kEvaluate) << words[0];
    // The output is "" just as without -o; only options_given shows that the option was there.
    EXPECT_EQ(written.output, "") << words[0];
    EXPECT_TRUE(written.options_given) << words[0];
  }
  EXPECT_EQ(Parse({"-o", "./-", "a.txt"}).output, "./-");
  // Either typing compared, but not both, is standard input.
  EXPECT_EQ(Parse({"--vergleichen", "-", "b.txt"}).files, (std::vector<std::string>{"-", "b.txt"}));
  EXPECT_EQ(Parse({"--vergleichen", "a.txt", "-"}).action, CommandLine::Action::kCompare);
  EXPECT_EQ(Parse({"-", "a.txt"}).files, (std::vector<std::string>{"-", "a.txt"}));
  EXPECT_EQ(Parse({"--erfassen", "./-"}).entry_file, "./-");
  const struct {
    std::vector<std::string> words;
    std::string message;
  } wrong[] = {
      {{"--vergleichen", "-", "-"}, "--vergleichen: nur eine der beiden Abschriften kann \"-\""},
      {{"--csv", "-", "-"}, "\"-\" (die Standardeingabe) kann nur einmal gelesen werden"},
      {{"-", "a.txt", "-"}, "\"-\" (die Standardeingabe) kann nur einmal"},
      {{"--erfassen", "-"}, "--erfassen: \"-\" geht nicht: die Codes werden an eine Datei"},
      {{"--erfassen=-"}, "--erfassen: \"-\" geht nicht"},
      // Standard output is an output as a file is: one of them per run.
      {{"-o", "-", "-o", "b.txt"}, "-o: nur eine Ausgabedatei je Aufruf (\"-\" und \"b.txt\")"},
      {{"-o", "a.txt", "-o-"}, "-o: nur eine Ausgabedatei je Aufruf (\"a.txt\" und \"-\")"},
  };
  for (const auto& c : wrong) {
    const CommandLine command = Parse(c.words);
    SCOPED_TRACE(c.words.front() + " " + c.words.back());
    EXPECT_EQ(command.action, CommandLine::Action::kUsageError);
    // Converted before its length is taken, as a letter such as ä can take a different number of
    // bytes in the user's character set.
    const std::string message = Own(c.message);
    // Only the beginning is compared, so a row may stop where its message is clear. If the call
    // was accepted, error is empty and the comparison fails.
    EXPECT_EQ(command.error.substr(0, message.size()), message);
  }
}

// Errors from three places: a handler that refuses its value, getopt finding no single option, and
// CheckCombination once all words are read. The first two end the scan at once, so a later --help
// cannot replace them. A new rule between options belongs to the third, where the order of the
// checks decides which message a call with several faults gets.
TEST(ParseCommandLine, UsageErrorsNameTheOption) {
  // Some rows need a second look. The files a to u are 21, one more than the most groups allowed.
  // In "--cr=1,2" the prefix fits --crosstab alone and passes, while "--c=x" fits two options,
  // named in the rules' order with the formats first. "--output=" is reported as -o because both
  // share SetOutput. For "-zh" getopt stops at z inside the word and has not stepped past it, so
  // the message is built from the letter in optopt and not from the word before.
  const struct {
    std::vector<std::string> words;
    std::string message;
  } cases[] = {
      {{"--crosstab", "1,1"}, "--crosstab: \"1,1\" ist kein Paar"},
      {{"--crosstab", "0,3"}, "--crosstab: \"0,3\" ist kein Paar"},
      {{"--crosstab=6,1"}, "--crosstab: \"6,1\" ist kein Paar"},
      {{"--crosstab", "a,b"}, "--crosstab: \"a,b\" ist kein Paar"},
      {{"--crosstab", "1"}, "--crosstab: \"1\" ist kein Paar"},
      {{"--crosstab", "1,2,3"}, "--crosstab: \"1,2,3\" ist kein Paar"},
      {{"--crosstab="}, "--crosstab: \"\" ist kein Paar"},
      {{"--crosstab", "\x1B[2J"}, "--crosstab: \"\\x1B[2J\" ist kein Paar"},
      {{"--crosstab", "Alle"},
       "--crosstab: \"Alle\" ist kein Paar zweier verschiedener Fragen "
       "1 bis 5 (etwa 1,2) und nicht \"alle\""},
      {{"--crosstab", "all"}, "--crosstab: \"all\" ist kein Paar"},
      {{"--csv", "--crosstab", "alle", "--crosstab", "1,2"},
       "--crosstab alle und --crosstab A,B schließen sich mit --csv aus"},
      {{"--spss", "--crosstab", "alle"}, "--spss und --crosstab schließen sich aus"},
      {{"--gruppen", "a.txt"}, "--gruppen braucht mindestens zwei Eingabedateien"},
      {{"--gruppen"}, "--gruppen braucht mindestens zwei Eingabedateien"},
      {{"--gruppen", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
        "k",         "l", "m", "n", "o", "p", "q", "r", "s", "t", "u"},
       "--gruppen vergleicht höchstens 20 Gruppen, genannt sind 21"},
      {{"--gruppe", "x=a.txt", "a.txt", "b.txt"}, "--gruppe gilt nur mit --gruppen"},
      {{"--gruppen", "--gruppe", "x=c.txt", "a.txt", "b.txt"},
       "--gruppe: \"c.txt\" ist keine der Eingabedateien"},
      {{"--gruppen", "--gruppe", "x", "a.txt", "b.txt"}, "--gruppe: \"x\" ist kein NAME=DATEI"},
      {{"--gruppen", "--gruppe", "x=", "a.txt", "b.txt"}, "--gruppe: \"x=\" ist kein NAME=DATEI"},
      {{"--r", "--gruppen", "a.txt", "b.txt"}, "--r und --gruppen schließen sich aus"},
      {{"--csv", "--gruppen", "--crosstab", "alle", "a.txt", "b.txt"},
       "--gruppen und --crosstab schließen sich mit --csv aus"},
      {{"--erfassen", "a", "--crosstab", "alle"}, "--erfassen nimmt keine Optionen"},
      {{"codes.txt", "--crosstab"}, "Option --crosstab braucht einen Wert"},
      {{"--csv", "--delimiter"}, "Option --delimiter braucht einen Wert"},
      {{"--csv", "--delimiter", ";;"}, "--delimiter: \";;\" ist kein einzelnes Trennzeichen"},
      {{"--csv", "--delimiter", "\""}, "--delimiter: \"\"\" ist kein einzelnes Trennzeichen"},
      {{"--delimiter", ";"}, "--delimiter gilt nur mit --csv"},
      // 0x81 is a character of no character set the messages are shown in.
      {{"--csv", "--delimiter", "\x81"}, "--delimiter: \"\\x81\" ist kein einzelnes Trennzeichen"},
      {{"--csv", "--delimiter", "\r"}, "--delimiter: \"\\x0D\" ist kein einzelnes Trennzeichen"},
      {{"--csv", "--delimiter", "\n"}, "--delimiter: \"\\x0A\" ist kein einzelnes Trennzeichen"},
      {{"--csv", "--delimiter", "\x7F"}, "--delimiter: \"\\x7F\" ist kein einzelnes"},
      {{"--c", "codes.txt"}, "Option --c ist mehrdeutig: --csv oder --crosstab"},
      {{"--cr=1,2", "--c=x"}, "Option --c ist mehrdeutig: --csv oder --crosstab"},
      {{"-o"}, "Option -o braucht einen Wert"},
      {{"--output"}, "Option --output braucht einen Wert"},
      {{"--output="}, "-o: der Name der Ausgabedatei fehlt"},
      {{"-o", "a.txt", "--output=b.txt", "codes.txt"},
       "-o: nur eine Ausgabedatei je Aufruf (\"a.txt\" und \"b.txt\")"},
      {{"--filter", "2=6"}, "--filter: \"2=6\" ist keine Frage 1 bis 5"},
      {{"--filter", "0=1"}, "--filter: \"0=1\" ist keine Frage"},
      {{"--filter", "2=3,"}, "--filter: \"2=3,\" ist keine Frage"},
      {{"--filter", "2=34"}, "--filter: \"2=34\" ist keine Frage"},
      {{"--filter", "2="}, "--filter: \"2=\" ist keine Frage"},
      {{"--filter", "23"}, "--filter: \"23\" ist keine Frage"},
      {{"--erfassen", "a", "--filter", "1=1"}, "--erfassen nimmt keine Optionen"},
      {{"--erfassen", "a", "--crosstab", "1,2"}, "--erfassen nimmt keine Optionen"},
      {{"--erfassen"}, "Option --erfassen braucht einen Wert"},
      {{"--erfassen", "a.txt", "b.txt"}, "--erfassen nimmt genau eine Datei"},
      {{"--erfassen="}, "--erfassen: der Name der Codedatei fehlt"},
      {{"--erfassen", "a.txt", "--html"}, "--erfassen nimmt keine Optionen der Auswertung"},
      {{"--vergleichen", "a.txt"}, "--vergleichen braucht genau zwei Dateien"},
      {{"--vergleichen", "a", "b", "c"}, "--vergleichen braucht genau zwei Dateien"},
      {{"--vergleichen", "a", "b", "-o", "x"}, "--vergleichen nimmt keine Optionen"},
      {{"--vergleichen", "a", "--erfassen", "b"}, "--erfassen und --vergleichen schließen"},
      // The first error stands, whatever follows it.
      {{"--vergleichen", "a", "--erfassen", "b", "--help"},
       "--erfassen und --vergleichen schließen"},
      {{"--list", "--csv", "--help"}, "--list und --csv schließen sich aus"},
      {{"--\x1B[2J"}, "unbekannte Option: --\\x1B[2J"},
      {{"--list", "--crosstab", "1,2"}, "--list und --crosstab schließen sich aus"},
      {{"--list", "--csv"}, "--list und --csv schließen sich aus"},
      {{"--html", "--list"}, "--html und --list schließen sich aus"},
      {{"--bogus", "codes.txt"}, "unbekannte Option: --bogus"},
      {{"--bogus=1"}, "unbekannte Option: --bogus=1"},
      {{"-z"}, "unbekannte Option: -z"},
      // Within a word of several letters, the letter getopt stopped at.
      {{"-zh"}, "unbekannte Option: -z"},
      {{"--list", "-zh"}, "unbekannte Option: -z"},
      {{"--crosstab=1,2", "-zh"}, "unbekannte Option: -z"},
      {{"--help=x"}, "Option --help nimmt keinen Wert"},
  };
  for (const auto& c : cases) {
    const CommandLine command = Parse(c.words);
    // The trace gives the first word only; rows that begin alike are told apart by the expected
    // message in the failure.
    SCOPED_TRACE(c.words.front());
    EXPECT_EQ(command.action, CommandLine::Action::kUsageError);
    const std::string message = Own(c.message);
    EXPECT_EQ(command.error.substr(0, message.size()), message);
  }
}

}  // namespace

namespace {

// The formats' part of the help comes from their rows, laid out as the rest of it.
TEST(Usage, NamesEveryFormatFromItsRow) {
  // Usage returns UTF-8 whatever the user's character set, so the texts below are compared without
  // Own.
  const std::string usage = Usage();
  // rfind from position 0 can match only at the very start, so 0 means that the help begins with
  // this text. The table has no option and is left out of the brackets, which therefore open with
  // --list and no " | " before it.
  EXPECT_EQ(usage.rfind("Aufruf: umfrage-auswertung [--list | --csv | --html | --spss | --r]\n"
                        "                           [--crosstab A,B]...",
                        0),
            0U);
  // One long string, so the rows' order and the lines between them are checked together. It starts
  // with the blank line before the first row and ends in the fixed text after the last, which
  // covers both seams. Explanations begin at column 19: "--list" has 6 characters after 2 spaces,
  // so 11 spaces follow, and a continued line starts with 19. A changed or added format row must
  // be changed here too.
  for (const char* line :
       {"\n\n  (ohne Option)    Ergebnistabelle: je Frage Anzahl, Anteil und Balken\n"
        "  --list           je Code eine Zeile: der Code und seine f\xC3\xBCnf Antworten\n"
        "                   (- nicht beantwortet, ? keine g\xC3\xBCltige Antwort)\n"
        "  --csv            CSV-Tabelle f\xC3\xBCr eine Tabellenkalkulation\n"
        "  --html           Bericht als HTML-Dokument mit Diagrammen (zum Ansehen und\n"
        "                   Drucken)\n"
        "  --spss           SPSS-Syntax mit den Daten und allen Beschriftungen (.sps)\n"
        "  --r              R-Skript, das den Datensatz umfrage mit Faktoren anlegt\n"
        "  --crosstab A,B   "}) {
    EXPECT_NE(usage.find(line), std::string::npos) << line;
  }
}

}  // namespace
