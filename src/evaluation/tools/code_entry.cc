/*
 * Runs the dialogue in which codes are typed line by line and appended to a store, and reads an
 * existing code file to learn where such a dialogue must go on. InspectCodeFile fills an
 * ExistingCodes, and EnterCodes starts from one: its count, its last code and whether its last
 * line is still open. A typed line is parsed, confirmed where it is doubtful, and appended at
 * once, so the codes stored before a failed write or the end of the input still count.
 */
#include "evaluation/tools/code_entry.h"

#include <string>

#include "evaluation/reading/code_line.h"
#include "evaluation/reading/decoded_code.h"
#include "evaluation/reading/line_reader.h"
#include "evaluation/reading/typo_hint.h"

namespace {

// The dialogue's one state: the codes so far, and where its questions are asked.
class EntryDialogue {
 public:
  EntryDialogue(std::istream& in, std::ostream& out, CodeStore& store,
                const ExistingCodes& existing, std::string_view line_end)
      : in_(in),
        out_(out),
        store_(store),
        line_end_(line_end),
        codes_(existing.codes),
        last_code_(existing.last_code),
        open_line_(existing.ends_open) {}

  // One typed line, false when the dialogue ends.
  bool Take(std::string_view typed) {
    // True also for a line that was refused or not understood: the dialogue then asks for the same
    // code number again. A blank line, the end of the input in a question and a failed write give
    // false.
    DecodedCode decoded{};
    const LineResult result = ParseCodeLine(typed, decoded);
    if (result == LineResult::kBlank) return false;
    if (result == LineResult::kCode) {
      if (decoded.status != CodeStatus::kFiveAnswers) {
        out_ << "  Dieser Code enthaelt keine fuenf Antworten (" << StatusText(decoded) << ").\n";
        if (!Ask("  Trotzdem speichern? (j/n) ")) return Refused();
      }
      return Offer(decoded);
    }
    const std::string shown = ShownLine(typed);
    // Without a hint there is nothing to ask about, so the line is dropped with its reason.
    const std::optional<std::int32_t> hint = TypoHint(typed);
    if (!hint) {
      out_ << "  \"" << shown << "\" " << LineErrorText(result) << "; nicht gespeichert.\n";
      return true;
    }
    out_ << "  \"" << shown << "\" ist kein Teilnehmercode.\n";
    if (!Ask("  Tippfehler? vielleicht " + std::to_string(*hint) +
             " - Zettel pruefen; uebernehmen? (j/n) ")) {
      return Refused();
    }
    // The hint now takes the path of a typed code, so it can bring up a second question when it
    // equals the code before.
    DecodeInto(*hint, decoded);
    return Offer(decoded);
  }

  std::uint64_t added() const { return added_; }
  std::uint64_t codes() const { return codes_; }
  bool store_failed() const { return store_failed_; }
  bool input_ended() const { return input_ended_; }

  void Prompt() {
    out_ << "Code " << codes_ + 1 << ": ";
    out_.flush();
  }

 private:
  // A code that is fit to be stored; the same as the one before only when confirmed, as
  // one slip typed twice is the commonest entry slip.
  bool Offer(const DecodedCode& decoded) {
    // An empty last_code_ equals no code, so the first code of a new file is stored without this
    // question.
    if (last_code_ == decoded.code) {
      out_ << "  Derselbe Code wie eben.\n";
      if (!Ask("  Noch einmal speichern (zwei Teilnehmer mit gleichen Antworten)? (j/n) ")) {
        return Refused();
      }
    }
    // Closes a last line that lacks its end; otherwise 147238409 and 261720420 would run together
    // into one number. The line end and the code go out in a single append.
    std::string line = open_line_ ? std::string(line_end_) : std::string();
    line += std::to_string(decoded.code);
    line += line_end_;
    if (!store_.Append(line)) {
      store_failed_ = true;
      out_ << "  Schreiben fehlgeschlagen: der Code " << decoded.code
           << " wurde nicht gespeichert.\n";
      return false;
    }
    // Changed after a successful append and not before, so the counts and the code compared next
    // match what was stored.
    open_line_ = false;
    ++codes_;
    ++added_;
    last_code_ = decoded.code;
    out_ << "  gespeichert als Code " << codes_;
    if (decoded.status == CodeStatus::kFiveAnswers) {
      out_ << " (Antworten";
      for (Answer answer : decoded.answers) out_ << ' ' << AnswerGlyph(answer);
      out_ << ')';
    }
    out_ << ".\n";
    return true;
  }

  // Ask gives false both for a no and for the end of the input; input_ended_ tells them apart, and
  // after a no the dialogue goes on.
  bool Refused() {
    if (input_ended_) return false;
    out_ << "  nicht gespeichert.\n";
    return true;
  }

  // A yes or no question; only "j" is yes. The end of the input ends the dialogue.
  bool Ask(const std::string& question) {
    out_ << question;
    out_.flush();
    std::string answer;
    // A last "j" without a line end is still read as an answer; this fails when no characters are
    // left at all.
    if (!std::getline(in_, answer)) {
      input_ended_ = true;
      out_ << '\n';
      return false;
    }
    const std::string_view trimmed = TrimmedLine(answer);
    return trimmed == "j" || trimmed == "J" || trimmed == "ja" || trimmed == "Ja";
  }

  std::istream& in_;
  std::ostream& out_;
  CodeStore& store_;
  // A view, like the references above: what it points to must outlive the dialogue.
  const std::string_view line_end_;
  // Includes the codes the file already had, while added_ counts this dialogue's alone.
  std::uint64_t codes_;
  std::uint64_t added_ = 0;
  std::optional<std::int32_t> last_code_;
  bool open_line_;
  bool store_failed_ = false;
  bool input_ended_ = false;
};

// "1 Code", "2 Codes".
std::string CodesText(std::uint64_t count) {
  return std::to_string(count) + (count == 1 ? " Code" : " Codes");
}

}  // namespace

// Expects a fresh ExistingCodes: codes is added to, and an empty file leaves the other line fields
// as they came. False means that reading failed, with the fields filled as far as it got.
bool InspectCodeFile(std::istream& in, ExistingCodes& existing) {
  existing.exists = true;
  LineReader reader(in);
  LineReader::Line line;
  bool first = true;
  while (reader.Next(line)) {
    // The first line decides for the whole file, and a '\r' counts only when a line end followed
    // it.
    if (first) existing.crlf = !line.text.empty() && line.text.back() == '\r' && line.ended;
    first = false;
    existing.has_lines = true;
    // Overwritten line by line, so the last line's state remains.
    existing.ends_open = !line.ended;
    DecodedCode decoded{};
    if (!line.too_long && ParseCodeLine(line.text, decoded) == LineResult::kCode) {
      ++existing.codes;
      existing.last_code = decoded.code;
    }
  }
  existing.utf16 = reader.utf16();
  return !reader.failed();
}

EntryOutcome EnterCodes(std::istream& in, std::ostream& out, CodeStore& store,
                        std::string_view shown_name, const ExistingCodes& existing,
                        std::string_view line_end) {
  out << "Codes erfassen in " << shown_name << " ("
      << (existing.exists ? "enthaelt bisher " + CodesText(existing.codes) : "neue Datei")
      << ").\nJe Zeile einen Code eingeben; eine leere Zeile beendet die Erfassung.\n\n";
  EntryDialogue dialogue(in, out, store, existing, line_end);
  std::string typed;
  for (;;) {
    dialogue.Prompt();
    if (!std::getline(in, typed)) {
      out << '\n';
      break;
    }
    if (!dialogue.Take(typed)) break;
  }
  // After a failed write the dialogue has already said so, and no closing count follows.
  if (!dialogue.store_failed()) {
    out << '\n'
        << CodesText(dialogue.added()) << " hinzugefuegt; " << shown_name << " enthaelt jetzt "
        << CodesText(dialogue.codes()) << ".\n";
  }
  out.flush();
  return {dialogue.added(), dialogue.store_failed()};
}
