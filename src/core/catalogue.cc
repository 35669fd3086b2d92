/*
 * Holds the questionnaire's wording as constant data and strips the number from an option's string
 * on request.
 */
#include "core/catalogue.h"

// Umlauts are spelled oe/ue/ae, except the one ISO 8859-1 byte 0xE4 in "Laendern".
const char kGreeting[] = "Willkommen zum Umfragebogen";
const char kInstruction[] =
    "Bitte beantworten sie die 5 Fragen in dem sie die nebenstehende Nummer eingeben";
const char kWaitNotice[] = "Bitte warten";

namespace {
// Shared by the third and fourth questions, so an edit changes both.
const char kRatherNotAnswer[] = "5.) Ich moechte diese Frage nicht beantworten";
}  // namespace

// The escape \xE4 ends at the "n", which is no hex digit; a letter from a to f there would join
// it.
const std::array<Question, kQuestionCount> kQuestions = {{
    {"Welche Automarke bevorzugen sie ?",
     {"1.) BMW", "2.) Volkswagen", "3.) Seat", "4.) Audi", "5.) Keines von diesen genannten"}},
    {"Wo sind sie geboren ?",
     {"1.) Gebiet Jugoslawien", "2.) Deutschland/Oesterreich", "3.) Balkangebiet", "4.) Tuerkei",
      "5.) Keines von diesen L\xE4ndern"}},
    {"Haben Sie einen Bildungsabschluss ?",
     {"1.) Ja", "2.) Nein", "3.) Bin dabei", "4.) Bin Lehrling", kRatherNotAnswer}},
    {"Wie sieht ihr Familienzustand aus?",
     {"1.) Lebe bei meinen Eltern", "2.) Bin Single", "3.) Bin Verheiratet", "4.) Bin Geschieden",
      kRatherNotAnswer}},
    {"Wie fanden sie diese Umfrage ?",
     {"1.) Ausgezeichnet", "2.) Umstaendlich", "3.) Sinnlos", "4.) Abwechselreich",
      "5.) Jz gib mir den bes*****enen Code"}},
}};

const char kCodeLinePrefix[] = "Vielen Dank fuer ihre Antworten ihr Code lautet ";
const char kExitPrompt[] = "Zum Beenden beliebige Taste druecken";

// Both indices count from 0 and must stay below 5; the view points into a string literal.
std::string_view OptionText(int question, int option) {
  const std::string_view text = kQuestions[question].options[option];
  const std::size_t start = text.find(".) ");
  // In "1.) BMW" the mark is at 1, so the text starts at 4; without a mark it stays whole.
  return start == std::string_view::npos ? text : text.substr(start + 3);
}
