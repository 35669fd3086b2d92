"""End-to-end runs of the built umfrage-auswertung on the fixture files in testdata/."""

import argparse
import os
import pathlib
import re
import shutil
import subprocess
import sys
import signal
import tempfile
import threading
import unittest

import evaluator_runs
import memory_limit
import tags
import transcript
from evaluator_runs import code_of, in_locale, own, own_c_str, text

args = None


NOBODY = 65534


def evaluate(*arguments, cwd=None, as_nobody=False, **run):
    """Runs the evaluation in the testdata folder, as evaluator_runs.evaluate does; as the
    unprivileged nobody where the tests run as root."""
    account = []
    if as_nobody and os.geteuid() == 0:
        account = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"]
    return evaluator_runs.evaluate(*arguments, cwd=cwd or args.testdata, prefix=account, **run)


def shell(script, folder, **popen):
    """Runs a sh script in `folder` with B the evaluation (under its emulator), $P its
    program, $T the testdata folder, and the locale and date of evaluate()."""
    emulator = f'"{args.emulator}" ' if args.emulator else ""
    env = evaluator_runs.without_locale()
    env.update(LC_ALL="C", SOURCE_DATE_EPOCH=evaluator_runs.SOURCE_DATE_EPOCH, T=args.testdata,
               P=args.auswertung)
    # LeakSanitizer cannot run under strace.
    evaluator_runs.without_leak_check(env)
    script = f'B() {{ {emulator}"{args.auswertung}" "$@"; }}\n' + script
    return subprocess.run(["sh", "-c", script], cwd=folder, env=env, capture_output=True,
                          timeout=120, **popen)


def fixture(name):
    return (pathlib.Path(args.testdata) / name).read_bytes()


# The table's own words, which the goldens (made in the C locale) write as ASCII, as they
# are where the character set has umlauts.
OWN_WORDS = [(b"davon nicht entschluesselbar", "davon nicht entschlüsselbar"),
             (b"entschluesselten Codes", "entschlüsselten Codes"),
             (b"Nicht entschluesselbar ist", "Nicht entschlüsselbar ist"),
             (b"laesst sich", "lässt sich"), (b"Frage gehoert", "Frage gehört"),
             (b"Codes zaehlen mit", "Codes zählen mit"),
             (b"bei Unabhaengigkeit", "bei Unabhängigkeit"), (b"Residuum ueber", "Residuum über"),
             (b"von der Unabhaengigkeit", "von der Unabhängigkeit"),
             (b"Cramers V", "Cramérs V"), (b"haengen zusammen", "hängen zusammen"),
             (b"das heisst nicht", "das heißt nicht"),
             (b"(ungueltige Antwort)", "(ungültige Antwort)"),
             (b"(unvollstaendig)", "(unvollständig)"),
             (b"nicht entschluesselbar: Antwortzahl", "nicht entschlüsselbar: Antwortzahl"),
             (b"kuerzer als fuenf Stellen", "kürzer als fünf Stellen"),
             (b"liegt ausserhalb", "liegt außerhalb"),
             (b"keine fuenf Antworten ergeben", "keine fünf Antworten ergeben"),
             (b"zu lang fuer einen", "zu lang für einen"),
             (b"leere Zeilen nicht gezaehlt", "leere Zeilen nicht gezählt"),
             (b"an den Zetteln pruefen", "an den Zetteln prüfen"),
             (b"einen Code mit fuenf Antworten", "einen Code mit fünf Antworten"),
             # one letter shorter, so one blank more before the count
             (b"\n  ungueltig ", "\n  ungültig  ")]


def german_quotes(table):
    """A table's verdicts as code page 1252 quotes them, where POSIX's tables have ASCII."""
    return re.sub(r'"([^"\n]*)"', "\u201e\\1\u201c", table)


def said(data):
    """Text for people as a str: code page 1252 on Windows, UTF-8 elsewhere."""
    return data.decode("cp1252" if args.emulator else "utf-8")


def with_umlauts(data, encoding):
    for plain, word in OWN_WORDS:
        data = data.replace(plain, word.encode(encoding))
    return data


def text_fixture(name):
    """On Windows in code page 1252, with CR LF."""
    return text(with_umlauts(fixture(name), "cp1252")) if args.emulator else fixture(name)


# The outputs for programs, which every platform writes byte for byte alike.
FOR_PROGRAMS = (".csv", ".html", ".sps", ".R")


def goldens():
    return evaluator_runs.goldens(args.testdata)


def run_golden(output, **run):
    """The run of testdata/goldens.txt that writes `output`."""
    golden = goldens()[output]
    return evaluate(*golden.arguments, locale=golden.locale, **run)


def golden_expected(golden):
    """What the run of `golden` writes here. Windows writes text for people as a UTF-8
    locale does, in code page 1252 with CR LF and the verdicts' German quotes: as the golden
    made under C.UTF-8 with the same arguments has it, where there is one, else with the own
    words given their umlauts."""
    if not args.emulator or golden.output.endswith(FOR_PROGRAMS):
        return fixture(golden.output)
    with_letters = [other.output for other in goldens().values()
                    if other.locale == "C.UTF-8" and other.arguments == golden.arguments]
    if with_letters:
        return text(german_quotes(fixture(with_letters[0]).decode()).encode("cp1252"))
    return text_fixture(golden.output)


class Outputs(unittest.TestCase):
    def test_golden_outputs(self):
        """Each run of testdata/goldens.txt (which tools/update-golden.sh writes) as it is
        there, to standard output and through -o."""
        listed = goldens().values()
        self.assertGreaterEqual(len(listed), 20)
        for golden in listed:
            expected = golden_expected(golden)
            with self.subTest(golden=golden.output):
                run = evaluate(*golden.arguments, locale=golden.locale)
                self.assertEqual(run.stdout, expected)
                self.assertEqual((run.stderr, run.returncode), (b"", golden.status))
            if "--vergleichen" in golden.arguments:
                continue  # a comparison is written to standard output alone
            with self.subTest(golden=golden.output, output="-o"), \
                    tempfile.TemporaryDirectory() as folder:
                run = evaluate("-o", str(pathlib.Path(folder) / "out"), *golden.arguments,
                               locale=golden.locale)
                self.assertEqual((run.stdout, (pathlib.Path(folder) / "out").read_bytes()),
                                 (b"", expected))
                self.assertEqual(os.listdir(folder), ["out"])
                self.assertEqual((run.stderr, run.returncode), (b"", golden.status))

    def test_every_pair_at_a_glance(self):
        """--crosstab alle: the ten pairs in the order of their adjusted p, within 80
        columns, the cross-tables of the two shown to depend after them; the CSV's row per
        pair."""
        table = run_golden("codes-dependence-pairs.table")
        # Windows writes the words with their umlauts, as a UTF-8 locale does, and the
        # verdicts' German quotes.
        with_letters = fixture("codes-dependence-pairs.utf-8.table")
        self.assertEqual((table.stdout, table.returncode),
                         (text(german_quotes(with_letters.decode()).encode("cp1252"))
                          if args.emulator
                          else fixture("codes-dependence-pairs.table"), 0))
        shown = table.stdout.decode("latin-1")
        self.assertEqual([line for line in shown.splitlines() if len(line) > 79], [])
        if not args.emulator:
            table_utf8 = run_golden("codes-dependence-pairs.utf-8.table")
            self.assertEqual(table_utf8.stdout, with_letters)
            self.assertEqual([line for line in table_utf8.stdout.decode().splitlines()
                              if len(line) > 79], [])
        self.assertEqual(re.findall(r"\nKreuztabelle Frage (\d) \(Zeilen\) x Frage (\d)", shown),
                         [("1", "2"), ("3", "4")])
        csv_run = run_golden("codes-dependence-pairs.csv")
        self.assertEqual((csv_run.stdout, csv_run.returncode),
                         (fixture("codes-dependence-pairs.csv"), 0))
        # One test alone is as it was; each of several says for how many it is adjusted.
        alone = evaluate("--crosstab", "3,4", "codes-dependence.txt").stdout.decode("latin-1")
        alone = alone.replace("\r\n", "\n").replace("\n  ", " ")
        self.assertNotIn("bereinigt", alone)
        self.assertIn(own_c_str("hängen zusammen (p = 0,0043, unter 0,05)"), alone)
        # 3,4 and 4,3 are one test: two in all.
        two = evaluate("--crosstab", "3,4", "--crosstab", "4,3", "--crosstab", "1,2",
                       "codes-dependence.txt").stdout.decode("latin-1")
        two = two.replace("\r\n", "\n").replace("\n  ", " ")
        self.assertEqual(two.count(own_c_str("bereinigt für 2 Tests nach Holm")), 3)

    def test_groups_compared(self):
        """--gruppen: three classes, one input each, one of a single code; per question the
        groups x options table and its verdict, within 80 columns; the CSV's row per group,
        question and option; a wrong call with a reason for one input."""
        groups = goldens()["klassen.table"].arguments
        table = run_golden("klassen.table")
        with_letters = fixture("klassen.utf-8.table")
        self.assertEqual((table.stdout, table.returncode),
                         (text(with_letters.decode().encode("cp1252")) if args.emulator
                          else fixture("klassen.table"), 0))
        shown = table.stdout.decode("latin-1")
        self.assertEqual([line for line in shown.splitlines() if len(line) > 79], [])
        self.assertIn("  G1: 9a\n", shown.replace("\r\n", "\n"))
        self.assertEqual(shown.count(own_c_str("bereinigt für 5 Tests nach Holm").split()[0]), 6)
        if not args.emulator:
            self.assertEqual(run_golden("klassen.utf-8.table").stdout, with_letters)
        csv_run = run_golden("klassen.csv")
        self.assertEqual((csv_run.stdout, csv_run.returncode), (fixture("klassen.csv"), 0))
        # The subgroup first, as everywhere: only BMW drivers are compared.
        filtered = evaluate("--csv", "--filter", "1=1", *groups).stdout.decode()
        self.assertIn("9a,1,1,36,1\r\n", filtered)
        for words, message in [
                (["--gruppen", "klasse-9a.txt"], "--gruppen braucht mindestens zwei Eingabedateien"),
                (["--gruppen"], "--gruppen braucht mindestens zwei Eingabedateien"),
                (["--gruppe", "x=klasse-9a.txt", "klasse-9a.txt", "klasse-9b.txt"],
                 "--gruppe gilt nur mit --gruppen"),
                (["--gruppen", "--gruppe", "x=y.txt", "klasse-9a.txt", "klasse-9b.txt"],
                 '--gruppe: "y.txt" ist keine der Eingabedateien'),
                (["--gruppen", "--gruppe", "=klasse-9a.txt", "klasse-9a.txt", "klasse-9b.txt"],
                 '--gruppe: "=klasse-9a.txt" ist kein NAME=DATEI'),
                (["--list", "--gruppen", "klasse-9a.txt", "klasse-9b.txt"],
                 own_c_str("--list und --gruppen schließen sich aus"))]:
            with self.subTest(words=words):
                run = evaluate(*words)
                self.assertEqual((run.stdout, run.returncode), (b"", 2))
                self.assertIn(message, said(run.stderr))

    def test_planted_dependence_with_a_subgroup(self):
        """400 codes in which BMW drivers were more often born in Turkey."""
        html = run_golden("codes-dependence.html")
        self.assertEqual((html.stdout, html.returncode), (fixture("codes-dependence.html"), 0))
        self.assertIn("Am deutlichsten: Frage 1 „BMW“ zusammen mit Frage 2 „Tuerkei“ (mehr als "
                      "erwartet).", html.stdout.decode())
        table = run_golden("codes-dependence.table")
        # Windows writes the words as a UTF-8 locale does, with their umlauts, in code page
        # 1252; its sentences are wrapped by letters, so differently from the C locale's. It
        # has the verdict's German quotes, which POSIX's tables write as ASCII ones.
        with_letters = fixture("codes-dependence.utf-8.table")
        self.assertEqual((table.stdout, table.returncode),
                         (text(german_quotes(with_letters.decode()).encode("cp1252"))
                          if args.emulator
                          else fixture("codes-dependence.table"), 0))
        if not args.emulator:
            table_utf8 = run_golden("codes-dependence.utf-8.table")
            self.assertEqual(table_utf8.stdout, with_letters)
        # What was read and what of it the subgroup holds, said plainly in both.
        self.assertIn(text(b"Gezeigt werden nur Teilnehmer mit Frage 3: Ja oder Nein.\n"
                           b"Teilnehmercodes gelesen: 400\n"
                           b"davon in der Teilgruppe: 168, nicht in der Teilgruppe: 232\n"),
                      table.stdout)
        html = evaluate("--html", "--filter", "3=1,2", "codes-dependence.txt").stdout.decode()
        self.assertIn('<p class="verdict">Gezeigt werden nur Teilnehmer mit Frage 3: Ja oder '
                      'Nein.</p>', html)
        for label, count in [("Teilnehmercodes gelesen", 400), ("davon in der Teilgruppe", 168),
                             ("nicht in der Teilgruppe", 232)]:
            self.assertIn(f'<tr><th scope="row">{label}</th><td class="n">{count}</td></tr>', html)
        # Many small expected counts: the report and the table warn of them with their share.
        html = evaluate("--html", "--crosstab", "2,3", "--filter", "1=1",
                        "codes-dependence.txt").stdout.decode()
        self.assertIn('<p class="warning">Warnung: 80&#160;% ', html)
        table = evaluate("--crosstab", "2,3", "--filter", "1=1", "codes-dependence.txt").stdout
        self.assertIn(text(b"\n  Warnung: 80 % der erwarteten Anzahlen"), table)

    def test_several_inputs_are_named(self):
        csv = evaluate("--csv", "codes.txt", "codes-typos.txt")
        rows = csv.stdout.decode().split("\r\n")
        self.assertEqual(rows[0], "datei,code,antwortzahl,frage1,frage2,frage3,frage4,frage5,status")
        self.assertEqual(rows[1], "codes.txt,147238409,31254,3,1,2,5,4,ok")
        self.assertEqual(rows[-2], "codes-typos.txt,58158110,12345,1,2,3,4,5,ok")
        table = evaluate("codes.txt", "codes-typos.txt").stdout.decode("latin-1")
        self.assertIn("Eingabe codes.txt: 10 Codes, 0 abgewiesene Zeilen", table)
        self.assertIn("Eingabe codes-typos.txt: 2 Codes, 9 abgewiesene Zeilen", table)
        tail = table[table.index("Abgewiesene Zeilen: 9"):].splitlines()
        self.assertEqual(tail[1].strip(), 'codes-typos.txt, Zeile 2: "147238049" ist kein '
                                          'Teilnehmercode (Tippfehler?')
        self.assertTrue(all(len(line) <= 80 for line in table.splitlines()[4:]))

    def test_standard_input_with_and_without_dash(self):
        for arguments in [[], ["-"]]:
            run = evaluate(*arguments, stdin=fixture("codes.txt"))
            named = run.stdout.replace(b"Eingabe Standardeingabe:", b"Eingabe codes.txt:")
            self.assertEqual((named, run.returncode), (text_fixture("codes.table"), 0))

    def test_dash_as_the_output_is_standard_output(self):
        with tempfile.TemporaryDirectory() as folder:
            shutil.copy(pathlib.Path(args.testdata) / "codes.txt", folder)
            for arguments, golden in [(["--html", "--crosstab", "1,2", "-o", "-"], "codes.html"),
                                      (["--csv", "--output=-"], "codes.csv"),
                                      (["-o-"], "codes.table")]:
                with self.subTest(arguments=arguments):
                    run = evaluate(*arguments, "codes.txt", cwd=folder)
                    expected = fixture(golden) if golden != "codes.table" else text_fixture(golden)
                    self.assertEqual((run.stdout, run.stderr, run.returncode), (expected, b"", 0))
                    self.assertEqual(os.listdir(folder), ["codes.txt"])  # no file "-"
            # A file of that name is written as "./-".
            run = evaluate("--csv", "-o", "./-", "codes.txt", cwd=folder)
            self.assertEqual((run.stdout, run.returncode), (b"", 0))
            self.assertEqual((pathlib.Path(folder) / "-").read_bytes(), fixture("codes.csv"))

    @tags.native_only  # Windows writes code page 1252 whatever the locale
    def test_text_follows_the_locale_html_is_always_utf8(self):
        table = evaluate("codes.txt", locale="C.UTF-8")
        # The catalogue's "Ländern" and the evaluator's own words with their umlauts.
        self.assertEqual(table.stdout,
                         with_umlauts(fixture("codes.table").replace(b"\xe4", "ä".encode()),
                                      "utf-8"))
        self.assertIn(b"Keines von diesen L\xc3\xa4ndern", table.stdout)
        html = evaluate("--html", "--crosstab", "1,2", "codes.txt", locale="C.UTF-8")
        self.assertEqual(html.stdout, fixture("codes.html"))
        csv = evaluate("--csv", "codes.txt", locale="C.UTF-8")
        self.assertEqual(csv.stdout, fixture("codes.csv"))

    def test_own_words_in_each_charset(self):
        """One source text per word: with umlauts where the output's character set has them
        (UTF-8, code page 1252 on Windows, HTML always), transliterated in the C locale and
        in the CSV; the questionnaire's own texts as they are."""
        for locale in ["C", "C.UTF-8"]:
            with self.subTest(locale=locale):
                bad = evaluate("codes-bad.txt", locale=locale)
                message = b'codes-bad.txt: Zeile 3: "99999999999" ' + own(
                    "liegt außerhalb des Bereichs der Teilnehmercodes", locale)
                self.assertIn(message, bad.stderr)
                self.assertIn(b"codes-bad.txt, Zeile 4: \"12345\" " +
                              own("ist kein Teilnehmercode: keine fünf", locale), bad.stdout)
                self.assertIn(b"\n  " + own("ungültig", locale) + b"   ", bad.stdout)
                self.assertIn(own("Anteile bezogen auf die 2 entschlüsselten Codes", locale),
                              bad.stdout)
                crosstab = evaluate("--crosstab", "1,2", "codes-dependence.txt", locale=locale)
                words = b" ".join(crosstab.stdout.split())  # the verdict is wrapped
                for said in ["Die Antworten auf Frage 1 und Frage 2 hängen zusammen",
                             "(Cramérs V = 0,231; bei fünf Antworten je Frage gilt ein V ab 0,15 "
                             "als mittel, ab 0,25 als stark)",
                             "Codes als bei Unabhängigkeit erwartet"]:
                    self.assertIn(own(said, locale), words)
                quoted = b'\x84BMW\x93' if args.emulator else b'"BMW"'
                self.assertIn(b"Am deutlichsten: Frage 1 " + quoted, words)
                listed = evaluate("--list", "codes.txt", locale=locale).stdout
                self.assertIn(b"91135110 1 ? 3 4 5  " + own("(ungültige Antwort)", locale), listed)
                usage = evaluate("--help", locale=locale).stdout
                self.assertIn(own("Rückgabewert: 0 alle Zeilen waren Codes", locale), usage)
                with tempfile.TemporaryDirectory() as folder:
                    entry = evaluate("--erfassen", "codes.txt", stdin=b"147238419\nn\n",
                                     locale=locale, cwd=folder)
                self.assertIn(own(" - Zettel prüfen; übernehmen? (j/n) ", locale), entry.stdout)
                html = evaluate("--html", "codes-bad.txt", locale=locale).stdout.decode()
                self.assertIn("liegt außerhalb des Bereichs der Teilnehmercodes", html)
                self.assertIn("<h2>Überblick</h2>", html)
                csv = evaluate("--csv", "codes.txt", locale=locale).stdout
                self.assertIn(b",ungueltige Antwort\r\n", csv)

    @tags.native_only  # Windows passes file names in its ANSI code page
    def test_file_names_with_umlauts(self):
        """Shown as letters where the output's character set has them, escaped where not;
        in the messages, the table and the report alike."""
        with tempfile.TemporaryDirectory() as folder:
            # Invisible formatting is escaped as control bytes are: U+200B, U+FEFF, U+2028.
            for name, locale, shown in [
                    ("Müller.txt", "C.UTF-8", "Müller.txt".encode()),
                    ("Müller.txt", "C", b"M\\xC3\\xBCller.txt"),
                    ("\u200bM\ufeffüller\u2028.txt", "C.UTF-8",
                     b"\\xE2\\x80\\x8BM\\xEF\\xBB\\xBF\xc3\xbcller\\xE2\\x80\\xA8.txt")]:
                (pathlib.Path(folder) / name).write_bytes(fixture("codes-bad.txt"))
                with self.subTest(name=name, locale=locale):
                    table = evaluate(name, locale=locale, cwd=folder)
                    self.assertTrue(table.stderr.startswith(shown + b": Zeile 1: \"abc\""),
                                    table.stderr)
                    self.assertIn(b"Eingabe " + shown + b": ", table.stdout)
                    self.assertIn(b"\n  " + shown + b", Zeile 1: ", table.stdout)
                    report = evaluate("--html", name, locale=locale, cwd=folder).stdout
                    self.assertIn(b'<tr><th scope="row">' + shown + b"</th>", report)
                    self.assertIn(b"<tr><td>" + shown + b"</td>", report)

    def test_version(self):
        run = evaluate("--version")
        self.assertEqual((run.stdout, run.returncode),
                         (text(f"umfrage-auswertung {args.version}\n".encode()), 0))

    @tags.native_only  # the time zone as POSIX writes it
    def test_the_date_is_source_date_epoch_in_utc_or_else_the_local_time(self):
        import time
        # The last second of the year 9999 is the last date; beyond it, and at the extremes
        # of 64 bits and of a 32-bit year, the value is no date and ignored, as "abc" is.
        script = ('export TZ=XYZ-5; for v in 0 1798000000 253402300799 -1 abc "" 12x '
                  '253402300800 67768036191676799 9223372036854775807; do '
                  'export SOURCE_DATE_EPOCH="$v"; B "$T/codes.txt" | head -n 1; done; '
                  'unset SOURCE_DATE_EPOCH; B "$T/codes.txt" | head -n 1')
        before = time.time()
        with tempfile.TemporaryDirectory() as folder:
            run = shell(script, folder)
        after = time.time()
        lines = run.stdout.decode().splitlines()
        self.assertEqual(len(lines), 11, run.stdout)
        made = " Uhr (umfrage-auswertung " + args.version + ")"
        self.assertEqual(lines[:3], ["Auswertung vom 01.01.1970, 00:00" + made,
                                     "Auswertung vom 23.12.2026, 04:26" + made,
                                     "Auswertung vom 31.12.9999, 23:59" + made])
        # Five hours east of UTC, at a minute of the run's.
        local = {"Auswertung vom " + time.strftime("%d.%m.%Y, %H:%M", time.gmtime(t + 5 * 3600)) +
                 made for t in range(int(before), int(after) + 2)}
        for line in lines[3:]:
            self.assertIn(line, local)
        # The report and the SPSS syntax keep their date too.
        with tempfile.TemporaryDirectory() as folder:
            run = shell('export SOURCE_DATE_EPOCH=9223372036854775807; '
                        'B --html "$T/codes.txt" | grep -c "<p>Erstellt am "; '
                        'B --spss "$T/codes.txt" | grep -c "umfrage-auswertung .* am "', folder)
        self.assertEqual(run.stdout, b"1\n1\n")

    def test_several_files_add_up(self):
        run = evaluate("--list", "codes.txt", "-", stdin=fixture("codes.txt"))
        self.assertEqual(run.stdout, text_fixture("codes.list") * 2)


class BadInput(unittest.TestCase):
    def test_rejected_lines_are_named_and_the_rest_counted(self):
        run = evaluate("--list", "codes-bad.txt")
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, text(b"147238409 3 1 2 5 4\n261720420 5 5 5 5 5\n"))
        self.assertEqual(said(run.stderr).splitlines(), [
            'codes-bad.txt: Zeile 1: "abc" ist keine ganze Zahl',
            own_c_str('codes-bad.txt: Zeile 3: "99999999999" liegt außerhalb des Bereichs der '
                  'Teilnehmercodes'),
            own_c_str('codes-bad.txt: Zeile 4: "12345" ist kein Teilnehmercode: keine fünf Antworten '
                  'ergeben diese Zahl'),
            'codes-bad.txt: Zeile 5: "147238409x" ist keine ganze Zahl',
            own_c_str(f'codes-bad.txt: Zeile 6: "{"x" * 40}..." ist zu lang für einen Teilnehmercode'),
            "umfrage-auswertung: 5 Zeile(n) abgewiesen",
        ])

    def test_typo_hints_name_the_code(self):
        run = evaluate("--list", "codes-typos.txt")
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, text(b"147238409 3 1 2 5 4\n58158110 1 2 3 4 5\n"))
        hint = "ist kein Teilnehmercode (Tippfehler? vielleicht 147238409)"
        self.assertEqual(said(run.stderr).splitlines(), [
            f'codes-typos.txt: Zeile 2: "147238049" {hint}',  # neighbours swapped
            f'codes-typos.txt: Zeile 3: "14723840" {hint}',  # a digit lost
            f'codes-typos.txt: Zeile 4: "1472384099" {hint}',  # a digit too many
            own_c_str('codes-typos.txt: Zeile 5: "2617204200" liegt außerhalb des Bereichs der '
                  "Teilnehmercodes (Tippfehler? vielleicht 261720420)"),
            f'codes-typos.txt: Zeile 6: "147238408" {hint}',  # a digit changed
            own_c_str('codes-typos.txt: Zeile 7: "12345" ist kein Teilnehmercode: keine fünf Antworten '
                  "ergeben diese Zahl"),
            f'codes-typos.txt: Zeile 9: "147 238 419" {hint}',  # in groups, a digit changed
            f'codes-typos.txt: Zeile 10: "14 7238409" {hint}',  # split in the wrong place
            # An escape sequence in a line reaches the terminal as text.
            'codes-typos.txt: Zeile 11: "\\x1B[2J147238409" ist keine ganze Zahl',
            "umfrage-auswertung: 9 Zeile(n) abgewiesen",
        ])

    def test_letters_for_digits_get_the_hint_entry_gives(self):
        """O for 0 and l for 1 are read as entry reads them, in every message of the run."""
        codes = b"147238409\n1472384O9\nl47238049\nOtto\n"
        said_of = ['Zeile 2: "1472384O9" ist kein Teilnehmercode (Buchstabe statt Ziffer? '
                   'vielleicht 147238409)',
                   # l for 1, and two digits swapped
                   'Zeile 3: "l47238049" ist kein Teilnehmercode (Buchstabe statt Ziffer? '
                   'vielleicht 147238409)',
                   'Zeile 4: "Otto" ist keine ganze Zahl']
        for arguments in [["--list"], [], ["--html"], ["--csv"]]:
            with self.subTest(arguments=arguments):
                run = evaluate(*arguments, "-", stdin=codes)
                self.assertEqual(run.returncode, 1)
                self.assertEqual(said(run.stderr).splitlines(),
                                 [f"Standardeingabe: {line}" for line in said_of] +
                                 ["umfrage-auswertung: 3 Zeile(n) abgewiesen"])
                shown = " ".join(run.stdout.decode("latin-1").replace("&quot;", '"').split())
                if arguments in ([], ["--html"]):  # the reports list them too
                    for line in said_of:
                        self.assertIn(line.split(": ", 1)[1], shown)

    def test_usage_errors(self):
        cases = [
            (["--bogus", "codes.txt"], "unbekannte Option: --bogus"),
            (["--list", "--csv", "codes.txt"], "--list und --csv schließen sich aus"),
            (["--crosstab", "1,1", "codes.txt"], "--crosstab: \"1,1\" ist kein Paar"),
            (["codes.txt", "--crosstab"], "Option --crosstab braucht einen Wert"),
            (["--list", "--crosstab=1,2", "codes.txt"], "--list und --crosstab schließen sich aus"),
            (["codes.txt", "missing.txt"], "missing.txt: Datei kann nicht gelesen werden"),
            (["--filter", "2=7", "codes.txt"], '--filter: "2=7" ist keine Frage 1 bis 5'),
            ([".", "codes.txt"], ".: Datei kann nicht gelesen werden"),
            # A report's name without -o before it.
            (["--html", "codes.txt", "bericht2.html"], 'bericht2.html: Datei kann nicht gelesen '
             'werden: nicht gefunden; soll das die Ausgabe sein, gehört "-o" davor: -o '
             'bericht2.html'),
            (["codes.txt", "neu.CSV"], 'gehört "-o" davor: -o neu.CSV'),
            (["--spss", "codes.txt", "x.sps"], 'gehört "-o" davor: -o x.sps'),
            (["--r", "codes.txt", "x.R"], 'gehört "-o" davor: -o x.R'),
            # "-" is standard input, read once; the typings compared are two.
            (["--csv", "-", "-"], '"-" (die Standardeingabe) kann nur einmal gelesen werden'),
            (["--vergleichen", "-", "-"], '--vergleichen: nur eine der beiden Abschriften kann '
             '"-" sein'),
            (["--erfassen", "-"], '--erfassen: "-" geht nicht: die Codes werden an eine Datei '
             'angehängt'),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                run = evaluate(*arguments)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stdout, b"")  # nothing half done
                self.assertIn(own_c_str(message), said(run.stderr))
        # Only a report's name is thought to be the output.
        run = evaluate("codes.txt", "fehlt.txt")
        self.assertNotIn(b"-o", run.stderr)
        self.assertFalse(os.path.exists(pathlib.Path(args.testdata) / "-"))

    def test_a_wrong_call_points_to_the_help(self):
        run = evaluate("--crosstab", "\x1b[2J", "codes.txt")
        self.assertEqual((run.stdout, run.returncode), (b"", 2))
        self.assertEqual(said(run.stderr), text(
            'umfrage-auswertung: --crosstab: "\\x1B[2J" ist kein Paar zweier verschiedener '
            "Fragen 1 bis 5 (etwa 1,2) und nicht \"alle\"\nHilfe: umfrage-auswertung --help\n".encode()).decode())

    def test_help(self):
        run = evaluate("--help")
        self.assertEqual(run.returncode, 0)
        self.assertIn(text(b"Aufruf: umfrage-auswertung [--list | --csv | --html | --spss | --r]\n"),
                      run.stdout)
        self.assertIn(b"umfrage-auswertung codes.txt", run.stdout)
        # It ends with where the operator's manual and the manual page are.
        self.assertTrue(run.stdout.endswith(text(
            b"\n\nAnleitung: anleitung.html (im Windows-Zip neben dem Programm, unter Linux in\n"
            b"share/doc/umfrage/) und man umfrage-auswertung.\n")), run.stdout[-200:])
        # Read in a console of 80 columns.
        self.assertEqual([line for line in run.stdout.splitlines() if len(line) > 79], [])


    @tags.native_only
    def test_messages_on_a_terminal_within_80_columns(self):
        """A terminal would break a long message inside the hint's number; a pipe gets it
        whole, one message a line."""
        import pty
        leader, follower = pty.openpty()
        try:
            run = evaluate("codes-typos.txt", stderr=follower, stdout=subprocess.DEVNULL)
            os.close(follower)
            follower = None
            shown = b""
            while True:
                try:
                    chunk = os.read(leader, 65536)
                except OSError:  # the other side closed
                    break
                if not chunk:
                    break
                shown += chunk
        finally:
            os.close(leader)
            if follower is not None:
                os.close(follower)
        self.assertEqual(run.returncode, 1)
        lines = shown.decode().replace("\r\n", "\n").splitlines()
        first = 'codes-typos.txt: Zeile 2: "147238049" ist kein Teilnehmercode (Tippfehler?'
        self.assertIn(first, lines)
        self.assertEqual(lines[lines.index(first) + 1], "  vielleicht 147238409)")
        self.assertTrue(all(len(line) <= 80 for line in lines), lines)
        piped = evaluate("codes-typos.txt").stderr.decode()
        self.assertIn('codes-typos.txt: Zeile 2: "147238049" ist kein Teilnehmercode (Tippfehler? '
                      "vielleicht 147238409)\n", piped)

    @tags.native_only  # a pseudo-terminal and a UTF-8 locale
    def test_wide_names_on_a_terminal_within_80_columns(self):
        """A name of wide characters: the terminal gives each two columns, and so does the
        breaking; a combining mark takes none. A rejected line shows 40 characters."""
        import pty
        import unicodedata

        def columns(line):
            return sum(0 if unicodedata.combining(c) else
                       2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in line)

        for name in ["日本語のアンケート結果ファイル名前.txt", "Mu\u0308ller" * 4 + ".txt"]:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as folder:
                (pathlib.Path(folder) / name).write_bytes(
                    "€".encode() * 41 + b"\n147238419\n" + "ü".encode() * 39 + b"\xc3\n")
                leader, follower = pty.openpty()
                try:
                    run = evaluate(name, locale="C.UTF-8", cwd=folder, stderr=follower,
                                   stdout=subprocess.DEVNULL)
                    os.close(follower)
                    follower = None
                    shown = b""
                    while True:
                        try:
                            chunk = os.read(leader, 65536)
                        except OSError:  # the other side closed
                            break
                        if not chunk:
                            break
                        shown += chunk
                finally:
                    os.close(leader)
                    if follower is not None:
                        os.close(follower)
                self.assertEqual(run.returncode, 1)
                lines = shown.decode().replace("\r\n", "\n").splitlines()
                self.assertTrue(all(columns(line) <= 80 for line in lines), lines)
                self.assertTrue(any(line.endswith(" vielleicht 147238409)") for line in lines))
                words = " ".join(line.strip() for line in lines)
                # 40 characters, never a cut sequence: the 40th is the byte that is no UTF-8.
                self.assertIn(f'{name}: Zeile 1: "{"€" * 40}..." ist keine ganze Zahl', words)
                self.assertIn(f'{name}: Zeile 3: "{"ü" * 39}\\xC3" ist keine ganze Zahl', words)


def codes_file(folder, name, counts):
    """A codes file in `folder` holding each answer number's code as often as counted."""
    path = pathlib.Path(folder) / name
    with path.open("wb") as out:
        for answers, count in counts.items():
            out.write(f"{code_of(answers)}\n".encode() * count)
    return path.name


def shown_as_text(table, locale):
    """A table as the letters it shows: code page 1252 on Windows, else the locale's
    character set, with the catalogue's texts in ISO 8859-1 in the C locale."""
    if args.emulator:
        return table.decode("cp1252")
    return table.decode("utf-8" if "UTF-8" in locale else "latin-1")


class CrossTables(unittest.TestCase):
    """What the cross-table says, in the shapes a survey gives it."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="umfrage-kreuz-")
        self.addCleanup(shutil.rmtree, self.folder, ignore_errors=True)

    def test_one_p_value_per_table_with_a_monte_carlo_p(self):
        # 80 % of the expected counts below 5: the verdict's p comes from random tables, and
        # the statistics line shows that one, named so, and no other.
        for output in [[], ["--html"]]:
            with self.subTest(output=output):
                run = evaluate(*output, "--crosstab", "2,3", "--filter", "1=1",
                               "codes-dependence.txt")
                shown = run.stdout.decode("utf-8" if output else "latin-1")
                crosstab = shown[shown.index("Kreuztabelle"):]
                # beside the Holm-adjusted one that several tables in one report have, named so
                p_values = re.findall(r"(?<!Holm: )p (?:=|&lt;|<) \d,\d{4}", crosstab)
                self.assertEqual(len(p_values), 2, crosstab)  # the verdict's and the line's
                self.assertEqual(len(set(p_values)), 1, p_values)
                self.assertIn(p_values[0] + " (Monte-Carlo)", crosstab)
                self.assertIn(p_values[0] + " aus 10.000 Zufallstabellen", crosstab)

    def test_either_order_prints_the_same_figures(self):
        # Exactly 5/16, whose sums round to either side in the two orders.
        name = codes_file(self.folder, "fuenf.txt", {"11111": 1, "14111": 3, "44111": 1})
        lines = {}
        for pair in ["1,2", "2,1"]:
            table = shown_as_text(evaluate("--crosstab", pair, name, cwd=self.folder).stdout, "C")
            lines[pair] = re.search(r"Chi-Quadrat = .*?Cram.rs V = \d,\d{3}",
                                    " ".join(table.split())).group()
        self.assertEqual(lines["1,2"], lines["2,1"])
        self.assertIn("Chi-Quadrat = 0,313, Freiheitsgrade = 1, p = 1,0000 (exakt)", lines["1,2"])

    def test_every_line_within_80_columns(self):
        shapes = {
            # seven-digit counts, a share of all but a few, and a cross-table of such cells
            "millionen.txt": {"31254": 1234567, "12345": 1000001, "55555": 7, "11111": 1},
            # exact p-values with a chi-square of 10 and more, shown and not shown
            "exakt.txt": {"11111": 5, "22111": 5, "33111": 5},
            "exakt-nein.txt": {"11111": 3, "12111": 1, "13111": 1, "21111": 1, "22111": 3,
                               "23111": 1, "31111": 1, "32111": 2, "33111": 3, "34111": 1},
            # a Monte Carlo p-value with a chi-square of 100 and more
            "monte-carlo.txt": {f"{r}{c}111": 1 + (r * 3 + c) % 4 + (20 if r == c else 0)
                                for r in range(1, 6) for c in range(1, 6)},
        }
        seen = set()
        for name, counts in shapes.items():
            codes_file(self.folder, name, counts)
            for locale in ["C", "C.UTF-8"]:
                with self.subTest(name=name, locale=locale):
                    run = evaluate("--crosstab", "1,2", "--crosstab", "2,1", "--crosstab", "4,5",
                                   name, locale=locale, cwd=self.folder)
                    self.assertEqual(run.returncode, 0, run.stderr)
                    shown = shown_as_text(run.stdout, locale)
                    wide = [line for line in shown.splitlines() if len(line) > 80]
                    self.assertEqual(wide, [])
                    seen.update(kind for kind in ["1.234.567", "(exakt)", "(Monte-Carlo)"]
                                if kind in shown)
                    seen.update(re.findall(r"Chi-Quadrat = (\d{2,}),", shown)[:1] and ["10+"])
        self.assertEqual(seen, {"1.234.567", "(exakt)", "(Monte-Carlo)", "10+"})


class WhatEditorsWrite(unittest.TestCase):
    """Code files as Notepad, Excel and people write them read as the plain file does."""

    def test_marks_encodings_and_groups(self):
        codes = fixture("codes.txt").decode("ascii")
        crlf = codes.replace("\n", "\r\n")
        grouped = "".join(f"{int(line):,}\n".replace(",", sep) if line.isdigit() else line + "\n"
                          for line, sep in zip(codes.splitlines(), [" ", ".", "'"] * 99))
        for name, data in [("utf8-bom", b"\xef\xbb\xbf" + crlf.encode()),
                           ("utf16-le-bom", b"\xff\xfe" + crlf.encode("utf-16-le")),
                           ("utf16-be-bom", b"\xfe\xff" + crlf.encode("utf-16-be")),
                           ("utf16-le", crlf.encode("utf-16-le")),
                           ("grouped", grouped.encode())]:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                (pathlib.Path(folder) / name).write_bytes(data)
                run = evaluate("--list", name, cwd=folder)
                self.assertEqual((run.stdout, run.stderr, run.returncode),
                                 (text_fixture("codes.list"), b"", 0))

    def test_no_codes_at_all_is_a_warning(self):
        for data in [b"", b"\n \r\n\t\n"]:
            with self.subTest(data=data):
                run = evaluate(stdin=data)
                self.assertEqual(run.returncode, 1)
                self.assertIn(b"Teilnehmercodes gelesen: 0", run.stdout)
                self.assertEqual(said(run.stderr).splitlines(),
                                 [own_c_str("umfrage-auswertung: Warnung: die Eingabe enthält keine "
                                        "Teilnehmercodes")])

    def test_an_empty_subgroup_is_no_missing_input(self):
        run = evaluate("--filter", "1=2", "codes.txt")
        self.assertEqual(run.returncode, 0)
        self.assertIn(text(b"Teilnehmercodes gelesen: 10\ndavon in der Teilgruppe: 0,"), run.stdout)
        self.assertEqual(said(run.stderr).splitlines(),
                         [own_c_str("umfrage-auswertung: Warnung: die Untergruppe ist leer, der Filter "
                                "ließ keinen der 10 Codes übrig")])
        # Its charts keep every bar of no width, each answer at 0 %.
        run = evaluate("--html", "--filter", "1=2", "codes.txt")
        bars = re.findall(rb'<rect class="bar[^"]*" x="[0-9]+" y="[0-9]+" width="([0-9]+)"',
                          run.stdout)
        self.assertEqual(bars, [b"0"] * 35)
        # Rejected lines keep their status 1, also when the subgroup is empty.
        run = evaluate("--filter", "1=2", "codes-bad.txt")
        self.assertEqual(run.returncode, 1)

    def test_zeros_at_every_block_edge_are_each_rejected_once(self):
        # Lines of zeros run on through a read buffer when the parse misses their end.
        lines = 13258
        zeros = (b"0" * 19 + b"\n") * lines + b"0" * 12
        run = evaluate("--list", stdin=zeros)
        self.assertEqual((run.stdout, run.returncode), (b"", 1))
        messages = said(run.stderr).splitlines()
        self.assertEqual(len(messages), lines + 2)
        self.assertEqual(messages[-1], f"umfrage-auswertung: {lines + 1} Zeile(n) abgewiesen")


class Comparison(unittest.TestCase):
    def test_two_typings_with_a_changed_a_skipped_and_an_extra_code(self):
        run = run_golden("typings.vergleich")
        self.assertEqual((run.stdout, run.stderr, run.returncode),
                         (text_fixture("typings.vergleich"), b"", 1))

    def test_the_same_codes_in_the_same_order(self):
        with tempfile.TemporaryDirectory() as folder:
            # The same codes, one file in groups, with CR LF and blank lines.
            copy = pathlib.Path(folder) / "copy.txt"
            copy.write_bytes(b"\xef\xbb\xbf\r\n" + b"".join(
                f"{int(line):,}\r\n".replace(",", " ").encode() if line.isdigit() else line + b"\r\n"
                for line in fixture("codes.txt").splitlines()))
            run = evaluate("--vergleichen", str(pathlib.Path(args.testdata) / "codes.txt"), "copy.txt",
                           cwd=folder)
            self.assertEqual(run.returncode, 0, run.stdout)
            self.assertIn(b"Keine Unterschiede: beide Dateien enthalten dieselben 10 Zeilen",
                          run.stdout)

    def test_a_slip_typed_twice_and_two_slips_in_the_other_order(self):
        run = run_golden("typings-dritte.vergleich")
        self.assertEqual((run.stdout, run.stderr, run.returncode),
                         (text_fixture("typings-dritte.vergleich"), b"", 1))

    def test_a_line_longer_than_the_bound_is_its_start(self):
        """As entry reads it: its first 1,024 bytes, the rest read past, a 10 MB line too;
        lines that differ after the part shown are shown from where they differ."""
        long_line = b"x" * 3000
        late = long_line[:2500] + b"y" + long_line[2501:]
        early = long_line[:1000] + b"y" + long_line[1001:]
        huge = b"7" * 10_000_000
        for first, second, status in [(long_line, long_line, 0), (long_line, late, 0),
                                      (long_line, early, 1), (huge, huge, 0),
                                      (huge, huge[:-1] + b"8", 0), (huge, huge[:1024], 1)]:
            with self.subTest(length=len(first), status=status), \
                    tempfile.TemporaryDirectory() as folder:
                for name, line in [("a.txt", first), ("b.txt", second)]:
                    (pathlib.Path(folder) / name).write_bytes(b"147238409\n" + line + b"\n58158110\n")
                run = evaluate("--vergleichen", "a.txt", "b.txt", cwd=folder)
                self.assertEqual((run.returncode, run.stderr), (status, b""))
                if status == 1:
                    self.assertIn(text(b"Unterschied 1: Zeile 2 in a.txt, Zeile 2 in b.txt\n"),
                                  run.stdout)
                    column = 1001 if second is early else 1025
                    self.assertIn(text(f"  Verschieden erst ab Zeichen {column}:\n".encode()),
                                  run.stdout)
                    self.assertIn(own_c_str("1 Unterschied: bitte an den Zetteln prüfen.").encode(
                        "cp1252"), run.stdout)

    @tags.native_only
    @tags.plain_memory
    def test_endless_input_is_compared_in_bounded_memory(self):
        """/dev/zero is one endless line: read past in bounded memory, as cmp would, until
        stopped, or refused at the bound of what a stream may hold."""
        limit = memory_limit.limited_to(64 << 20)
        with subprocess.Popen([args.auswertung, "--vergleichen", "/dev/zero", "/dev/zero"],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              preexec_fn=limit) as run:
            stop = threading.Timer(3, run.kill)
            stop.start()
            _, status, usage = os.wait4(run.pid, 0)
            stop.cancel()
            run.returncode = os.waitstatus_to_exitcode(status)
            if run.returncode != -signal.SIGKILL:
                self.assertEqual(run.returncode, 2)
                self.assertIn(b"zu viel f\xc3\xbcr den Vergleich", run.stderr.read())
        # Far below what 3 s of reading would hold, and below the memory limit around it.
        self.assertLess(usage.ru_maxrss, 48 << 10)  # KiB

    @tags.native_only
    def test_a_typing_past_a_bound_is_status_2_with_the_reason(self):
        """More lines after the shared start than the comparison keeps."""
        with tempfile.TemporaryDirectory() as folder:
            (pathlib.Path(folder) / "a.txt").write_bytes(b"2\n")
            (pathlib.Path(folder) / "b.txt").write_bytes(b"1\n" * 4_000_001)
            run = evaluate("--vergleichen", "a.txt", "b.txt", cwd=folder)
            self.assertEqual((run.stdout, run.stderr, run.returncode),
                             (b"", b"umfrage-auswertung: b.txt: mehr als 4.000.000 Zeilen nach dem "
                              b"gemeinsamen Anfang, zu viele fuer den Vergleich\n", 2))

    def test_a_slip_skipped_and_the_next_mistyped(self):
        """The mistyped code is aligned with the code its typo hint names; the other is the
        skipped one."""
        with tempfile.TemporaryDirectory() as folder:
            (pathlib.Path(folder) / "a.txt").write_bytes(b"147238409\n245180099\n66482447\n")
            (pathlib.Path(folder) / "b.txt").write_bytes(b"147238409\n66484247\n")
            run = evaluate("--vergleichen", "a.txt", "b.txt", cwd=folder)
            self.assertEqual((run.stdout, run.returncode), (text(own_c_str(
                "Vergleich von a.txt (3 Zeilen) und b.txt (2 Zeilen), leere Zeilen nicht gezählt\n\n"
                "Unterschied 1: Zeile 2 in a.txt fehlt in b.txt (dort nach Zeile 1)\n"
                "  a.txt: 245180099\n"
                "Unterschied 2: Zeile 3 in a.txt, Zeile 2 in b.txt\n"
                "  a.txt: 66482447\n"
                "  b.txt: 66484247\n"
                "  Der Tippfehler steckt in b.txt: vielleicht 66482447, wie in a.txt.\n\n"
                "2 Unterschiede: bitte an den Zetteln prüfen.\n").encode("cp1252")), 1))

    def test_each_file_named_once_in_full(self):
        """In the heading with its path as given, after it by its name; the folders that
        tell two files of one name apart stay."""
        with tempfile.TemporaryDirectory() as folder:
            for name, code in [("erfasst-von-anna", b"147238409"), ("erfasst-von-ben", b"261720420")]:
                (pathlib.Path(folder) / name).mkdir()
                (pathlib.Path(folder) / name / "codes.txt").write_bytes(code + b"\n")
            first, second = (str(pathlib.Path(folder) / name / "codes.txt")
                             for name in ["erfasst-von-anna", "erfasst-von-ben"])
            run = evaluate("--vergleichen", first, second)
            written = run.stdout.decode("cp1252")  # ASCII in the C locale, code page 1252 on Windows
            lines = written.splitlines()
            self.assertEqual(written.count(folder), 2, run.stdout)
            self.assertEqual(lines[0], f"Vergleich von {first} (1 Zeilen) und")
            self.assertEqual(lines[-6:-2], [
                "Unterschied 1: Zeile 1 in erfasst-von-anna/codes.txt, Zeile 1 in",
                "  erfasst-von-ben/codes.txt",
                "  erfasst-von-anna/codes.txt: 147238409",
                "  erfasst-von-ben/codes.txt:  261720420"])
            self.assertTrue(all(len(line) <= 80 for line in lines if folder not in line), lines)

    def test_a_file_against_its_first_half_is_too_different(self):
        with tempfile.TemporaryDirectory() as folder:
            codes = [str(147238409 + 4711 * i).encode() for i in range(20000)]
            (pathlib.Path(folder) / "a.txt").write_bytes(b"\n".join(codes) + b"\n")
            (pathlib.Path(folder) / "b.txt").write_bytes(b"\n".join(codes[:10000]) + b"\n")
            run = evaluate("--vergleichen", "a.txt", "b.txt", cwd=folder)
            self.assertEqual(run.stdout, text(own_c_str(
                "Vergleich von a.txt (20000 Zeilen) und b.txt (10000 Zeilen), leere Zeilen nicht\n"
                "  gezählt\n\nDie Dateien unterscheiden sich in mehr als 2000 Zeilen: sie "
                "sind wohl keine\n  Abschriften desselben Zettelstapels in derselben "
                "Reihenfolge.\n").encode("cp1252")))
            self.assertEqual(run.returncode, 1)

    @tags.native_only
    def test_a_typing_through_a_pipe(self):
        """A pipe cannot be read again for the lines shown: it is held in memory, the
        second typing's and both."""
        import threading
        def padded(name, width):
            return b"  " + name + b":" + b" " * (width - len(name))
        for piped in [("typing-dritte.txt",), ("typing-erste.txt", "typing-dritte.txt")]:
            with self.subTest(piped=piped):
                names = {}
                writers = []
                for fixture_name in piped:
                    read_end, write_end = os.pipe()
                    names[fixture_name] = read_end
                    def write(write_end=write_end, data=fixture(fixture_name)):
                        with open(write_end, "wb") as pipe:
                            pipe.write(data)
                    writers.append(threading.Thread(target=write))
                    writers[-1].start()
                shown = {name: f"/dev/fd/{names[name]}" if name in names else name
                         for name in ["typing-erste.txt", "typing-dritte.txt"]}
                try:
                    run = evaluate("--vergleichen", *shown.values(), pass_fds=list(names.values()))
                finally:
                    for read_end in names.values():
                        os.close(read_end)
                    for writer in writers:
                        writer.join()
                # The same as the files under the same names: each at the descriptor its
                # pipe had, which can go back to its start.
                held = []
                try:
                    for name, read_end in names.items():
                        opened = os.open(pathlib.Path(args.testdata) / name, os.O_RDONLY)
                        if opened != read_end:
                            os.dup2(opened, read_end)
                            os.close(opened)
                        held.append(read_end)
                    from_files = evaluate("--vergleichen", *shown.values(), pass_fds=held)
                finally:
                    for descriptor in held:
                        os.close(descriptor)
                self.assertEqual((run.stdout, run.stderr, run.returncode),
                                 (from_files.stdout, b"", 1))
                self.assertIn(b"Reihenfolge vertauscht", run.stdout)
                self.assertIn(b"doppelt erfasst (wie Zeile 2)", run.stdout)

    @tags.native_only
    @tags.plain_memory
    def test_out_of_memory_is_status_2_with_a_message(self):
        limit = memory_limit.limited_to(20 << 20)
        with tempfile.TemporaryDirectory() as folder:
            codes = [str(147238409 + 4711 * i).encode() for i in range(1_000_000)]
            (pathlib.Path(folder) / "a.txt").write_bytes(b"\n".join(codes) + b"\n")
            codes[10] = b"58158110"
            (pathlib.Path(folder) / "b.txt").write_bytes(b"\n".join(codes) + b"\n")
            run = evaluate("--vergleichen", "a.txt", "b.txt", cwd=folder, preexec_fn=limit)
            self.assertEqual((run.stdout, run.stderr, run.returncode),
                             (b"", b"umfrage-auswertung: zu wenig Arbeitsspeicher fuer den Vergleich\n", 2))

    @tags.native_only
    def test_a_read_error_in_either_typing_names_that_file(self):
        """Each read of one typing fails in turn (strace's fault injection): in the head both
        share, after it, and where the lines shown are read again."""
        if shutil.which("strace") is None:
            self.skipTest("strace is missing")
        with tempfile.TemporaryDirectory() as folder:
            # Some blocks of the reader long, with the difference near the end.
            codes = [str(147238409 + 4711 * i).encode() for i in range(60000)]
            (pathlib.Path(folder) / "a.txt").write_bytes(b"\n".join(codes) + b"\n")
            codes[-2] = b"58158110"
            (pathlib.Path(folder) / "b.txt").write_bytes(b"\n".join(codes) + b"\n")
            # Without its note on how -P's name resolves, so that stderr is the program's.
            strace = "strace -f --quiet=attach,personality,exit,path-resolution"
            for name in ["a.txt", "b.txt"]:
                with self.subTest(name=name):
                    traced = shell(f'{strace} -o trace -e trace=openat,read -P {name} "$P" '
                                   '--vergleichen a.txt b.txt', folder)
                    if b"ptrace" in traced.stderr:
                        self.skipTest(f"strace cannot trace here: {traced.stderr.decode()}")
                    self.assertEqual(traced.returncode, 1, traced.stderr)
                    calls = [line.split(None, 1)[1] for line in
                             pathlib.Path(folder, "trace").read_text().splitlines()]
                    os.remove(pathlib.Path(folder, "trace"))
                    # The reads after the file's last opening are the comparison's.
                    opened = max(i for i, call in enumerate(calls) if call.startswith("openat("))
                    before = sum(call.startswith("read(") for call in calls[:opened])
                    reads = sum(call.startswith("read(") for call in calls)
                    self.assertGreater(reads - before, 5, calls)
                    for n in range(before + 1, reads + 1):
                        run = shell(f'{strace} -o /dev/null -e trace=read -P {name} -e '
                                    f'inject=read:error=EIO:when={n} "$P" --vergleichen a.txt '
                                    'b.txt', folder)
                        self.assertEqual((run.stdout, run.stderr, run.returncode),
                                         (b"", f"umfrage-auswertung: {name}: Lesefehler\n".encode(),
                                          2), f"read {n}")

    def test_either_typing_from_standard_input(self):
        """"-" is standard input, named so: the same comparison as of a file of that name."""
        with tempfile.TemporaryDirectory() as folder:
            for name in ["typing-erste.txt", "typing-zweite.txt"]:
                shutil.copy(pathlib.Path(args.testdata) / name, folder)
            shutil.copy(pathlib.Path(args.testdata) / "typing-zweite.txt",
                        pathlib.Path(folder) / "Standardeingabe")
            zweite = fixture("typing-zweite.txt")
            for arguments, named in [(["-", "typing-erste.txt"],
                                      ["Standardeingabe", "typing-erste.txt"]),
                                     (["typing-erste.txt", "-"],
                                      ["typing-erste.txt", "Standardeingabe"])]:
                with self.subTest(arguments=arguments):
                    run = evaluate("--vergleichen", *arguments, stdin=zweite, cwd=folder)
                    by_name = evaluate("--vergleichen", *named, cwd=folder)
                    self.assertEqual(by_name.returncode, 1)
                    self.assertEqual((run.stdout, run.stderr, run.returncode),
                                     (by_name.stdout, b"", 1))
            # A report on standard input is no typing.
            run = evaluate("--vergleichen", "typing-erste.txt", "-", stdin=fixture("codes.csv"),
                           cwd=folder)
            self.assertEqual((run.stdout, run.returncode), (b"", 2))
            self.assertIn(b"Standardeingabe: ist ein Bericht (CSV), keine Datei mit "
                          b"Teilnehmercodes; verglichen werden zwei Codedateien", run.stderr)
            self.assertEqual(sorted(os.listdir(folder)),
                             ["Standardeingabe", "typing-erste.txt", "typing-zweite.txt"])

    def test_unreadable_file_is_status_2(self):
        run = evaluate("--vergleichen", "codes.txt", "fehlt.txt")
        self.assertEqual(run.returncode, 2)
        self.assertIn(b"fehlt.txt: Datei kann nicht gelesen werden: nicht gefunden", run.stderr)


class Entry(unittest.TestCase):
    def test_into_a_file_that_holds_codes_or_is_none(self):
        """A code file goes on as it is written; one saved as UTF-16 is refused."""
        typed = b"147238409\n\n"
        utf16 = "147238409\r\n".encode("utf-16-le")
        for name, before, status, message, after in [
                ("lines with CR LF", b"58158110\r\n", 0, b"", b"58158110\r\n147238409\r\n"),
                ("a last line without its end", b"58158110", 0, b"", b"58158110\n147238409\n"),
                ("UTF-16", b"\xff\xfe" + utf16, 2, b'ist als UTF-16 ("Unicode") gespeichert',
                 b"\xff\xfe" + utf16)]:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                codes = pathlib.Path(folder) / "codes.txt"
                codes.write_bytes(before)
                run = evaluate("--erfassen", "codes.txt", stdin=typed, cwd=folder)
                self.assertEqual(run.returncode, status, run.stderr)
                self.assertIn(message, run.stderr)
                self.assertEqual(codes.read_bytes(), after)


class Failures(unittest.TestCase):
    """Every run that cannot do all it was asked ends with status 2 and says why."""

    def assertFails(self, run, message):
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertIn(message, said(run.stderr))

    def test_inputs_that_cannot_be_read(self):
        with tempfile.TemporaryDirectory() as folder:
            os.chmod(folder, 0o755)
            secret = pathlib.Path(folder) / "geheim.txt"
            secret.write_bytes(fixture("codes.txt"))
            secret.chmod(0)
            for arguments, message in [
                    (["fehlt.txt"], "fehlt.txt: Datei kann nicht gelesen werden: nicht gefunden"),
                    ([folder], ": Datei kann nicht gelesen werden: ist ein Ordner"),
                    (["codes.html"], 'codes.html: ist ein Bericht (HTML), keine Datei mit '
                                     'Teilnehmercodes; ein Bericht wird mit "-o DATEI" '
                                     'geschrieben'),
                    # The advice that fits where the report was given.
                    (["--erfassen", "codes.html"], "codes.html: ist ein Bericht (HTML), keine "
                     "Datei mit Teilnehmercodes; erfasst wird in eine Codedatei, etwa codes.txt"),
                    (["--vergleichen", "codes.txt", "codes.html"], "codes.html: ist ein Bericht "
                     "(HTML), keine Datei mit Teilnehmercodes; verglichen werden zwei "
                     "Codedateien"),
                    (["--html", "codes.txt", "codes.html"], "codes.html: ist ein Bericht"),
                    (["codes.sps"], "codes.sps: ist ein Bericht (SPSS-Syntax), keine Datei mit "
                     'Teilnehmercodes; ein Bericht wird mit "-o DATEI" geschrieben'),
                    (["--vergleichen", "codes.R", "codes.txt"], "codes.R: ist ein Bericht "
                     "(R-Skript), keine Datei mit Teilnehmercodes; verglichen werden zwei "
                     "Codedateien")]:
                with self.subTest(arguments=arguments):
                    run = evaluate(*arguments)
                    self.assertFails(run, message)
                    self.assertNotIn(b"> DATEI", run.stderr)  # what README and LIESMICH warn of
                    self.assertEqual(run.stdout, b"")
            if not args.emulator:  # Wine's files have no owners
                run = evaluate(str(secret), as_nobody=True)
                self.assertFails(run, "geheim.txt: Datei kann nicht gelesen werden: "
                                      "keine Leseberechtigung")

    @tags.native_only
    def test_why_an_input_cannot_be_opened(self):
        """Each error of its opening, in words (strace's fault injection on its name)."""
        if shutil.which("strace") is None:
            self.skipTest("strace is missing")
        with tempfile.TemporaryDirectory() as folder:
            for error, reason in [("EMFILE", "zu viele offene Dateien"),
                                  ("ENFILE", "zu viele offene Dateien"),
                                  ("EACCES", "keine Leseberechtigung"),
                                  ("EPERM", "keine Leseberechtigung"),
                                  ("EIO", "kann nicht geöffnet werden")]:
                with self.subTest(error=error):
                    run = shell(f'strace -f -qq -o /dev/null -P "$T/codes.txt" '
                                f'-e inject=openat:error={error} "$P" "$T/codes.txt"', folder)
                    self.assertEqual((run.stdout, run.returncode), (b"", 2), run.stderr)
                    self.assertIn("codes.txt: Datei kann nicht gelesen werden: " + own_c_str(reason)
                                  + "\n", said(run.stderr))

    def test_output_named_as_an_input_or_a_folder(self):
        # In a copy of the inputs: a fault here would replace the input it names.
        with tempfile.TemporaryDirectory() as folder:
            inputs = {name: fixture(name) for name in ["codes.txt", "codes-bad.txt"]}
            for name, data in inputs.items():
                (pathlib.Path(folder) / name).write_bytes(data)
            for arguments, message in [
                    (["-o", "codes.txt", "codes-bad.txt", "codes.txt"],
                     "-o: codes.txt: ist auch eine Eingabedatei"),
                    (["-o", ".", "codes.txt"], "-o: .: ist ein Ordner")]:
                with self.subTest(arguments=arguments):
                    self.assertFails(evaluate(*arguments, cwd=folder), message)
            self.assertEqual({path.name: path.read_bytes() for path in pathlib.Path(folder).iterdir()},
                             inputs)

    @tags.native_only
    def test_more_files_than_open_files_allowed(self):
        """One per survey PC; each is opened only while it is read."""
        import resource
        with tempfile.TemporaryDirectory() as folder:
            names = []
            for i in range(1500):
                name = pathlib.Path(folder) / f"pc{i}.txt"
                name.write_bytes(b"147238409\n")
                names.append(str(name))
            limit = lambda: resource.setrlimit(resource.RLIMIT_NOFILE, (256, 256))
            run = evaluate("--list", *names, preexec_fn=limit)
            self.assertEqual((run.returncode, run.stderr), (0, b""))
            self.assertEqual(run.stdout.count(b"147238409 3 1 2 5 4\n"), 1500)

    @tags.native_only
    @tags.plain_memory
    def test_out_of_memory_anywhere_is_status_2_with_nothing_left(self):
        """At every memory limit from about the least that starts the program up to the one
        that lets the run finish: the whole result, or status 2 with the message and the files
        as they were (-o's new file gone)."""

        def run_under(limit, *arguments, **popen):
            return evaluate(*arguments, preexec_fn=memory_limit.limited_to(limit), **popen)

        step = 16 << 10
        low, high = 0, 64 << 20
        self.assertEqual(run_under(high, "--version").returncode, 0)
        while high - low > step:  # the least limit at which the program starts
            middle = (low + high) // 2
            if run_under(middle, "--version").returncode == 0:
                high = middle
            else:
                low = middle
        out_of_memory = b"umfrage-auswertung: zu wenig Arbeitsspeicher\n"
        for name, arguments, typed in [
                ("the code file read before the entry", ["--erfassen", "codes.txt"],
                 b"147238409\n\n"),
                ("the table through -o", ["-o", "bericht.txt", "codes.txt"], b"")]:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                before = {"codes.txt": b"58158110\n", "bericht.txt": b"frueher"}

                def run_from_before(*limit):
                    for file_name, content in before.items():
                        (pathlib.Path(folder) / file_name).write_bytes(content)
                    run = (run_under(*limit, *arguments, stdin=typed, cwd=folder) if limit
                           else evaluate(*arguments, stdin=typed, cwd=folder))
                    files = {path.name: path.read_bytes() for path in pathlib.Path(folder).iterdir()}
                    return run.stdout, run.stderr, run.returncode, files

                whole = run_from_before()
                self.assertEqual(whole[2], 0, whole[1])
                self.assertNotEqual(whole[3], before)
                ran_out = 0
                # Two steps above, since at the very least limit the start itself (before
                # main) now and then finds no room for a page of its stack.
                for limit in range(high + 2 * step, high + 256 * step, step):
                    stdout, stderr, status, files = run_from_before(limit)
                    if status == 0:
                        break
                    self.assertEqual((stderr, status, files), (out_of_memory, 2, before), limit)
                    ran_out += 1
                else:
                    self.fail(f"no run finished under {limit} bytes")
                self.assertEqual((stdout, stderr, status, files), whole)
                self.assertGreater(ran_out, 0)
                print(f"\n{name}: out of memory under {ran_out} limits above {high} bytes",
                      file=sys.stderr)

    @tags.native_only
    def test_read_error_is_no_result(self):
        with tempfile.TemporaryDirectory() as folder:
            earlier = pathlib.Path(folder) / "bericht.html"
            earlier.write_bytes(b"earlier")
            run = evaluate("--html", "-o", str(earlier), "/proc/self/mem")
            self.assertFails(run, own_c_str("/proc/self/mem: Lesefehler, die Auswertung ist "
                                        "unvollständig und wurde nicht geschrieben"))
            self.assertEqual(os.listdir(folder), ["bericht.html"])
            self.assertEqual(earlier.read_bytes(), b"earlier")
            run = evaluate("/proc/self/mem")
            self.assertFails(run, own_c_str("/proc/self/mem: Lesefehler, die Auswertung ist unvollständig"))

    @tags.native_only
    def test_output_that_cannot_be_written(self):
        for options, locale in [([], "C"), ([], "C.UTF-8"), (["--list"], "C.UTF-8"),
                                (["--csv"], "C"), (["--html"], "C")]:
            with self.subTest(options=options, locale=locale, output="/dev/full"):
                with open("/dev/full", "wb") as full:
                    run = evaluate(*options, "codes.txt", stdout=full, stderr=subprocess.PIPE,
                                   locale=locale)
                self.assertFails(run, in_locale("Standardausgabe: Schreiben fehlgeschlagen "
                                                "(Datenträger voll oder Ausgabe geschlossen), "
                                                "die Ausgabe ist unvollständig", locale))
            with self.subTest(options=options, locale=locale, output="closed"):
                run = evaluate(*options, "codes.txt", stdout=subprocess.DEVNULL, locale=locale,
                               stderr=subprocess.PIPE,
                               preexec_fn=lambda: os.close(1))
                self.assertFails(run, "Standardausgabe: Schreiben fehlgeschlagen")
        self.assertTrue(pathlib.Path("/dev/full").is_char_device())
        with self.subTest("-o /dev/full"):
            self.assertFails(evaluate("-o", "/dev/full", "codes.txt"),
                             own_c_str("/dev/full: Schreiben fehlgeschlagen (Datenträger voll)"))
            self.assertTrue(pathlib.Path("/dev/full").is_char_device())

    @tags.native_only
    def test_output_file_ended_by_a_signal_leaves_nothing_new(self):
        """Ctrl+C, a closed terminal or a kill while the output is being written."""
        import signal
        import time
        for number in [signal.SIGINT, signal.SIGHUP, signal.SIGTERM]:
            with self.subTest(signal=number.name), tempfile.TemporaryDirectory() as folder:
                earlier = pathlib.Path(folder) / "bericht.html"
                earlier.write_bytes(b"earlier")
                env = dict(os.environ, LC_ALL="C")
                run = subprocess.Popen([args.auswertung, "--html", "-o", str(earlier), "-"],
                                       stdin=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
                run.stdin.write(fixture("codes.txt"))
                run.stdin.flush()  # and the input stays open: the run waits for more
                deadline = time.monotonic() + 20
                while len(os.listdir(folder)) < 2 and time.monotonic() < deadline:
                    time.sleep(0.01)
                self.assertEqual(len(os.listdir(folder)), 2, "the new file never appeared")
                run.send_signal(number)
                run.wait(timeout=20)
                run.stdin.close()
                run.stderr.close()
                self.assertEqual(run.returncode, -number)
                self.assertEqual(os.listdir(folder), ["bericht.html"])
                self.assertEqual(earlier.read_bytes(), b"earlier")

    @tags.native_only
    def test_output_file_on_a_full_disk_keeps_the_earlier_one(self):
        """A 64 KiB file system of its own, in a mount namespace of the test's own."""
        if shutil.which("unshare") is None:
            self.skipTest("unshare is missing (util-linux)")
        with tempfile.TemporaryDirectory() as folder:
            os.chmod(folder, 0o755)
            codes = pathlib.Path(folder) / "codes.txt"
            codes.write_bytes(fixture("codes.txt") * 2000)  # a list of about 300 KB
            disk = pathlib.Path(folder) / "disk"
            disk.mkdir()
            script = ('mount -t tmpfs -o size=64k tmpfs "$1" && printf earlier > "$1/liste.txt" && '
                      '"$2" --list -o "$1/liste.txt" "$3"; status=$?; '
                      'ls -A "$1"; cat "$1/liste.txt"; exit $status')
            run = subprocess.run(["unshare", "-rm", "sh", "-c", script, "sh", str(disk),
                                  args.auswertung, str(codes)], capture_output=True, timeout=60)
            if b"mount" in run.stderr and run.returncode != 2:
                self.skipTest(f"no file system of its own here: {said(run.stderr)}")
            self.assertFails(run, in_locale("liste.txt: Schreiben fehlgeschlagen (Datenträger voll), "
                                            "die Ausgabe wurde nicht geschrieben",
                                            os.environ.get("LC_ALL", os.environ.get("LANG", "C"))))
            self.assertEqual(run.stdout, b"liste.txt\nearlier")


class HostileSetups(unittest.TestCase):
    """The output path against the set-ups of a clumsy operator and a hostile system:
    nothing of the operator's is lost, no file of ours is left, a failure is exit 2."""

    def run_cases(self, cases):
        table = text_fixture("codes.table")
        for name, script, status, message, files in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                shutil.copy(pathlib.Path(args.testdata) / "codes.txt", folder)
                run = shell(script, folder)
                if status is not None:
                    self.assertEqual(run.returncode, status, run.stderr)
                self.assertIn(own_c_str(message), said(run.stderr))
                found = {name: (pathlib.Path(folder) / name).read_bytes()
                         if (pathlib.Path(folder) / name).exists() else None for name in files}
                # A check of its own where the exact bytes are not the point.
                for name, data in files.items():
                    if callable(data):
                        self.assertTrue(data(found[name]), found[name])
                        files[name] = found[name]
                expected = {name: (data.replace(b"TABLE", table) if data is not None else None)
                            for name, data in files.items()}
                self.assertEqual(found, expected)
                self.assertEqual(sorted(os.listdir(folder)), sorted(
                    name for name, data in files.items() if data is not None), "left behind")

    def test_an_output_that_would_destroy_an_input_or_a_log(self):
        codes = fixture("codes.txt")
        refused = "ist auch eine Eingabedatei; die Ausgabe würde sie ersetzen"
        cases = [
            ("-o onto standard input's file", "B -o codes.txt < codes.txt",
             2, "-o: codes.txt: " + refused, {"codes.txt": codes}),
            ("-o onto standard input's file, named -", "B -o codes.txt - < codes.txt",
             2, refused, {"codes.txt": codes}),
            ("-o through a hard link to it", "ln codes.txt hard.txt && B -o hard.txt < codes.txt",
             2, refused, {"codes.txt": codes, "hard.txt": codes}),
            ("-o onto the file standard output appends to",
             "printf 'log\\n' > log.txt && B -o log.txt codes.txt >> log.txt && "
             "B -o log.txt codes.txt >> log.txt",
             0, "", {"codes.txt": codes, "log.txt": b"log\n" + b"TABLE" * 2}),
            # The refusal goes where the messages go: into the log, after what it held.
            ("-o onto the file standard error appends to", "printf 'log\\n' > e.log && "
             "B -o e.log codes.txt 2>> e.log", 2, "",
             {"codes.txt": codes, "e.log": lambda data: data.startswith(b"log\n") and data.endswith(
                 own_c_str("-o: e.log: ist die Datei der Standardfehlerausgabe; die "
                           "Ausgabe würde ihre Meldungen ersetzen").encode("cp1252" if args.emulator else "utf-8")
                 + text(b"\n"))}),
        ]
        if not args.emulator:  # the names of descriptors and links are POSIX's
            cases += [
                ("-o through a link to it", "ln -s codes.txt link.txt && B -o link.txt < codes.txt",
                 2, refused, {"codes.txt": codes, "link.txt": codes}),
                ("-o /dev/stdout appended", "printf 'log\\n' > log.txt && "
                 "B -o /dev/stdout codes.txt >> log.txt && B -o /dev/fd/1 codes.txt >> log.txt",
                 0, "", {"codes.txt": codes, "log.txt": b"log\n" + b"TABLE" * 2}),
                ("-o /dev/stdout into a pipe", "B -o /dev/stdout codes.txt | cat > piped.txt",
                 0, "", {"codes.txt": codes, "piped.txt": b"TABLE"}),
                ("-o /dev/stdin written to, appended", "printf 'log\\n' > log.txt && "
                 "B -o /dev/stdin codes.txt 0>> log.txt",
                 0, "", {"codes.txt": codes, "log.txt": b"log\n" + b"TABLE"}),
                ("-o /dev/stderr appended, messages and output together",
                 "printf 'log\\n' > e.log && B -o /dev/stderr codes.txt 2>> e.log",
                 0, "", {"codes.txt": codes, "e.log": b"log\n" + b"TABLE"}),
                # As '>' does: the link's target is made, and the link stays.
                ("-o through a dangling link", "ln -s made.txt link.txt && "
                 "B -o link.txt codes.txt && test -L link.txt",
                 0, "", {"codes.txt": codes, "link.txt": b"TABLE", "made.txt": b"TABLE"}),
                ("-o through a loop of links", "ln -s b a && ln -s a b && B -o a codes.txt; "
                 "s=$?; test -L a && test -L b && rm a b && exit $s",
                 2, "a: kann nicht geschrieben werden: die Verknüpfungen bilden eine Schleife",
                 {"codes.txt": codes}),
            ]
        self.run_cases(cases)

    @tags.native_only
    def test_failed_writes_and_closed_streams(self):
        codes = fixture("codes.txt")
        written = "Schreiben fehlgeschlagen"
        big = b"147238409\n" * 20000  # a list of 400 KB
        (pathlib.Path(tempfile.gettempdir()) / f"big-{os.getpid()}.txt").write_bytes(big)
        self.addCleanup(os.remove, pathlib.Path(tempfile.gettempdir()) / f"big-{os.getpid()}.txt")
        big_name = str(pathlib.Path(tempfile.gettempdir()) / f"big-{os.getpid()}.txt")
        log = b"\0" * 20000
        log_past_limit = "head -c 20000 /dev/zero > log; ulimit -f 10;"
        self.run_cases([
            ("ulimit -f", f"printf earlier > out.txt; ulimit -f 100; B --list -o out.txt {big_name}",
             2, "out.txt: Schreiben fehlgeschlagen (Datei zu gross), die Ausgabe wurde nicht "
                "geschrieben", {"codes.txt": codes, "out.txt": b"earlier"}),
            ("-o of many buffers' worth", f"B --list -o out.txt {big_name}", 0, "",
             {"codes.txt": codes, "out.txt": b"147238409 3 1 2 5 4\n" * 20000}),
            # Past the file-size limit every stream's write fails and is said, instead of
            # SIGXFSZ ending the run without a word; the log stays as it was.
            ("--help past a file-size limit", f"{log_past_limit} B --help >> log",
             2, "Standardausgabe: " + written, {"codes.txt": codes, "log": log}),
            ("--list past a file-size limit", f"ulimit -f 10; B --list {big_name} > out.txt",
             2, "Standardausgabe: " + written,
             {"codes.txt": codes, "out.txt": lambda data: 0 < len(data) <= 10240}),
            ("--erfassen past a file-size limit",
             f"{log_past_limit} printf '147238409\\n\\n' | B --erfassen c.txt >> log", 2,
             "c.txt: Standardausgabe: " + written, {"codes.txt": codes, "log": log, "c.txt": b""}),
            ("--vergleichen past a file-size limit",
             f"{log_past_limit} B --vergleichen codes.txt codes.txt >> log",
             2, "Standardausgabe: " + written, {"codes.txt": codes, "log": log}),
            ("-o with standard error past a file-size limit",
             f"cp $T/codes-bad.txt . && {log_past_limit} B -o out.txt codes-bad.txt 2>> log", 1,
             "", {"codes.txt": codes, "codes-bad.txt": fixture("codes-bad.txt"), "log": log,
                  "out.txt": lambda data: b"Teilnehmercodes gelesen: 2\n" in data}),
            # The new file's name fits wherever the name fits.
            ("-o with the longest name", f"B -o {'n' * 255} codes.txt", 0, "",
             {"codes.txt": codes, "n" * 255: b"TABLE"}),
            ("-o with a name 7 bytes shorter", f"B -o {'n' * 248} codes.txt", 0, "",
             {"codes.txt": codes, "n" * 248: b"TABLE"}),
            # A run ended by kill -9 leaves its new file; the next run into that folder
            # removes it, its process being gone.
            ("-o after a run killed with -9", 'mkfifo in && { "$P" -o out.txt in & } && '
             "i=0; until ls | grep -q '^out.txt.~umfrage.' || [ $i -gt 400 ]; do sleep 0.05; "
             "i=$((i+1)); done; kill -9 $! && wait; rm in; ls | grep -q '^out.txt.~umfrage.' && "
             "B -o out.txt codes.txt",
             0, "", {"codes.txt": codes, "out.txt": b"TABLE"}),
            ("--help to a full device", "B --help > /dev/full", 2, written, {"codes.txt": codes}),
            ("--help to a closed output", "B --help >&-", 2, written, {"codes.txt": codes}),
            ("--version to a closed output", "B --version >&-", 2, written, {"codes.txt": codes}),
            ("--vergleichen to a full device", "B --vergleichen codes.txt codes.txt > /dev/full",
             2, "Standardausgabe: " + written, {"codes.txt": codes}),
            ("--vergleichen to a closed output", "B --vergleichen codes.txt codes.txt >&-",
             2, "Standardausgabe: " + written, {"codes.txt": codes}),
            ("--erfassen to a full device", "printf '147238409\\n\\n' | "
             "B --erfassen c.txt > /dev/full", 2, "Standardausgabe: " + written,
             {"codes.txt": codes, "c.txt": b""}),
            ("-o a descriptor not open", "B -o /dev/fd/9 codes.txt", 2,
             "/dev/fd/9: kann nicht geschrieben werden: ist nicht geoeffnet", {"codes.txt": codes}),
            ("-o a name that only begins as a descriptor's", "B -o /dev/fd/1x codes.txt", 2,
             "/dev/fd/1x: kann nicht geschrieben werden", {"codes.txt": codes}),
            ("-o with every standard stream closed", "B -o out.txt codes.txt <&- >&- 2>&-",
             0, "", {"codes.txt": codes, "out.txt": b"TABLE"}),
            # The null device the closed output is stood in by is only open for reading.
            ("-o the null device with standard output closed", "B -o /dev/null codes.txt >&-",
             0, "", {"codes.txt": codes}),
        ])

    # Fails until the evaluator's main opens /dev/null on each closed standard descriptor
    # (the core's guard); drop the mark with that call.
    @tags.native_only
    def test_a_closed_standard_stream_is_no_file_of_ours(self):
        report = evaluate("codes-bad.txt").stdout
        self.run_cases([
            # No file is made for a dialogue nobody can see, and none of it goes into one.
            ("entry with standard output closed", "printf '147238409\\n\\n' | "
             "B --erfassen c.txt >&-", 2, "Standardausgabe: Schreiben fehlgeschlagen",
             {"codes.txt": fixture("codes.txt"), "c.txt": None}),
            ("-o with standard error closed", "cp $T/codes-bad.txt . && "
             "B -o out.txt codes-bad.txt 2>&-", 1, "",
             {"codes.txt": fixture("codes.txt"), "codes-bad.txt": fixture("codes-bad.txt"),
              "out.txt": report}),
        ])

    @tags.native_only
    def test_a_pipe_given_as_input_is_opened_once(self):
        with tempfile.TemporaryDirectory() as folder:
            os.mkfifo(pathlib.Path(folder) / "pipe")
            # A writer as quick as the shell's own printf: a second open finds the pipe
            # closed and emptied, and waits for a writer that never comes.
            script = ('codes=$(cat "$T/codes.txt"); i=0; while [ $i -lt 10 ]; do '
                      'printf "%s\\n" "$codes" > pipe & timeout 10 "$P" --list pipe || exit; '
                      'wait; i=$((i+1)); done')
            run = shell(script, folder)
            self.assertEqual((run.stdout, run.stderr, run.returncode),
                             (fixture("codes.list") * 10, b"", 0))
            # What is looked into is still read: a report's first byte after blank lines.
            run = shell("printf '\\n  <html>' > pipe & B pipe; status=$?; wait; exit $status",
                        folder)
            self.assertEqual(run.returncode, 2)
            self.assertIn(b"pipe: ist ein Bericht (HTML)", run.stderr)
            run = shell("printf '\\n\\n  147238409\\nx\\n' > pipe & B --list pipe; s=$?; wait; "
                        "exit $s", folder)
            self.assertEqual((run.stdout, run.returncode), (b"147238409 3 1 2 5 4\n", 1))
            self.assertIn(b'pipe: Zeile 4: "x"', run.stderr)
        # After the byte looked at, the rest comes in blocks of 64 KiB; the last one here is
        # the last code's last digit alone.
        codes = b"147238409\n" * 6552 + b"\n" * 9 + b"147238409"
        self.assertEqual(len(codes) - 1, 65536 + 1)
        run = evaluate("--list", "/dev/stdin", stdin=codes)
        self.assertEqual((run.stdout, run.stderr, run.returncode),
                         (b"147238409 3 1 2 5 4\n" * 6553, b"", 0))
        # Every blank is looked past, up to 64 KiB of them; blanks alone begin no report.
        for blanks in [b"\t", b"\r\n", b"\v\f \n", b"\n" * 65535]:
            run = evaluate("--list", "/dev/stdin", stdin=blanks + b"<!DOCTYPE html>\n147238409\n")
            self.assertEqual((run.stdout, run.returncode), (b"", 2), blanks[:8])
            self.assertIn(b"/dev/stdin: ist ein Bericht (HTML)", run.stderr)
        run = evaluate("--list", "/dev/stdin",
                       stdin=b"\n" * 65536 + b"<!DOCTYPE html>\n147238409\n")
        self.assertEqual((run.stdout, run.returncode), (b"147238409 3 1 2 5 4\n", 1))
        self.assertIn(b'/dev/stdin: Zeile 65537: "<!DOCTYPE html>"', run.stderr)
        run = evaluate("--list", "/dev/stdin", stdin=b"\n \r\n\t")
        self.assertEqual((run.stdout, run.returncode), (b"", 1))
        self.assertIn(b"die Eingabe enthaelt keine Teilnehmercodes", run.stderr)
        # Standard input is read as it comes, each line with its number.
        run = evaluate("--list", stdin=b"<p>\n147238409\n")
        self.assertEqual((run.stdout, run.returncode), (b"147238409 3 1 2 5 4\n", 1))
        self.assertIn(b'Standardeingabe: Zeile 1: "<p>"', run.stderr)

    def test_an_input_is_judged_alike_by_every_way_it_comes(self):
        """A code file whose first byte is '<' is one rejected line; a report of each kind is
        refused whole, by its name, on standard input, through a pipe, /dev/stdin or a FIFO."""
        slip = b"<147238409\n147238409\n"
        cases = [(slip, 1, ': Zeile 1: "<147238409" ist keine ganze Zahl'),
                 (fixture("codes.html"), 2, ": ist ein Bericht (HTML), keine Datei mit "
                  'Teilnehmercodes; ein Bericht wird mit "-o DATEI" geschrieben'),
                 (b"\xef\xbb\xbf<html>\n", 2, ": ist ein Bericht (HTML)"),
                 (fixture("codes.csv"), 2, ": ist ein Bericht (CSV)"),
                 (fixture("codes.csv").replace(b",", b";"), 2, ": ist ein Bericht (CSV)"),
                 (fixture("codes-crosstab.csv"), 2, ": ist ein Bericht (CSV)"),
                 (fixture("codes.sps"), 2, ": ist ein Bericht (SPSS-Syntax)"),
                 (fixture("codes.R"), 2, ": ist ein Bericht (R-Skript)"),
                 (fixture("codes.table"), 2, ": ist ein Bericht (Ergebnistabelle)")]
        ways = [("name", 'B --list input', "input"),
                ("standard input", 'B --list < input', "Standardeingabe"),
                ("dash", 'B --list - < input', "Standardeingabe")]
        if not args.emulator:  # no pipes, /dev/stdin or FIFOs by name under Wine
            ways += [("pipe", 'cat input | B --list', "Standardeingabe"),
                     ("/dev/stdin", 'B --list /dev/stdin < input', "/dev/stdin"),
                     ("piped /dev/stdin", 'cat input | B --list /dev/stdin', "/dev/stdin"),
                     ("fifo", 'mkfifo fifo; cat input > fifo & B --list fifo; s=$?; wait; '
                      'rm fifo; exit $s', "fifo")]
        with tempfile.TemporaryDirectory() as folder:
            for data, status, message in cases:
                (pathlib.Path(folder) / "input").write_bytes(data)
                for way, script, shown in ways:
                    with self.subTest(input=data[:20], way=way):
                        run = shell(script, folder)
                        self.assertEqual(run.returncode, status, run.stderr)
                        self.assertIn((shown + message).encode(), run.stderr)
                        expected = text(b"147238409 3 1 2 5 4\n") if status == 1 else b""
                        self.assertEqual(run.stdout, expected)

    @tags.native_only
    def test_a_short_write_goes_on_where_it_stopped(self):
        """The new file's first write stores nothing and says 1 byte, or 5 (strace's fault
        injection)."""
        if shutil.which("strace") is None:
            self.skipTest("strace is missing")
        with tempfile.TemporaryDirectory() as folder:
            command = '"$P" --list -o out.txt "$T/codes.txt"'
            traced = shell(f"strace -f -qq -o trace -e trace=openat,write {command}", folder)
            self.assertEqual(traced.returncode, 0, traced.stderr)
            calls = [line.split(None, 1)[1] for line in
                     pathlib.Path(folder, "trace").read_text().splitlines()]
            os.remove(pathlib.Path(folder, "trace"))
            opened = next(call for call in calls if "out.txt.~umfrage." in call)
            fd = re.search(r"= (\d+)$", opened).group(1)
            writes = [call for call in calls if call.startswith("write(")]
            first = next(i for i, call in enumerate(writes) if call.startswith(f"write({fd},"))
            for said in [1, 5]:
                with self.subTest(said=said):
                    run = shell(f"strace -f -qq -o /dev/null -e inject=write:retval={said}:"
                                f"when={first + 1} {command}", folder)
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertEqual(pathlib.Path(folder, "out.txt").read_bytes(),
                                     fixture("codes.list")[said:])

    @tags.native_only
    def test_every_close_that_fails_is_a_failure_and_leaves_nothing(self):
        """Each close of the run in turn fails (strace's fault injection)."""
        if shutil.which("strace") is None:
            self.skipTest("strace is missing")
        list_golden = fixture("codes.list")
        with tempfile.TemporaryDirectory() as folder:
            closes = shell('strace -f -qq -o trace -e trace=close "$P" --list -o out.txt '
                           '"$T/codes.txt"', folder)
            self.assertEqual(closes.returncode, 0, closes.stderr)
            count = pathlib.Path(folder, "trace").read_text().count("close(")
            self.assertGreater(count, 2)
            failed_new_file = 0
            for n in range(1, count + 1):
                with self.subTest(close=n):
                    for name in os.listdir(folder):
                        os.remove(pathlib.Path(folder) / name)
                    pathlib.Path(folder, "out.txt").write_bytes(b"earlier")
                    run = shell(f'strace -f -qq -o /dev/null -e inject=close:error=EIO:when={n} '
                                f'"$P" --list -o out.txt "$T/codes.txt"', folder)
                    self.assertEqual(os.listdir(folder), ["out.txt"])
                    out = pathlib.Path(folder, "out.txt").read_bytes()
                    if b"error while loading shared libraries" in run.stderr:
                        continue  # a dynamic build's loader, before the program began
                    if run.returncode == 0:
                        self.assertEqual(out, list_golden)
                    else:
                        self.assertEqual(run.returncode, 2)
                        self.assertEqual(out, b"earlier")
                        self.assertIn(b"Schreiben fehlgeschlagen (Ein-/Ausgabefehler)", run.stderr)
                        failed_new_file += 1
            self.assertEqual(failed_new_file, 1)  # the close of the new file, and only it

    @tags.native_only
    def test_a_failed_rename_is_a_failure_and_leaves_the_earlier_file(self):
        """The new file cannot take the name (strace's fault injection)."""
        if shutil.which("strace") is None:
            self.skipTest("strace is missing")
        with tempfile.TemporaryDirectory() as folder:
            pathlib.Path(folder, "out.txt").write_bytes(b"earlier")
            run = shell('strace -f -qq -o /dev/null -e inject=rename,renameat,renameat2:error=EIO '
                        '"$P" --list -o out.txt "$T/codes.txt"', folder)
            self.assertEqual(run.returncode, 2, run.stderr)
            self.assertIn(b"Schreiben fehlgeschlagen (Ein-/Ausgabefehler)", run.stderr)
            self.assertEqual(os.listdir(folder), ["out.txt"])
            self.assertEqual(pathlib.Path(folder, "out.txt").read_bytes(), b"earlier")

    @tags.native_only
    def test_the_new_file_is_written_and_synced_through_its_own_descriptor(self):
        """Created once, never opened again by name, synced before it takes the name."""
        if shutil.which("strace") is None:
            self.skipTest("strace is missing")
        with tempfile.TemporaryDirectory() as folder:
            run = shell('strace -f -qq -o trace -e trace=openat,open,write,fsync,fdatasync,close,'
                        'rename,renameat,renameat2 "$P" --list -o out.txt "$T/codes.txt"', folder)
            self.assertEqual(run.returncode, 0, run.stderr)
            calls = [line.split(None, 1)[1] for line in
                     pathlib.Path(folder, "trace").read_text().splitlines()]
            opens = [i for i, call in enumerate(calls)
                     if "out.txt.~umfrage." in call and "open" in call]
            self.assertEqual(len(opens), 1, calls)
            self.assertIn("O_EXCL", calls[opens[0]])
            self.assertIn("O_NOFOLLOW", calls[opens[0]])
            fd = re.search(r"= (\d+)$", calls[opens[0]]).group(1)
            renamed = next(i for i, call in enumerate(calls) if call.startswith("rename"))
            between = calls[opens[0] + 1:renamed]
            self.assertTrue(any(call.startswith(f"write({fd},") for call in between), between)
            synced = [i for i, call in enumerate(between) if call.startswith(f"fsync({fd})")]
            closed = [i for i, call in enumerate(between) if call.startswith(f"close({fd})")]
            self.assertEqual(len(synced), 1, between)
            self.assertEqual(len(closed), 1, between)
            self.assertLess(synced[0], closed[0])
            self.assertTrue(all(not call.startswith(f"write({fd},") for call in between[synced[0]:]))
            # And the folder after the rename, so that the new name outlasts a power cut.
            folder_fd = [re.search(r"= (\d+)$", call).group(1) for call in calls[renamed:]
                         if call.startswith("openat(") and "O_DIRECTORY" in call]
            self.assertEqual([re.sub(r"\s+", " ", call) for call in calls[renamed:]
                              if call.startswith("fsync(")],
                             [f"fsync({folder_fd[0]}) = 0"] if folder_fd else [None])

    @tags.native_only
    def test_a_failed_sync_of_the_folder_is_said(self):
        """The sync of the folder after the rename fails (strace's fault injection): the
        output stands in the file, said to be not safely on the disk, with status 2."""
        if shutil.which("strace") is None:
            self.skipTest("strace is missing")
        failed = (b"umfrage-auswertung: out.txt: Sichern auf dem Datentraeger fehlgeschlagen "
                  b"(Ein-/Ausgabefehler), die Ausgabe steht in der Datei, ist aber nicht sicher "
                  b"gespeichert\n")
        # A file system that syncs no folder says so with EINVAL: nothing has failed.
        for error, status, said in [("EIO", 2, failed), ("EINVAL", 0, b"")]:
            with self.subTest(error), tempfile.TemporaryDirectory() as folder:
                pathlib.Path(folder, "out.txt").write_bytes(b"earlier")
                run = shell(f'strace -f -qq -o /dev/null -e inject=fsync:error={error}:when=2 '
                            '"$P" --list -o out.txt "$T/codes.txt"', folder)
                self.assertEqual((run.returncode, run.stderr), (status, said))
                self.assertEqual(os.listdir(folder), ["out.txt"])
                self.assertEqual(pathlib.Path(folder, "out.txt").read_bytes(),
                                 fixture("codes.list"))

    @tags.native_only
    def test_a_new_file_that_cannot_be_removed_is_named(self):
        """The input fails part way and the new file's removal fails too (strace's fault
        injection): its name is said, for the operator to remove it."""
        if shutil.which("strace") is None:
            self.skipTest("strace is missing")
        with tempfile.TemporaryDirectory() as folder:
            pathlib.Path(folder, "out.txt").write_bytes(b"earlier")
            run = shell('strace -f -qq -o /dev/null -e inject=unlink:error=EACCES '
                        '"$P" --list -o out.txt /proc/self/mem', folder)
            self.assertEqual(run.returncode, 2, run.stderr)
            left = sorted(set(os.listdir(folder)) - {"out.txt"})
            self.assertEqual(len(left), 1, left)
            self.assertTrue(run.stderr.endswith(
                b"umfrage-auswertung: " + left[0].encode() + b": die Zwischendatei konnte nicht "
                b"entfernt werden (keine Schreibberechtigung); bitte loeschen\n"), run.stderr)
            self.assertEqual(pathlib.Path(folder, "out.txt").read_bytes(), b"earlier")


@tags.windows_only
class NamesBeyondCodePage1252(unittest.TestCase):
    """Names the ANSI code page lacks letters of, each beside the look-alike it would make of
    it (ı as i, Ş as S, Đ as Ð, đ as d, ć as c): the named file or an error,
    never the look-alike. Wine passes the arguments on as UTF-16 under a UTF-8 locale."""

    NAMES = [("Y\u0131lmaz", "Yilmaz"), ("\u015een", "Sen"),
             ("\u0110or\u0111evi\u0107", "\u00d0ordevic"), ("\u65e5\u672c", None),
             ("\u03a9mega \u010cesky", "Omega Cesky"),
             # A line separator, a zero-width space and a byte order mark: shown escaped.
             ("a\u2028b\u200bc\ufeff", None)]

    def setUp(self):
        if not args.emulator:
            self.skipTest("names are bytes on POSIX")
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-names-"))
        self.addCleanup(shutil.rmtree, self.folder)

    def run_here(self, *arguments, stdin=b""):
        return evaluate(*arguments, stdin=stdin, locale="C.UTF-8", cwd=self.folder)

    def look_alikes(self, name, ending, content):
        look_alike = dict(self.NAMES)[name]
        if look_alike is not None:
            (self.folder / (look_alike + ending)).write_bytes(content)
        return look_alike

    def test_reads_the_file_named(self):
        for name, _ in self.NAMES:
            with self.subTest(name=name):
                (self.folder / (name + ".txt")).write_bytes(b"147238409\n" * 2)
                self.look_alikes(name, ".txt", b"58158110\n")
                run = self.run_here("--csv", name + ".txt")
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(run.stdout.count(b"147238409,"), 2, run.stdout)
                self.assertNotIn(b"58158110", run.stdout)

    def test_appends_to_the_file_named(self):
        for name, _ in self.NAMES:
            with self.subTest(name=name):
                look_alike = self.look_alikes(name, ".txt", b"147238409\n")
                run = self.run_here("--erfassen", name + ".txt", stdin=b"58158110\n\nj\n")
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual((self.folder / (name + ".txt")).read_bytes(), b"58158110\r\n")
                if look_alike:
                    self.assertEqual((self.folder / (look_alike + ".txt")).read_bytes(),
                                     b"147238409\n")
                # The dialogue names the file in code page 1252, escaping what it lacks.
                shown = name.encode("cp1252", errors="backslashreplace")
                shown = re.sub(rb"\\u([0-9a-f]{4})", lambda m: "".join(
                    f"\\x{byte:02X}" for byte in chr(int(m.group(1), 16)).encode()).encode(),
                    shown)
                self.assertIn(b"Codes erfassen in " + shown + b".txt (neue Datei).", run.stdout)

    def test_replaces_the_file_named_and_leaves_the_look_alike(self):
        for name, _ in self.NAMES:
            with self.subTest(name=name):
                (self.folder / (name + ".txt")).write_bytes(b"147238409\n")
                look_alike = self.look_alikes(name, "-bericht.html", b"kept")
                (self.folder / (name + "-bericht.html")).write_bytes(b"earlier")
                run = self.run_here("--html", "-o", name + "-bericht.html", name + ".txt")
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertTrue((self.folder / (name + "-bericht.html")).read_bytes()
                                .startswith(b"<!DOCTYPE html>"))
                if look_alike:
                    self.assertEqual(
                        (self.folder / (look_alike + "-bericht.html")).read_bytes(), b"kept")
        # No temporary file is left beside them.
        self.assertEqual([p.name for p in self.folder.iterdir() if ".tmp" in p.name], [])

    def test_a_missing_name_is_not_found_beside_its_look_alike(self):
        (self.folder / "Yilmaz.txt").write_bytes(b"147238409\n")
        for option in [[], ["--vergleichen", "Yilmaz.txt"]]:
            with self.subTest(option=option):
                run = self.run_here(*option, "Y\u0131lmaz.txt")
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(b"Y\\xC4\\xB1lmaz.txt: Datei kann nicht gelesen werden: "
                              b"nicht gefunden", run.stderr)
        # Entry makes a new file of that name, never appends to the look-alike.
        run = self.run_here("--erfassen", "Y\u0131lmaz.txt")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual((self.folder / "Y\u0131lmaz.txt").read_bytes(), b"")
        self.assertEqual((self.folder / "Yilmaz.txt").read_bytes(), b"147238409\n")

    def test_output_to_the_null_device(self):
        (self.folder / "codes.txt").write_bytes(fixture("codes.txt"))
        for device in ["NUL", "nul", "NUL.txt"]:
            with self.subTest(device=device):
                run = self.run_here("--html", "-o", device, "codes.txt")
                self.assertEqual((run.returncode, run.stderr), (0, b""))
                self.assertEqual(sorted(p.name for p in self.folder.iterdir()), ["codes.txt"])


@tags.native_only
class FromTheQuestionnaire(unittest.TestCase):
    """Codes shown by real umfrage runs decode to the answers typed into them.

    The runs share one working directory, and so the one answers file, at the same time:
    none may hand another's answers to its participant.
    """

    def test_codes_of_real_runs(self):
        typed = {transcript.golden_input(args.testdata): "3 1 2 5 4", b"5\n4\n3\n2\n1\n\n": "5 4 3 2 1",
                 b"2\n2\n": "2 2 - - -", b"1 9 3 4 5\n\n": "1 ? 3 4 5"}
        runs = []
        with tempfile.TemporaryDirectory() as workdir:
            for answers in typed:  # side by side: each holds 8 s
                process = subprocess.Popen([args.umfrage], cwd=workdir, stdin=subprocess.PIPE,
                                           stdout=subprocess.PIPE)
                runs.append((process, answers))
            codes = []
            for process, answers in runs:
                stdout, _ = process.communicate(answers, timeout=60)
                codes.append(re.search(rb"ihr Code lautet (-?[0-9]+)\r?\n", stdout).group(1))
        listed = evaluate("--list", stdin=b"\n".join(codes) + b"\n")
        expected = [f"{code.decode()} {shown}" for code, shown in zip(codes, typed.values())]
        lines = listed.stdout.decode().splitlines()
        self.assertEqual([line.split("  (")[0] for line in lines], expected)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--auswertung", required=True)
    parser.add_argument("--umfrage", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--version", required=True, help="the version the programs report")
    parser.add_argument("--emulator", help="runs the programs, as Wine runs Windows ones")
    args, rest = parser.parse_known_args()
    evaluator_runs.set_up(args.auswertung, args.emulator)
    unittest.main(argv=[sys.argv[0]] + rest)
