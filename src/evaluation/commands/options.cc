#include "evaluation/commands/options.h"

#include <getopt.h>

#include <string_view>

#include "core/catalogue.h"
#include "evaluation/reading/printable.h"

const char kUsage[] =
    "Aufruf: umfrage-auswertung [--list | --csv | --html] [--crosstab A,B]...\n"
    "                           [--filter F=W]... [-o AUSGABE] [DATEI...]\n"
    "        umfrage-auswertung --erfassen DATEI\n"
    "        umfrage-auswertung --vergleichen ERSTE ZWEITE\n"
    "\n"
    "Liest Teilnehmercodes des Fragebogens umfrage, einen je Zeile, aus den DATEIen\n"
    "(ohne DATEI oder bei \"-\" von der Standardeingabe) und zeigt, welche Antworten\n"
    "sie enthalten.\n"
    "\n"
    "  (ohne Option)    Ergebnistabelle: je Frage Anzahl, Anteil und Balken\n"
    "  --list           je Code eine Zeile: der Code und seine fuenf Antworten\n"
    "                   (- nicht beantwortet, ? keine gueltige Antwort)\n"
    "  --csv            CSV-Tabelle fuer eine Tabellenkalkulation\n"
    "  --html           Bericht als HTML-Dokument mit Diagrammen (zum Ansehen und\n"
    "                   Drucken)\n"
    "  --spss           SPSS-Syntax mit den Daten und allen Beschriftungen (.sps)\n"
    "  --r              R-Skript, das den Datensatz umfrage mit Faktoren anlegt\n"
    "  --crosstab A,B   Kreuztabelle der Fragen A (Zeilen) und B (Spalten), 1 bis 5,\n"
    "                   mit Test und einem Satz, ob die Antworten zusammenhaengen;\n"
    "                   mehrfach moeglich; mit --csv je Zelle eine Zeile\n"
    "  --filter F=W     nur die Teilnehmer, die auf Frage F Antwort W gaben;\n"
    "                   --filter 2=3,4 nimmt Antwort 3 oder 4; mehrfach moeglich,\n"
    "                   dann muss jede gelten\n"
    "  --delimiter Z    Trennzeichen der CSV-Tabelle statt des Kommas, etwa ';'\n"
    "  -o AUSGABE, --output=AUSGABE\n"
    "                   schreibt in die Datei AUSGABE statt auf den Bildschirm; eine\n"
    "                   fruehere Datei dieses Namens wird erst ersetzt, wenn alles\n"
    "                   geschrieben ist\n"
    "  --erfassen DATEI Codes eingeben: jeder Code wird sofort geprueft (mit Hinweis\n"
    "                   auf Tippfehler) und an DATEI angehaengt; eine leere Zeile\n"
    "                   beendet die Eingabe\n"
    "  --vergleichen ERSTE ZWEITE\n"
    "                   vergleicht zwei unabhaengig getippte Abschriften derselben\n"
    "                   Zettel Zeile fuer Zeile und zeigt jeden Unterschied\n"
    "  --version        Versionsnummer\n"
    "  --help           diese Hilfe\n"
    "\n"
    "Beispiele:\n"
    "  umfrage-auswertung codes.txt\n"
    "  umfrage-auswertung --html --crosstab 1,2 -o bericht.html codes.txt\n"
    "  umfrage-auswertung --erfassen codes.txt\n"
    "\n"
    "Rueckgabewert: 0 alle Zeilen waren Codes (beim Vergleich: beide gleich),\n"
    "1 Zeilen wurden abgewiesen oder keine Codes gefunden (beim Vergleich: die\n"
    "Abschriften unterscheiden sich), 2 falscher Aufruf oder eine Datei nicht lesbar\n"
    "oder nicht schreibbar.\n";

namespace {

enum OptionId {
  kList = 'l',
  kCsv = 'c',
  kHtml = 'H',
  kSpss = 's',
  kR = 'r',
  kCrosstab = 'x',
  kDelimiter = 'd',
  kOutput = 'o',
  kEnter = 'e',
  kFilter = 'f',
  kCompare = 'v',
  kHelp = 'h',
  kVersion = 'V'
};

const option kLongOptions[] = {
    {"list", no_argument, nullptr, kList},
    {"csv", no_argument, nullptr, kCsv},
    {"html", no_argument, nullptr, kHtml},
    {"spss", no_argument, nullptr, kSpss},
    {"r", no_argument, nullptr, kR},
    {"crosstab", required_argument, nullptr, kCrosstab},
    {"filter", required_argument, nullptr, kFilter},
    {"delimiter", required_argument, nullptr, kDelimiter},
    {"output", required_argument, nullptr, kOutput},
    {"erfassen", required_argument, nullptr, kEnter},
    {"vergleichen", no_argument, nullptr, kCompare},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};
// The leading ':' makes getopt report a missing value apart from an unknown option.
const char kShortOptions[] = ":ho:";

const char* FormatOption(Format format) {
  switch (format) {
    case Format::kList:
      return "--list";
    case Format::kCsv:
      return "--csv";
    case Format::kHtml:
      return "--html";
    case Format::kSpss:
      return "--spss";
    case Format::kR:
      return "--r";
    case Format::kTable:
      break;
  }
  return "";
}

// "A,B": two different question numbers 1 to 5.
bool ParseQuestionPair(std::string_view text, QuestionPair& pair) {
  const auto question = [](char c) { return c >= '1' && c < '1' + kQuestionCount; };
  if (text.size() != 3 || !question(text[0]) || text[1] != ',' || !question(text[2])) return false;
  pair = {text[0] - '1', text[2] - '1'};
  return pair.rows != pair.columns;
}

// A CSV field separator the file stays plain ASCII with and a reader can split at: a
// printable character or a tab, but not the quote.
bool IsDelimiter(std::string_view value) {
  if (value.size() != 1) return false;
  const char c = value[0];
  return c == '\t' || (c >= ' ' && c <= '~' && c != '"');
}

// The long options that "--WORD" is a prefix of, for a word getopt found none or several
// for; "--c" gives both options that begin so.
std::vector<std::string> LongOptionsStartingWith(std::string_view typed) {
  std::vector<std::string> found;
  if (typed.substr(0, 2) != "--") return found;
  std::string_view prefix = typed.substr(2);
  prefix = prefix.substr(0, prefix.find('='));
  for (const option* known = kLongOptions; known->name != nullptr; ++known) {
    if (std::string_view(known->name).substr(0, prefix.size()) == prefix) {
      found.emplace_back(std::string("--") + known->name);
    }
  }
  return found;
}

CommandLine Error(std::string message) {
  CommandLine command;
  command.action = CommandLine::Action::kUsageError;
  command.error = std::move(message);
  return command;
}

}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine command;
  EvaluationOptions& options = command.options;
  bool delimiter_given = false;
  bool evaluation_option_given = false;  // one that shapes an evaluation's output
  opterr = 0;                            // the messages are our own, in German
  optind = 0;                            // a fresh scan, also when called more than once
  for (;;) {
    optopt = 0;
    const int id = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr);
    if (id == -1) break;
    command.options_given = true;
    // What was typed, for the messages: the word getopt has just stepped past, or for an
    // unknown short option its letter.
    const std::string word = argv[optind - 1];
    const bool long_option = word.rfind("--", 0) == 0;
    const std::string typed =
        long_option || optopt == 0 ? word : std::string("-") + static_cast<char>(optopt);
    // A known long option given a value it takes none of: glibc's getopt says '?' with the
    // option in optopt, MinGW's says ':'.
    const bool value_not_taken = long_option && word.find('=') != std::string::npos &&
                                 (id == ':' || (id == '?' && optopt != 0));
    if (value_not_taken) {
      return Error("Option " + word.substr(0, word.find('=')) + " nimmt keinen Wert");
    }
    switch (id) {
      case kList:
      case kCsv:
      case kHtml:
      case kSpss:
      case kR: {
        const Format format = id == kList   ? Format::kList
                              : id == kCsv  ? Format::kCsv
                              : id == kSpss ? Format::kSpss
                              : id == kR    ? Format::kR
                                            : Format::kHtml;
        if (options.format != Format::kTable && options.format != format) {
          return Error(std::string(FormatOption(options.format)) + " und " + FormatOption(format) +
                       " schliessen sich aus");
        }
        options.format = format;
        evaluation_option_given = true;
        break;
      }
      case kCrosstab: {
        QuestionPair pair{};
        if (!ParseQuestionPair(optarg, pair)) {
          return Error("--crosstab: \"" + std::string(optarg) +
                       "\" ist kein Paar zweier verschiedener Fragen 1 bis 5 (etwa 1,2)");
        }
        options.crosstabs.push_back(pair);
        evaluation_option_given = true;
        break;
      }
      case kFilter: {
        AnswerFilter filter;
        if (!ParseAnswerFilter(optarg, filter)) {
          return Error("--filter: \"" + Printable(optarg) +
                       "\" ist keine Frage 1 bis 5 mit ihren Antworten 1 bis 5 (etwa 2=3,4)");
        }
        options.filters.push_back(filter);
        evaluation_option_given = true;
        break;
      }
      case kDelimiter: {
        const std::string_view value = optarg;
        if (!IsDelimiter(value)) {
          return Error("--delimiter: \"" + Printable(value) +
                       "\" ist kein einzelnes Trennzeichen (ein druckbares ASCII-Zeichen "
                       "ausser \", etwa ';')");
        }
        options.delimiter = value[0];
        delimiter_given = true;
        break;
      }
      case kOutput:
        if (*optarg == '\0') return Error("-o: der Name der Ausgabedatei fehlt");
        command.output = optarg;
        evaluation_option_given = true;
        break;
      case kEnter:
      case kCompare: {
        const CommandLine::Action action =
            id == kEnter ? CommandLine::Action::kEnter : CommandLine::Action::kCompare;
        if (command.action != CommandLine::Action::kEvaluate && command.action != action) {
          return Error("--erfassen und --vergleichen schliessen sich aus");
        }
        command.action = action;
        if (id == kEnter) command.entry_file = optarg;
        break;
      }
      case kHelp:
        command.action = CommandLine::Action::kHelp;
        return command;
      case kVersion:
        command.action = CommandLine::Action::kVersion;
        return command;
      case ':':
        return Error("Option " + typed + " braucht einen Wert");
      default: {
        const std::vector<std::string> candidates = LongOptionsStartingWith(typed);
        if (long_option && candidates.size() > 1) {
          std::string names;
          for (std::size_t i = 0; i < candidates.size(); ++i) {
            names += (i == 0 ? "" : i + 1 == candidates.size() ? " oder " : ", ") + candidates[i];
          }
          return Error("Option " + Printable(word.substr(0, word.find('='))) +
                       " ist mehrdeutig: " + names);
        }
        return Error("unbekannte Option: " + Printable(typed));
      }
    }
  }
  if (options.format == Format::kList && !options.crosstabs.empty()) {
    return Error("--list und --crosstab schliessen sich aus");
  }
  if ((options.format == Format::kSpss || options.format == Format::kR) &&
      !options.crosstabs.empty()) {
    return Error(std::string(FormatOption(options.format)) + " und --crosstab schliessen sich aus");
  }
  if (delimiter_given && options.format != Format::kCsv) {
    return Error("--delimiter gilt nur mit --csv");
  }
  for (int i = optind; i < argc; ++i) command.files.emplace_back(argv[i]);
  const char* const mode = command.action == CommandLine::Action::kEnter     ? "--erfassen"
                           : command.action == CommandLine::Action::kCompare ? "--vergleichen"
                                                                             : nullptr;
  if (mode != nullptr && (evaluation_option_given || delimiter_given)) {
    return Error(std::string(mode) + " nimmt keine Optionen der Auswertung");
  }
  if (command.action == CommandLine::Action::kEnter && !command.files.empty()) {
    return Error("--erfassen nimmt genau eine Datei: --erfassen DATEI");
  }
  if (command.action == CommandLine::Action::kEnter && command.entry_file.empty()) {
    return Error("--erfassen: der Name der Codedatei fehlt");
  }
  if (command.action == CommandLine::Action::kCompare && command.files.size() != 2) {
    return Error("--vergleichen braucht genau zwei Dateien: --vergleichen ERSTE ZWEITE");
  }
  return command;
}
