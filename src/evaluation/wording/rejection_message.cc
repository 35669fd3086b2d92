/*
 * Quotes the line in UTF-8, then picks one of three endings: letters in place of digits, the plain
 * error text, or a suspected typo with its likely code.
 */
#include "evaluation/wording/rejection_message.h"

#include <cstdint>
#include <optional>

#include "core/output_charset.h"
#include "evaluation/reading/typo_hint.h"

std::string RejectionMessage(LineResult result, std::string_view line) {
  std::string message = '"' + Utf8Of(ShownLine(line), UserCharset()) + "\" ";
  const RejectionHint found = HintForRejected(result, line);
  const std::optional<std::int32_t> hint = found.code;
  // Said as entry says it, with the code the letters make where they make one.
  if (found.letters_for_digits) {
    // Letters alone earn this wording; a code is added only when the hint holds one.
    return message + "ist kein Teilnehmercode (Buchstabe statt Ziffer?" +
           (hint ? " vielleicht " + std::to_string(*hint) : std::string()) + ")";
  }
  if (!hint) return message + LineErrorText(result);
  return message +
         (result == LineResult::kOutOfRange ? LineErrorText(result) : "ist kein Teilnehmercode") +
         " (Tippfehler? vielleicht " + std::to_string(*hint) + ")";
}
