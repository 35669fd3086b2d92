#include "evaluation/wording/undecodable_meaning.h"

const char kUndecodableMeaning[] =
    "Nicht entschlüsselbar ist ein Code, wenn der Teilnehmer keine Antwort gegeben hat oder "
    "seine Antworten mit einem Vorzeichen oder einer Null begannen: dann lässt sich nicht "
    "sicher sagen, welche Antwort zu welcher Frage gehört. Solche Codes zählen mit, gehen "
    "aber in keinen Anteil ein.";
