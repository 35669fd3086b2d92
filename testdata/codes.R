# Teilnehmercodes der Umfrage als R-Datensatz, von umfrage-auswertung 1.0.0 am 23.12.2026, 04:26 Uhr
# source("umfrage.R") legt den Datensatz umfrage an (nur Basis-R); die
# Fragetexte stehen im Attribut "label" der Spalten frage1 bis frage5.
umfrage <- local({
  werte <- scan(text = "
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
", what = integer(), na.strings = ".", quiet = TRUE)
  werte <- matrix(werte, ncol = 8L, byrow = TRUE)
  fragen <- c(
    "Welche Automarke bevorzugen sie ?",
    "Wo sind sie geboren ?",
    "Haben Sie einen Bildungsabschluss ?",
    "Wie sieht ihr Familienzustand aus?",
    "Wie fanden sie diese Umfrage ?")
  optionen <- list(
    c(
      "BMW",
      "Volkswagen",
      "Seat",
      "Audi",
      "Keines von diesen genannten"),
    c(
      "Gebiet Jugoslawien",
      "Deutschland/Oesterreich",
      "Balkangebiet",
      "Tuerkei",
      "Keines von diesen L\u00e4ndern"),
    c(
      "Ja",
      "Nein",
      "Bin dabei",
      "Bin Lehrling",
      "Ich moechte diese Frage nicht beantworten"),
    c(
      "Lebe bei meinen Eltern",
      "Bin Single",
      "Bin Verheiratet",
      "Bin Geschieden",
      "Ich moechte diese Frage nicht beantworten"),
    c(
      "Ausgezeichnet",
      "Umstaendlich",
      "Sinnlos",
      "Abwechselreich",
      "Jz gib mir den bes*****enen Code"))
  zustaende <- c(
    "ok",
    "unvollstaendig",
    "ungueltige Antwort",
    "keine Antwort lesbar",
    "nicht entschluesselbar: Antwortzahl kuerzer als fuenf Stellen",
    "nicht entschluesselbar: Antwortzahl negativ")
  umfrage <- data.frame(
    code = werte[, 1L],
    antwortzahl = werte[, 2L],
    stringsAsFactors = FALSE)
  for (i in seq_len(5L)) {
    # 8 (ungueltig), 9 (nicht beantwortet) und . (nicht entschluesselbar) sind keine Stufe: NA
    antworten <- factor(werte[, 2L + i], levels = seq_len(5L),
                        labels = optionen[[i]])
    attr(antworten, "label") <- fragen[i]
    umfrage[[paste0("frage", i)]] <- antworten
  }
  umfrage$status <- zustaende[werte[, 8L]]
  attr(umfrage$code, "label") <- "Teilnehmercode"
  attr(umfrage$antwortzahl, "label") <- "Antwortzahl (die fuenf Antworten als eine Zahl)"
  attr(umfrage$status, "label") <- "Zustand des Codes (ok, oder warum Antworten fehlen)"
  umfrage
})
