* Encoding: UTF-8.
* Teilnehmercodes der Umfrage als SPSS-Datensatz, von umfrage-auswertung 1.0.0 am 23.12.2026, 04:26 Uhr.
* Ausfuehren legt den Datensatz an; die letzte Zeile zeigt, wie er als .sav bleibt.
DATA LIST LIST /code (F11.0) antwortzahl (F7.0) frage1 TO frage5 (F1.0) zustand (F2.0).
BEGIN DATA
147238409 31254 3 1 2 5 4 1
58158110 12345 1 2 3 4 5 1
52344736 11111 1 1 1 1 1 1
261720420 55555 5 5 5 5 5 1
147238409 31254 3 1 2 5 4 1
197862815 42000 4 2 9 9 9 2
91135110 19345 1 8 3 4 5 3
-47109185 -10000 . . . . . 4
57347 12 . . . . . 5
-5812559 -1234 . . . . . 6
END DATA.

STRING status (A63).
RECODE zustand
  (1 = "ok")
  (2 = "unvollstaendig")
  (3 = "ungueltige Antwort")
  (4 = "keine Antwort lesbar")
  (5 = "nicht entschluesselbar: Antwortzahl kuerzer als fuenf Stellen")
  (6 = "nicht entschluesselbar: Antwortzahl negativ")
  INTO status.
ADD FILES /FILE=* /KEEP=code antwortzahl frage1 TO frage5 status.

VARIABLE LABELS
  code "Teilnehmercode"
  antwortzahl "Antwortzahl (die fuenf Antworten als eine Zahl)"
  frage1 "Welche Automarke bevorzugen sie ?"
  frage2 "Wo sind sie geboren ?"
  frage3 "Haben Sie einen Bildungsabschluss ?"
  frage4 "Wie sieht ihr Familienzustand aus?"
  frage5 "Wie fanden sie diese Umfrage ?"
  status "Zustand des Codes (ok, oder warum Antworten fehlen)".
VALUE LABELS
  frage1
    1 "BMW"
    2 "Volkswagen"
    3 "Seat"
    4 "Audi"
    5 "Keines von diesen genannten"
    8 "ungueltig"
    9 "nicht beantwortet"
  /frage2
    1 "Gebiet Jugoslawien"
    2 "Deutschland/Oesterreich"
    3 "Balkangebiet"
    4 "Tuerkei"
    5 "Keines von diesen Ländern"
    8 "ungueltig"
    9 "nicht beantwortet"
  /frage3
    1 "Ja"
    2 "Nein"
    3 "Bin dabei"
    4 "Bin Lehrling"
    5 "Ich moechte diese Frage nicht beantworten"
    8 "ungueltig"
    9 "nicht beantwortet"
  /frage4
    1 "Lebe bei meinen Eltern"
    2 "Bin Single"
    3 "Bin Verheiratet"
    4 "Bin Geschieden"
    5 "Ich moechte diese Frage nicht beantworten"
    8 "ungueltig"
    9 "nicht beantwortet"
  /frage5
    1 "Ausgezeichnet"
    2 "Umstaendlich"
    3 "Sinnlos"
    4 "Abwechselreich"
    5 "Jz gib mir den bes*****enen Code"
    8 "ungueltig"
    9 "nicht beantwortet"
.
MISSING VALUES frage1 TO frage5 (8, 9).
VARIABLE LEVEL frage1 TO frage5 status (NOMINAL).
EXECUTE.

* Zum Speichern als SPSS-Datei das Sternchen der naechsten Zeile entfernen.
* SAVE OUTFILE="umfrage.sav".
