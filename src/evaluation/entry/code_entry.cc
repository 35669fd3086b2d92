#include "evaluation/entry/code_entry.h"

#include <locale>
#include <new>
#include <string>

#include "core/output_charset.h"
#include "evaluation/reading/code_line.h"
#include "evaluation/reading/decoded_code.h"
#include "evaluation/reading/line_reader.h"
#include "evaluation/reading/typo_hint.h"

namespace {

const char kAskAgain[] = "  Bitte j (ja) oder n (nein) eingeben.\n";
const char kAskToEnd[] = "  Erfassung beenden? (j/n) ";
const char kLettersForDigits[] = "ist kein Teilnehmercode (Buchstabe statt Ziffer?)";
const char kNotStored[] = "  nicht gespeichert.\n";

// One line as typed: the end of the input, or a line of at most kMaxLineLength bytes. Of
// a longer one only that much is kept and the rest read past, so that no input, however
// long its lines, makes the dialogue hold more. `line` is set whole for a line, and
// means nothing once the input ended. A read error ends it too (kFailed).
enum class Typed { kLine, kTooLong, kEnded, kFailed };

Typed ReadTyped(std::istream& in, std::string& line) {
  bool too_long = false;
  for (;;) {
    char chunk[kMaxLineLength + 1];
    in.getline(chunk, sizeof chunk);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (in.bad()) return Typed::kFailed;
    if (!in.fail()) {
      // A line end is counted in `got` but not stored; a last line without one ends at eof.
      if (!too_long) line.assign(chunk, in.eof() ? got : got - 1);
      return too_long ? Typed::kTooLong : Typed::kLine;
    }
    if (in.eof()) return too_long ? Typed::kTooLong : Typed::kEnded;
    // The chunk is full and the line goes on.
    if (!too_long) line.assign(chunk, got);
    too_long = true;
    in.clear(in.rdstate() & ~std::ios::failbit);
  }
}

enum class Reply { kYes, kNo, kEnded };

// "1 Code", "2 Codes".
std::string CodesText(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " Code" : " Codes");
}

// Whether a code holds five valid answers, the only codes stored without a question.
bool FiveValidAnswers(const DecodedCode& decoded) {
  if (decoded.status != CodeStatus::kFiveAnswers) return false;
  for (Answer answer : decoded.answers) {
    if (OptionNumber(answer) == 0) return false;
  }
  return true;
}

// The dialogue's one state: the codes so far, and where its questions are asked.
class EntryDialogue {
 public:
  EntryDialogue(std::istream& in, std::ostream& out, CodeStore& store,
                const ExistingCodes& existing, std::string_view line_end,
                FileErrorWords file_error_words)
      : in_(in),
        out_(out),
        store_(store),
        line_end_(line_end),
        file_error_words_(file_error_words),
        codes_(existing.codes),
        last_code_(existing.last_code),
        open_line_(existing.ends_open) {}

  // One typed line, false when the dialogue ends.
  bool Take(std::string_view typed, bool too_long) {
    DecodedCode decoded{};
    const LineResult result = too_long ? LineResult::kTooLong : ParseCodeLine(typed, decoded);
    if (result == LineResult::kBlank) {
      // Enter pressed once too often would otherwise end it unasked.
      const Reply reply = Ask(kAskToEnd);
      return reply == Reply::kNo;
    }
    if (result == LineResult::kCode) return Consider(decoded);
    const std::string shown = ShownLine(typed);
    const RejectionHint found = HintForRejected(result, typed);
    const std::optional<std::int32_t> hint = found.code;
    const std::string why = found.letters_for_digits ? kLettersForDigits
                            : hint                   ? "ist kein Teilnehmercode"
                                                     : LineErrorText(result);
    if (!hint) {
      out_ << "  \"" << shown << "\" " << InUserCharset(why) << "; nicht gespeichert.\n";
      return true;
    }
    out_ << "  \"" << shown << "\" " << InUserCharset(why) << ".\n";
    if (Ask("  Tippfehler? vielleicht " + std::to_string(*hint) +
            InUserCharset(" - Zettel prüfen; übernehmen? (j/n) ")) != Reply::kYes) {
      return Refused();
    }
    DecodeInto(*hint, decoded);
    return Consider(decoded);
  }

  const EntryOutcome& outcome() const { return outcome_; }
  std::uint64_t codes() const { return codes_; }

  // False when the prompt could not be shown: nothing typed after it could be confirmed.
  bool Prompt() {
    out_ << "Code " << codes_ + 1 << ": ";
    out_.flush();
    return Shown();
  }

  // After the input ended at a prompt: the line the operator did not end. A read error
  // ends it as well, and is said after the dialogue.
  void Ended(Typed read) {
    out_ << '\n';
    input_ended_ = true;
    if (read == Typed::kFailed) outcome_.read_failure = "Lesefehler; " + StoredSoFar();
  }

  void OutOfMemory() {
    outcome_.failure = "zu wenig Arbeitsspeicher; " + StoredSoFar();
    out_ << "\n  Zu wenig Arbeitsspeicher: die Erfassung endet.\n";
  }

 private:
  // A code read from a line or a hint: one without five valid answers only when confirmed.
  bool Consider(const DecodedCode& decoded) {
    if (!FiveValidAnswers(decoded)) {
      out_ << InUserCharset("  Dieser Code enthält keine fünf Antworten (")
           << InUserCharset(StatusText(decoded)) << ").\n";
      if (Ask("  Trotzdem speichern? (j/n) ") != Reply::kYes) return Refused();
    }
    return Offer(decoded);
  }

  // A code that is fit to be stored; the same as the one before only when confirmed, as
  // one slip typed twice is the commonest entry slip.
  bool Offer(const DecodedCode& decoded) {
    if (last_code_ == decoded.code) {
      out_ << "  Derselbe Code wie eben.\n";
      if (Ask("  Noch einmal speichern (zwei Teilnehmer mit gleichen Antworten)? (j/n) ") !=
          Reply::kYes) {
        return Refused();
      }
    }
    std::string line = open_line_ ? std::string(line_end_) : std::string();
    line += std::to_string(decoded.code);
    line += line_end_;
    const auto [stored, error] = store_.Append(line);
    const std::string reason = stored == Stored::kWhole ? "" : file_error_words_(error);
    if (stored == Stored::kNothing || stored == Stored::kTorn) {
      out_ << "  Schreiben fehlgeschlagen (" << InUserCharset(reason) << "): der Code "
           << decoded.code << " wurde nicht gespeichert.\n";
      if (stored == Stored::kTorn) {
        out_ << InUserCharset(
            "  Die Datei endet in einem Teil davon; bitte ihre letzte Zeile löschen.\n");
      }
      outcome_.failure =
          "Schreiben fehlgeschlagen (" + reason + "); " + StoredSoFar() + ", der Code " +
          std::to_string(decoded.code) + " nicht" +
          (stored == Stored::kTorn ? " (ein Teil davon steht am Ende der Datei)" : "");
      return false;
    }
    if (stored == Stored::kUnsynced) {
      outcome_.failure = "Sichern auf dem Datenträger fehlgeschlagen (" + reason + "); " +
                         StoredSoFar() + ", der Code " + std::to_string(decoded.code) +
                         " steht in der Datei, ist aber nicht sicher gespeichert";
    }
    open_line_ = false;
    ++codes_;
    ++outcome_.added;
    last_code_ = decoded.code;
    if (stored == Stored::kUnsynced) {
      out_ << "  Der Code " << decoded.code << " steht als Code " << codes_
           << InUserCharset(
                  " in der Datei, aber der Datenträger hat das Speichern nicht bestätigt (")
           << InUserCharset(reason) << "); ob er erhalten bleibt, ist nicht sicher.\n";
      return false;
    }
    out_ << "  gespeichert als Code " << codes_;
    if (decoded.status == CodeStatus::kFiveAnswers) {
      out_ << " (Antworten";
      for (Answer answer : decoded.answers) out_ << ' ' << AnswerGlyph(answer);
      out_ << ')';
    }
    out_ << ".\n";
    return true;
  }

  // Whether everything said so far reached the output, checked after each flush before
  // a read: what is typed after a prompt or question nobody saw is neither stored nor
  // read, and the dialogue ends with the reason.
  bool Shown() {
    if (out_) return true;
    input_ended_ = true;
    outcome_.failure =
        "Standardausgabe: Schreiben fehlgeschlagen, keine Eingabe kann bestätigt "
        "werden; " +
        StoredSoFar();
    return false;
  }

  std::string StoredSoFar() const {
    return CodesText(outcome_.added) + (outcome_.added == 1 ? " wurde" : " wurden") +
           " gespeichert";
  }

  bool Refused() {
    if (input_ended_) return false;
    out_ << kNotStored;
    return true;
  }

  // A yes or no question, asked until it is answered: "j", "ja", "n" or "nein" in any
  // case. The end of the input ends the dialogue.
  Reply Ask(const std::string& question) {
    std::string answer;
    for (;;) {
      out_ << question;
      out_.flush();
      if (!Shown()) return Reply::kEnded;
      const Typed read = ReadTyped(in_, answer);
      if (read == Typed::kEnded || read == Typed::kFailed) {
        Ended(read);
        return Reply::kEnded;
      }
      std::string word(TrimmedLine(answer));
      for (char& c : word) c = std::tolower(c, std::locale::classic());
      if (word == "j" || word == "ja") return Reply::kYes;
      if (word == "n" || word == "nein") return Reply::kNo;
      out_ << kAskAgain;
    }
  }

  std::istream& in_;
  std::ostream& out_;
  CodeStore& store_;
  const std::string_view line_end_;
  const FileErrorWords file_error_words_;
  std::uint64_t codes_;
  std::optional<std::int32_t> last_code_;
  bool open_line_;
  bool input_ended_ = false;
  EntryOutcome outcome_;  // the codes added, and why the entry ended early
};

}  // namespace

bool InspectCodeFile(std::istream& in, ExistingCodes& existing) {
  existing.exists = true;
  LineReader reader(in);
  LineReader::Line line;
  bool first = true;
  while (reader.Next(line)) {
    if (first) existing.crlf = !line.text.empty() && line.text.back() == '\r' && line.ended;
    first = false;
    existing.has_lines = true;
    existing.ends_open = !line.ended;
    DecodedCode decoded{};
    const LineResult result =
        line.too_long ? LineResult::kTooLong : ParseCodeLine(line.text, decoded);
    if (result == LineResult::kCode) {
      ++existing.codes;
      existing.last_code = decoded.code;
    } else if (result != LineResult::kBlank) {
      ++existing.rejected;
    }
  }
  existing.utf16 = reader.utf16();
  return !reader.failed();
}

EntryOutcome EnterCodes(std::istream& in, std::ostream& out, CodeStore& store,
                        std::string_view shown_name, const ExistingCodes& existing,
                        std::string_view line_end, FileErrorWords file_error_words) {
  out << "Codes erfassen in " << shown_name << " (";
  if (!existing.exists) {
    out << "neue Datei";
  } else {
    out << InUserCharset("enthält bisher ") << CodesText(existing.codes);
    if (existing.rejected != 0) {
      out << " und " << existing.rejected
          << (existing.rejected == 1 ? " Zeile, die kein Code ist"
                                     : " Zeilen, die keine Codes sind");
    }
  }
  out << ").\nJe Zeile einen Code eingeben; eine leere Zeile beendet die Erfassung.\n\n";
  EntryDialogue dialogue(in, out, store, existing, line_end, file_error_words);
  try {
    std::string typed;
    for (;;) {
      if (!dialogue.Prompt()) break;
      const Typed read = ReadTyped(in, typed);
      if (read == Typed::kEnded || read == Typed::kFailed) {
        dialogue.Ended(read);
        break;
      }
      if (!dialogue.Take(typed, read == Typed::kTooLong)) break;
    }
  } catch (const std::bad_alloc&) {
    dialogue.OutOfMemory();
  }
  if (dialogue.outcome().failure.empty()) {
    out << '\n'
        << CodesText(dialogue.outcome().added) << InUserCharset(" hinzugefügt; ") << shown_name
        << InUserCharset(" enthält jetzt ") << CodesText(dialogue.codes()) << ".\n";
  }
  out.flush();
  return dialogue.outcome();
}
