#include "evaluation/wording/undecodable_meaning.h"

// The questionnaire takes any key, so a letter typed at a question is what makes most
// such codes.
const char kUndecodableMeaning[] =
    "Nicht entschlüsselbar ist ein Code meist, weil der Teilnehmer bei einer Frage einen "
    "Buchstaben statt einer Ziffer von 1 bis 5 getippt hat; seltener, weil er keine Antwort "
    "gab oder seine Antworten mit einem Vorzeichen oder einer Null begannen. Dann "
    "lässt sich nicht sicher sagen, welche Antwort zu welcher Frage gehört. Solche Codes "
    "zählen mit, gehen aber in keinen Anteil ein.";
