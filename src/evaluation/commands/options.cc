#include "evaluation/commands/options.h"

#include <getopt.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "core/catalogue.h"
#include "core/output_charset.h"
#include "evaluation/counting/statistics.h"
#include "evaluation/reading/printable.h"
#include "evaluation/report/formats.h"

namespace {

// The help's parts around the formats' synopsis and their lines, which the formats' rows
// give.
const char kUsageStart[] = "Aufruf: umfrage-auswertung [";
const char kUsageBeforeFormats[] =
    "]\n"
    "                           [--crosstab A,B]... [--crosstab alle]\n"
    "                           [--gruppen [--gruppe NAME=DATEI]...]\n"
    "                           [--filter F=W]... [-o AUSGABE] [DATEI...]\n"
    "        umfrage-auswertung --erfassen DATEI\n"
    "        umfrage-auswertung --vergleichen ERSTE ZWEITE\n"
    "\n"
    "Liest Teilnehmercodes des Fragebogens umfrage, einen je Zeile, aus den DATEIen\n"
    "(ohne DATEI oder bei \"-\" von der Standardeingabe) und zeigt, welche Antworten\n"
    "sie enthalten.\n"
    "\n";
const char kUsageAfterFormats[] =
    "  --crosstab A,B   Kreuztabelle der Fragen A (Zeilen) und B (Spalten), 1 bis 5,\n"
    "                   mit Test und einem Satz, ob die Antworten zusammenhängen;\n"
    "                   mehrfach möglich; mit --csv je Zelle eine Zeile\n"
    "  --crosstab alle  alle zehn Fragenpaare auf einen Blick, geordnet nach ihrem\n"
    "                   bereinigten p-Wert, und die Kreuztabelle jedes Paares, das\n"
    "                   nachweislich zusammenhängt; mit --csv je Paar eine Zeile\n"
    "                   (im HTML-Bericht immer dabei)\n"
    "  --gruppen        je Eingabedatei eine Gruppe (etwa eine Klasse): je Frage ein\n"
    "                   Test, ob die Gruppen verschieden antworten; mit --csv je\n"
    "                   Gruppe, Frage und Antwort eine Zeile\n"
    "  --gruppe NAME=DATEI\n"
    "                   die Gruppe der Eingabe DATEI heißt NAME (sonst der Name\n"
    "                   der Datei ohne Ordner und Endung)\n"
    "  --filter F=W     nur die Teilnehmer, die auf Frage F Antwort W gaben;\n"
    "                   --filter 2=3,4 nimmt Antwort 3 oder 4; mehrfach möglich,\n"
    "                   dann muss jede gelten\n"
    "  --delimiter Z    Trennzeichen der CSV-Tabelle statt des Kommas, etwa ';'\n"
    "  -o AUSGABE, --output=AUSGABE\n"
    "                   schreibt in die Datei AUSGABE statt auf den Bildschirm (bei\n"
    "                   \"-\" auf die Standardausgabe); eine frühere Datei dieses\n"
    "                   Namens wird erst ersetzt, wenn alles geschrieben ist\n"
    "  --erfassen DATEI Codes eingeben: jeder Code wird sofort geprüft (mit Hinweis\n"
    "                   auf Tippfehler) und an DATEI angehängt; eine leere Zeile\n"
    "                   fragt, ob die Eingabe endet\n"
    "  --vergleichen ERSTE ZWEITE\n"
    "                   vergleicht zwei unabhängig getippte Abschriften derselben\n"
    "                   Zettel Zeile für Zeile und zeigt jeden Unterschied; eine\n"
    "                   der beiden darf \"-\" sein, die Standardeingabe\n"
    "  --version        Versionsnummer\n"
    "  --help           diese Hilfe\n"
    "\n"
    "Beispiele:\n"
    "  umfrage-auswertung codes.txt\n"
    "  umfrage-auswertung --html --crosstab 1,2 -o bericht.html codes.txt\n"
    "  umfrage-auswertung --erfassen codes.txt\n"
    "\n"
    "Rückgabewert: 0 alle Zeilen waren Codes (beim Vergleich: beide gleich),\n"
    "1 Zeilen wurden abgewiesen oder keine Codes gefunden (beim Vergleich: die\n"
    "Abschriften unterscheiden sich), 2 falscher Aufruf oder eine Datei nicht lesbar\n"
    "oder nicht schreibbar.\n"
    "\n"
    "Anleitung: anleitung.html (im Windows-Zip neben dem Programm, unter Linux in\n"
    "share/doc/umfrage/) und man umfrage-auswertung.\n";

// Where the help's explanations begin, after the option.
constexpr std::size_t kHelpColumn = 19;

}  // namespace

std::string Usage() {
  std::string usage = kUsageStart;
  std::string lines;
  for (const FormatRow& row : FormatRows()) {
    const std::string option = *row.option != '\0' ? row.option : "(ohne Option)";
    if (*row.option != '\0') usage += (usage == kUsageStart ? "" : " | ") + option;
    lines += "  " + option + std::string(kHelpColumn - 2 - option.size(), ' ');
    for (const char* c = row.help; *c != '\0'; ++c) {
      lines += *c;
      if (*c == '\n' && c[1] != '\0') lines += std::string(kHelpColumn, ' ');
    }
  }
  return usage + kUsageBeforeFormats + lines + kUsageAfterFormats;
}

const char kUsageHint[] = "Hilfe: umfrage-auswertung --help\n";

namespace {

// The name that stands for standard input or standard output.
constexpr std::string_view kStandardStream = "-";

// The scan of one command line: what it has found so far.
struct Scan {
  CommandLine command;
  bool delimiter_given = false;
  bool output_given = false;
  std::string output_typed;              // -o's value as given, "-" too
  bool evaluation_option_given = false;  // one that shapes an evaluation's output

  // Ends the scan with a usage error.
  bool Fail(std::string message) {
    command = CommandLine();
    command.action = CommandLine::Action::kUsageError;
    command.error = std::move(message);
    return false;
  }
};

// What an option does with its value (nullptr for an option that takes none). False ends
// the scan: a usage error, or an action that needs nothing more (--help).
using Handler = bool (*)(Scan& scan, const char* value);

// A format's option, as messages name it.
const char* FormatOption(Format format) { return FormatRowOf(format).option; }

bool SetFormat(Scan& scan, Format format) {
  EvaluationOptions& options = scan.command.options;
  if (options.format != Format::kTable && options.format != format) {
    return scan.Fail(std::string(FormatOption(options.format)) + " und " + FormatOption(format) +
                     InUserCharset(" schließen sich aus"));
  }
  options.format = format;
  scan.evaluation_option_given = true;
  return true;
}

// "A,B": two different question numbers 1 to 5.
bool ParseQuestionPair(std::string_view text, QuestionPair& pair) {
  const auto question = [](char c) { return c >= '1' && c < '1' + kQuestionCount; };
  if (text.size() != 3 || !question(text[0]) || text[1] != ',' || !question(text[2])) return false;
  pair = {text[0] - '1', text[2] - '1'};
  return pair.rows != pair.columns;
}

// The word that asks for every pair.
constexpr std::string_view kAllPairsWord = "alle";

bool AddCrosstab(Scan& scan, const char* value) {
  if (value == kAllPairsWord) {
    scan.command.options.all_pairs = true;
    scan.evaluation_option_given = true;
    return true;
  }
  QuestionPair pair{};
  if (!ParseQuestionPair(value, pair)) {
    return scan.Fail("--crosstab: \"" + Printable(value) +
                     "\" ist kein Paar zweier verschiedener Fragen 1 bis 5 (etwa 1,2) "
                     "und nicht \"alle\"");
  }
  scan.command.options.crosstabs.push_back(pair);
  scan.evaluation_option_given = true;
  return true;
}

bool AddFilter(Scan& scan, const char* value) {
  AnswerFilter filter;
  if (!ParseAnswerFilter(value, filter)) {
    return scan.Fail("--filter: \"" + Printable(value) +
                     "\" ist keine Frage 1 bis 5 mit ihren Antworten 1 bis 5 (etwa 2=3,4)");
  }
  scan.command.options.filters.push_back(filter);
  scan.evaluation_option_given = true;
  return true;
}

// "NAME=DATEI": a name of its own for one input's group.
bool AddGroupName(Scan& scan, const char* value) {
  const std::string_view text = value;
  const std::size_t equals = text.find('=');
  if (equals == 0 || equals == std::string_view::npos || equals + 1 == text.size()) {
    return scan.Fail("--gruppe: \"" + Printable(value) +
                     "\" ist kein NAME=DATEI (etwa 9b=klasse-9b.txt)");
  }
  scan.command.options.group_names.emplace_back(std::string(text.substr(equals + 1)),
                                                std::string(text.substr(0, equals)));
  scan.evaluation_option_given = true;
  return true;
}

// A CSV field separator the file stays plain ASCII with and a reader can split at: a
// printable character or a tab, but not the quote.
bool IsDelimiter(std::string_view value) {
  if (value.size() != 1) return false;
  const char c = value[0];
  return c == '\t' || (c >= ' ' && c <= '~' && c != '"');
}

bool SetDelimiter(Scan& scan, const char* value) {
  if (!IsDelimiter(value)) {
    return scan.Fail("--delimiter: \"" + Printable(value) +
                     "\" ist kein einzelnes Trennzeichen (ein druckbares ASCII-Zeichen " +
                     InUserCharset("außer \", etwa ';')"));
  }
  scan.command.options.delimiter = value[0];
  scan.delimiter_given = true;
  return true;
}

bool SetOutput(Scan& scan, const char* value) {
  if (*value == '\0') return scan.Fail("-o: der Name der Ausgabedatei fehlt");
  // One run writes one output; a second -o silently winning would lose the first.
  if (scan.output_given) {
    return scan.Fail("-o: nur eine Ausgabedatei je Aufruf (\"" + Printable(scan.output_typed) +
                     "\" und \"" + Printable(value) + "\")");
  }
  scan.output_given = true;
  scan.output_typed = value;
  // "-" is standard output, as in every tool of the command line; "./-" a file of that name.
  scan.command.output = std::string_view(value) == kStandardStream ? "" : value;
  scan.evaluation_option_given = true;
  return true;
}

bool SetAction(Scan& scan, CommandLine::Action action) {
  if (scan.command.action != CommandLine::Action::kEvaluate && scan.command.action != action) {
    return scan.Fail(InUserCharset("--erfassen und --vergleichen schließen sich aus"));
  }
  scan.command.action = action;
  return true;
}

// Either is the whole call, whatever else the line holds: the scan stops (false) here.
bool StopWithWholeCall(Scan& scan, CommandLine::Action action) {
  scan.command.action = action;
  return false;
}

struct OptionRule {
  const char* name;  // the long option, without "--"
  char letter;       // its short form, '\0' when none
  Handler handle;    // nullptr for a format's option, which sets `format`
  bool takes_value;
  Format format = Format::kTable;
};

// Whether a word of the command line is a long option: "--list", "--output=x".
bool IsLongOption(std::string_view word) { return word.substr(0, 2) == "--"; }

// The options besides the formats', which come from the formats' rows.
const OptionRule kOtherRules[] = {
    {"crosstab", '\0', AddCrosstab, true},
    {"filter", '\0', AddFilter, true},
    {"gruppen", '\0',
     [](Scan& scan, const char*) {
       scan.command.options.groups = true;
       scan.evaluation_option_given = true;
       return true;
     },
     false},
    {"gruppe", '\0', AddGroupName, true},
    {"delimiter", '\0', SetDelimiter, true},
    {"output", 'o', SetOutput, true},
    {"erfassen", '\0',
     [](Scan& scan, const char* value) {
       if (!SetAction(scan, CommandLine::Action::kEnter)) return false;
       if (std::string_view(value) == kStandardStream) {
         return scan.Fail(
             InUserCharset("--erfassen: \"-\" geht nicht: die Codes werden an eine Datei "
                           "angehängt und Zeile für Zeile gesichert (etwa --erfassen "
                           "codes.txt)"));
       }
       scan.command.entry_file = value;
       return true;
     },
     true},
    {"vergleichen", '\0',
     [](Scan& scan, const char*) { return SetAction(scan, CommandLine::Action::kCompare); }, false},
    {"help", 'h',
     [](Scan& scan, const char*) { return StopWithWholeCall(scan, CommandLine::Action::kHelp); },
     false},
    {"version", '\0',
     [](Scan& scan, const char*) { return StopWithWholeCall(scan, CommandLine::Action::kVersion); },
     false},
};

// Every option: first each format's, in its rows' order, then the others.
const std::vector<OptionRule>& OptionRules() {
  static const std::vector<OptionRule> rules = [] {
    std::vector<OptionRule> all;
    for (const FormatRow& row : FormatRows()) {
      const std::string_view option = row.option;
      if (IsLongOption(option)) all.push_back({row.option + 2, '\0', nullptr, false, row.format});
    }
    all.insert(all.end(), std::begin(kOtherRules), std::end(kOtherRules));
    return all;
  }();
  return rules;
}

// What the option does: a format's sets the format, any other calls its handler.
bool Apply(const OptionRule& rule, Scan& scan, const char* value) {
  return rule.handle == nullptr ? SetFormat(scan, rule.format) : rule.handle(scan, value);
}

int RuleCount() { return static_cast<int>(OptionRules().size()); }
// What getopt returns for a rule without a short form: past every character.
constexpr int kFirstLongOnlyId = 256;
// The leading ':' makes getopt report a missing value apart from an unknown option.
const char kShortOptions[] = ":ho:";

int IdOf(int rule) {
  const OptionRule& found = OptionRules()[static_cast<std::size_t>(rule)];
  return found.letter != '\0' ? found.letter : kFirstLongOnlyId + rule;
}

// The rule getopt's answer names; nullptr for none (an unknown option, a missing value).
const OptionRule* RuleWithId(int id) {
  for (int rule = 0; rule < RuleCount(); ++rule) {
    if (IdOf(rule) == id) return &OptionRules()[static_cast<std::size_t>(rule)];
  }
  return nullptr;
}

const option* LongOptions() {
  static const std::vector<option> options = [] {
    std::vector<option> all;
    all.reserve(OptionRules().size() + 1);
    for (int rule = 0; rule < RuleCount(); ++rule) {
      const OptionRule& found = OptionRules()[static_cast<std::size_t>(rule)];
      all.push_back(
          {found.name, found.takes_value ? required_argument : no_argument, nullptr, IdOf(rule)});
    }
    all.push_back({nullptr, 0, nullptr, 0});
    return all;
  }();
  return options.data();
}

// The long options that "--WORD" is a prefix of, for a word getopt found none or several
// for; "--c" gives both options that begin so.
std::vector<std::string> LongOptionsStartingWith(std::string_view typed) {
  std::vector<std::string> found;
  if (!IsLongOption(typed)) return found;
  std::string_view prefix = typed.substr(2);
  prefix = prefix.substr(0, prefix.find('='));
  for (const OptionRule& rule : OptionRules()) {
    if (std::string_view(rule.name).substr(0, prefix.size()) == prefix) {
      found.emplace_back(std::string("--") + rule.name);
    }
  }
  return found;
}

// An option getopt knows no rule for: unknown, ambiguous, or without its value. `word` is
// the word getopt has just stepped past.
bool FailOnWord(Scan& scan, int id, const std::string& word) {
  // What was typed: for an unknown letter that letter, as getopt may still be inside its
  // word ("-zh"), with `word` the one before; else the word.
  const std::string typed =
      id == '?' && optopt != 0 ? std::string("-") + static_cast<char>(optopt) : word;
  if (id == ':') return scan.Fail("Option " + typed + " braucht einen Wert");
  const std::vector<std::string> candidates = LongOptionsStartingWith(typed);
  if (candidates.size() > 1) {
    std::string names;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      names += (i == 0 ? "" : i + 1 == candidates.size() ? " oder " : ", ") + candidates[i];
    }
    return scan.Fail("Option " + Printable(word.substr(0, word.find('='))) +
                     " ist mehrdeutig: " + names);
  }
  return scan.Fail("unbekannte Option: " + Printable(typed));
}

// The rules between options, once all are known.
void CheckCombination(Scan& scan) {
  const CommandLine& command = scan.command;
  const EvaluationOptions& options = command.options;
  const bool one_row_per_code = FormatRowOf(options.format).one_row_per_code;
  if (one_row_per_code && (!options.crosstabs.empty() || options.all_pairs)) {
    scan.Fail(std::string(FormatOption(options.format)) +
              InUserCharset(" und --crosstab schließen sich aus"));
    return;
  }
  // The CSV has one kind of row: the cells of cross-tables, the pairs' tests or the groups'.
  if (options.format == Format::kCsv && options.all_pairs && !options.crosstabs.empty()) {
    scan.Fail(InUserCharset("--crosstab alle und --crosstab A,B schließen sich mit --csv aus"));
    return;
  }
  if (options.format == Format::kCsv && options.groups &&
      (options.all_pairs || !options.crosstabs.empty())) {
    scan.Fail(InUserCharset("--gruppen und --crosstab schließen sich mit --csv aus"));
    return;
  }
  if (one_row_per_code && options.groups) {
    scan.Fail(std::string(FormatOption(options.format)) +
              InUserCharset(" und --gruppen schließen sich aus"));
    return;
  }
  if (!options.group_names.empty() && !options.groups) {
    scan.Fail("--gruppe gilt nur mit --gruppen");
    return;
  }
  if (options.groups && command.action == CommandLine::Action::kEvaluate) {
    const std::size_t inputs = std::max<std::size_t>(command.files.size(), 1);
    if (inputs < 2) {
      scan.Fail("--gruppen braucht mindestens zwei Eingabedateien: jede ist eine Gruppe");
      return;
    }
    if (inputs > kMostGroups) {
      scan.Fail(InUserCharset("--gruppen vergleicht höchstens ") + std::to_string(kMostGroups) +
                " Gruppen, genannt sind " + std::to_string(inputs));
      return;
    }
    for (const auto& [file, name] : options.group_names) {
      if (std::find(command.files.begin(), command.files.end(), file) == command.files.end()) {
        scan.Fail("--gruppe: \"" + Printable(file) + "\" ist keine der Eingabedateien");
        return;
      }
    }
  }
  if (scan.delimiter_given && options.format != Format::kCsv) {
    scan.Fail("--delimiter gilt nur mit --csv");
    return;
  }
  const char* const mode = command.action == CommandLine::Action::kEnter     ? "--erfassen"
                           : command.action == CommandLine::Action::kCompare ? "--vergleichen"
                                                                             : nullptr;
  if (mode != nullptr && (scan.evaluation_option_given || scan.delimiter_given)) {
    scan.Fail(std::string(mode) + " nimmt keine Optionen der Auswertung");
  } else if (command.action == CommandLine::Action::kEnter && !command.files.empty()) {
    scan.Fail("--erfassen nimmt genau eine Datei: --erfassen DATEI");
  } else if (command.action == CommandLine::Action::kEnter && command.entry_file.empty()) {
    scan.Fail("--erfassen: der Name der Codedatei fehlt");
  } else if (command.action == CommandLine::Action::kCompare && command.files.size() != 2) {
    scan.Fail("--vergleichen braucht genau zwei Dateien: --vergleichen ERSTE ZWEITE");
  } else if (std::count(command.files.begin(), command.files.end(), kStandardStream) > 1) {
    // Standard input is read once; a second "-" would find it used up.
    scan.Fail(
        command.action == CommandLine::Action::kCompare
            ? InUserCharset("--vergleichen: nur eine der beiden Abschriften kann \"-\" sein, die "
                            "Standardeingabe")
            : InUserCharset("\"-\" (die Standardeingabe) kann nur einmal gelesen werden"));
  }
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  Scan scan;
  opterr = 0;  // the messages are our own, in German
  optind = 0;  // a fresh scan, also when called more than once
  for (;;) {
    optopt = 0;
    const int id = getopt_long(argc, argv, kShortOptions, LongOptions(), nullptr);
    if (id == -1) break;
    scan.command.options_given = true;
    const std::string word = argv[optind - 1];
    // A known long option given a value it takes none of: glibc's getopt says '?' with the
    // option in optopt (an unknown letter there names none), MinGW's says ':'.
    const bool value_not_taken = IsLongOption(word) && word.find('=') != std::string::npos &&
                                 (id == ':' || (id == '?' && RuleWithId(optopt) != nullptr));
    if (value_not_taken) {
      scan.Fail("Option " + word.substr(0, word.find('=')) + " nimmt keinen Wert");
      return scan.command;
    }
    const OptionRule* const rule = RuleWithId(id);
    const bool go_on = rule != nullptr ? Apply(*rule, scan, optarg) : FailOnWord(scan, id, word);
    if (!go_on) return scan.command;
  }
  for (int i = optind; i < argc; ++i) scan.command.files.emplace_back(argv[i]);
  // Only the CSV of several inputs says which input each code came from.
  scan.command.options.file_column = scan.command.files.size() > 1;
  CheckCombination(scan);
  return scan.command;
}
