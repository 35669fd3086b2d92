#include "evaluation/wording/undecodable_meaning.h"

const char kUndecodableMeaning[] =
    "Nicht entschluesselbar ist ein Code, wenn der Teilnehmer keine Antwort gegeben hat oder "
    "seine Antworten mit einem Vorzeichen oder einer Null begannen: dann laesst sich nicht "
    "sicher sagen, welche Antwort zu welcher Frage gehoert. Solche Codes zaehlen mit, gehen "
    "aber in keinen Anteil ein.";
