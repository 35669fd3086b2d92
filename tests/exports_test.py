"""The SPSS syntax and the R script of the built umfrage-auswertung, run by the real
clients: PSPP and Rscript must rebuild every case, label, count and missing answer.
A case whose client is missing is skipped, and the run then exits with SKIP_CODE, so that
CTest shows it as skipped."""

import argparse
import csv
import io
import os
import pathlib
import random
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from xml.etree import ElementTree

import evaluator_runs
import tags
from evaluator_runs import code_of, evaluate, own_c_bytes

args = None
SKIP_CODE = 77

# The catalogue's questions and options, as a reader of the data set must see them.
QUESTIONS = ["Welche Automarke bevorzugen sie ?", "Wo sind sie geboren ?",
             "Haben Sie einen Bildungsabschluss ?", "Wie sieht ihr Familienzustand aus?",
             "Wie fanden sie diese Umfrage ?"]
OPTIONS = [
    ["BMW", "Volkswagen", "Seat", "Audi", "Keines von diesen genannten"],
    ["Gebiet Jugoslawien", "Deutschland/Oesterreich", "Balkangebiet", "Tuerkei",
     "Keines von diesen L\u00e4ndern"],
    ["Ja", "Nein", "Bin dabei", "Bin Lehrling", "Ich moechte diese Frage nicht beantworten"],
    ["Lebe bei meinen Eltern", "Bin Single", "Bin Verheiratet", "Bin Geschieden",
     "Ich moechte diese Frage nicht beantworten"],
    ["Ausgezeichnet", "Umstaendlich", "Sinnlos", "Abwechselreich",
     "Jz gib mir den bes*****enen Code"],
]
NOT_ANSWERED = {"-": "nicht beantwortet", "?": "ungueltig"}


def as_data(field):
    """A datei field of the CSV as the other exports hold the name: without the apostrophe
    that marks a name beginning like a formula (or with an apostrophe) as text."""
    return field[1:] if field.startswith("'") else field


# Names that would look alike, or like formulas, and each one's value in the exports:
# printable ASCII, the backslash doubled, every other byte \xNN (the CSV adds the
# apostrophe of as_data). A line break and a file named with its escape; a line separator;
# invisible formatting; UTF-8 letters and ISO 8859-1 ones; formulas of each kind.
NAMES_APART = [
    (b"a\nb.txt", "a\\x0Ab.txt"), (b"a\\x0Ab.txt", "a\\\\x0Ab.txt"),
    ("u\u2028v.txt".encode(), "u\\xE2\\x80\\xA8v.txt"),
    ("\u200bw.txt".encode(), "\\xE2\\x80\\x8Bw.txt"),
    ("\ufeffw.txt".encode(), "\\xEF\\xBB\\xBFw.txt"),
    ("x\u202etxt.exe".encode(), "x\\xE2\\x80\\xAEtxt.exe"),
    ("M\u00fcller.txt".encode(), "M\\xC3\\xBCller.txt"), (b"M\xfcller.txt", "M\\xFCller.txt"),
    (b"=1+41", "=1+41"), (b'=HYPERLINK("http:x";"y")', '=HYPERLINK("http:x";"y")'),
    (b"+5", "+5"), (b"-5", "-5"), (b"@SUM(1)", "@SUM(1)"), (b"'x", "'x"),
]


class Survey:
    """The program's own view of some code files: per case the CSV row and the --list
    glyphs, and the table's count of each option."""

    def __init__(self, folder, files, options=()):
        self.folder, self.files, self.options = folder, files, list(options)
        run = evaluate("--csv", *self.options, *files, cwd=folder)
        assert run.returncode in (0, 1), run.stderr
        self.csv = list(csv.reader(io.StringIO(run.stdout.decode("ascii"), newline="")))
        listing = evaluate("--list", *self.options, *files, cwd=folder)
        self.glyphs = [line.split("  (")[0].split()[1:]
                       for line in listing.stdout.decode("latin-1").splitlines()]
        table = evaluate(*self.options, *files, cwd=folder).stdout.decode("latin-1")
        self.counts = []
        for block in table.split("\nFrage ")[1:6]:
            found = re.findall(r"^  ([1-5])\.\) .*?\s+([\d.]+)\s+\d+,\d %", block, re.M)
            self.counts.append({int(o): int(n.replace(".", "")) for o, n in found})
        assert len(self.csv) - 1 == len(self.glyphs), (self.csv, self.glyphs)

    def export(self, option):
        run = evaluate(option, *self.options, *self.files, cwd=self.folder)
        assert run.returncode in (0, 1), run.stderr
        return run.stdout

    def expected_rows(self, missing):
        """Per case: [datei,] code, antwortzahl, five labels (or `missing`), status, and the
        number of missing answers."""
        head = self.csv[0]
        first = head.index("code")
        rows = []
        for row, glyphs in zip(self.csv[1:], self.glyphs):
            answers = row[first + 2:first + 7]
            labels = []
            for question, answer in enumerate(answers):
                if answer:
                    labels.append(OPTIONS[question][int(answer) - 1])
                elif len(glyphs) == 5:
                    labels.append(missing(NOT_ANSWERED[glyphs[question]]))
                else:
                    labels.append(missing(None))
            given = [as_data(row[0])] if first == 1 else []
            rows.append(given + row[first:first + 2] + labels +
                        [row[first + 7], str(answers.count(""))])
        return rows


def needs(program):
    path = shutil.which(program)
    if path is None:
        package = {"pspp": "pspp", "Rscript": "r-base-core"}.get(program, "libreoffice-calc-nogui")
        raise unittest.SkipTest(f"{program} is not installed (apt-get install {package})")
    return path


def pspp(test, survey):
    """The data set as PSPP builds it: its rows with labels, its dictionary."""
    program = needs("pspp")
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        syntax = survey.export("--spss")
        test.assertTrue(syntax.startswith(b"\xef\xbb\xbf"))
        syntax += (b"COMPUTE fehlend = NMISS(frage1 TO frage5).\nFORMATS fehlend (F1.0).\n"
                   b"SAVE TRANSLATE /OUTFILE='daten.csv' /TYPE=CSV /CELLS=LABELS /FIELDNAMES "
                   b"/REPLACE.\nDISPLAY DICTIONARY.\n")
        (folder / "umfrage.sps").write_bytes(syntax)
        run = subprocess.run([program, "umfrage.sps", "-o", "ausgabe.csv", "-O", "format=csv"],
                             cwd=folder, capture_output=True, timeout=300)
        output = (folder / "ausgabe.csv").read_text("utf-8")
        test.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        test.assertNotRegex(output, r"(?i)error|warning", "PSPP complained")
        with open(folder / "daten.csv", encoding="utf-8", newline="") as data:
            rows = list(csv.reader(data))
        return rows, output


def rscript(test, survey, locale="C"):
    """The data frame as R builds it, its columns as text, one row a line."""
    program = needs("Rscript")
    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        (folder / "umfrage.R").write_bytes(survey.export("--r"))
        probe = r'''
source("umfrage.R")
out <- file("werte.txt", "wb")
text <- function(x) { x <- as.character(x); x[is.na(x)] <- "<NA>"; enc2utf8(x) }
writeLines(paste(names(umfrage), collapse = "\t"), out)
writeLines(paste(sapply(umfrage, function(x) class(x)[1]), collapse = "\t"), out)
for (i in 1:5) {
  column <- umfrage[[paste0("frage", i)]]
  writeLines(enc2utf8(paste(c(attr(column, "label"), levels(column)), collapse = "\t")), out,
             useBytes = TRUE)
}
if (nrow(umfrage) > 0)
  writeLines(do.call(paste, c(lapply(umfrage, text), sep = "\t")), out, useBytes = TRUE)
close(out)
'''
        env = evaluator_runs.without_locale()
        env["LC_ALL"] = locale
        run = subprocess.run([program, "--vanilla", "-e", probe], cwd=folder, env=env,
                             capture_output=True, timeout=300)
        test.assertEqual((run.returncode, run.stderr), (0, b""))
        lines = (folder / "werte.txt").read_bytes().decode("utf-8").split("\n")[:-1]
        return [line.split("\t") for line in lines]


def spss_missing(label):
    return label if label else " "  # PSPP writes the system-missing value so


class Exports(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.folder)

    def write(self, name, lines):
        (self.folder / name).write_bytes("".join(f"{line}\n" for line in lines).encode())
        return name

    def plain_codes(self):
        """300 codes of five options, every option of every question among them."""
        rng = random.Random(24)
        answers = ["".join(str(rng.randint(1, 5)) for _ in range(5)) for _ in range(295)]
        answers += [str(option) * 5 for option in range(1, 6)]
        return Survey(self.folder, [self.write("codes.txt", [code_of(a) for a in answers])])

    def every_kind(self):
        """Complete, incomplete, invalid, unreadable and undecodable codes."""
        shutil.copy(pathlib.Path(args.testdata) / "codes.txt", self.folder / "codes.txt")
        return Survey(self.folder, ["codes.txt"])

    def two_inputs(self):
        """One name with a quote, a backslash and a blank (under Windows, where a name holds
        neither a quote nor a backslash, an apostrophe and brackets)."""
        odd = "pc 2's [x] codes.txt" if args.emulator else 'pc 2 "b\\x.txt'
        first = self.write("pc1.txt", [code_of("31254"), code_of("42000")])
        second = self.write(odd, [code_of("12345"), -47109185, code_of("55555")])
        return Survey(self.folder, [first, second])

    def names_apart(self):
        """A code file under each name of NAMES_APART, given after "--"."""
        names = []
        for name, _ in NAMES_APART:
            (self.folder / os.fsdecode(name)).write_bytes(f"{code_of('31254')}\n".encode())
            names.append(os.fsdecode(name))
        return Survey(self.folder, names, ["--"])

    def subgroup(self):
        shutil.copy(pathlib.Path(args.testdata) / "codes-dependence.txt", self.folder / "c.txt")
        return Survey(self.folder, ["c.txt"], ["--filter", "2=3,4"])

    def check_counts(self, survey, rows, first):
        """Each question's count of each option is the table's."""
        for question in range(5):
            counted = {option: 0 for option in range(1, 6)}
            for row in rows:
                if row[first + 2 + question] in OPTIONS[question]:
                    counted[OPTIONS[question].index(row[first + 2 + question]) + 1] += 1
            self.assertEqual(counted, survey.counts[question], f"Frage {question + 1}")

    def check_pspp(self, survey):
        rows, output = pspp(self, survey)
        head = survey.csv[0]
        self.assertEqual(rows[0], head + ["fehlend"])
        self.assertEqual(rows[1:], survey.expected_rows(spss_missing))
        self.check_counts(survey, rows[1:], head.index("code"))
        dictionary = output[output.index("Table: Variables"):]
        for number, question in enumerate(QUESTIONS, 1):
            self.assertIn(f"\nfrage{number},{number + head.index('code') + 2},{question},Nominal,",
                          dictionary)
            self.assertRegex(dictionary, rf"\nfrage{number},.*,8; 9\n")
        labels = output[output.index("Table: Value Labels"):]
        for question, options in zip(QUESTIONS, OPTIONS):
            expected = (f"{question},1,{options[0]}\n" +
                        "".join(f",{n},{o}\n" for n, o in enumerate(options[1:], 2)) +
                        ",8[a],ungueltig\n,9[a],nicht beantwortet\n")
            self.assertIn(expected, labels)
        return rows

    def check_r(self, survey, locale="C"):
        lines = rscript(self, survey, locale)
        head = survey.csv[0]
        first = head.index("code")
        self.assertEqual(lines[0], head)
        self.assertEqual(lines[1], ["character"] * first + ["integer", "integer"] +
                         ["factor"] * 5 + ["character"])
        self.assertEqual(lines[2:7], [[q] + o for q, o in zip(QUESTIONS, OPTIONS)])
        expected = [row[:-1] for row in survey.expected_rows(lambda label: "<NA>")]
        self.assertEqual(lines[7:], expected)
        self.check_counts(survey, lines[7:], first)

    def test_pspp_plain_codes(self):
        survey = self.plain_codes()
        self.assertEqual(len(self.check_pspp(survey)), 301)

    def test_pspp_codes_of_every_kind(self):
        rows = self.check_pspp(self.every_kind())
        self.assertEqual([row[-2:] for row in rows[6:11]], [
            ["unvollstaendig", "3"], ["ungueltige Antwort", "1"], ["keine Antwort lesbar", "5"],
            ["nicht entschluesselbar: Antwortzahl kuerzer als fuenf Stellen", "5"],
            ["nicht entschluesselbar: Antwortzahl negativ", "5"]])

    def test_pspp_two_inputs(self):
        rows = self.check_pspp(self.two_inputs())
        self.assertEqual(rows[0][0], "datei")
        self.assertEqual(len(rows), 6)

    @tags.native_only  # a Windows name holds neither a line break nor these characters
    def test_names_keep_apart_and_agree_in_every_export(self):
        survey = self.names_apart()
        values = [value for _, value in NAMES_APART]
        self.assertEqual([as_data(row[0]) for row in survey.csv[1:]], values)
        self.assertEqual([row[0] for row in self.check_pspp(survey)[1:]], values)
        self.check_r(survey)
        self.assertEqual([line[0] for line in rscript(self, survey)[7:]], values)
        # The same bytes under a UTF-8 locale: the value does not follow the locale, and
        # the CSV stays ASCII.
        for option in ["--csv", "--spss", "--r"]:
            with self.subTest(option=option):
                run = evaluate(option, "--", *survey.files, cwd=self.folder, locale="C.UTF-8")
                self.assertEqual(run.stdout, survey.export(option))
        survey.export("--csv").decode("ascii")

    @tags.native_only
    def test_libreoffice_takes_every_name_as_text(self):
        """The CSV through LibreOffice Calc's own import, headless: every name a text cell
        of the CSV's field, no formula, no number."""
        program = needs("soffice")
        survey = self.names_apart()
        with tempfile.TemporaryDirectory() as folder:
            folder = pathlib.Path(folder)
            (folder / "daten.csv").write_bytes(survey.export("--csv"))
            run = subprocess.run(
                [program, "--headless", f"-env:UserInstallation={(folder / 'profil').as_uri()}",
                 "--convert-to", "fods", "--outdir", str(folder), str(folder / "daten.csv")],
                capture_output=True, timeout=300, cwd=folder)
            self.assertEqual(run.returncode, 0, run.stderr)
            document = ElementTree.parse(folder / "daten.fods")
        office = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
        table = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
        paragraph = "{urn:oasis:names:tc:opendocument:xmlns:text:1.0}p"
        cells = []
        for row in document.iter(f"{{{table}}}table-row"):
            cell = row.find(f"{{{table}}}table-cell")
            cells.append((cell.get(f"{{{office}}}value-type"), cell.get(f"{{{table}}}formula"),
                          "".join(cell.find(paragraph).itertext())))
        self.assertEqual(cells[1:len(NAMES_APART) + 1],
                         [("string", None, row[0]) for row in survey.csv[1:]])
        formula = 1 + [value for _, value in NAMES_APART].index("=1+41")
        self.assertEqual(cells[formula], ("string", None, "'=1+41"))

    def test_pspp_subgroup(self):
        survey = self.subgroup()
        syntax = survey.export("--spss").decode("utf-8")
        self.assertIn("\n* Die Daten zeigen nur Teilnehmer mit Frage 2: Balkangebiet oder "
                      "Tuerkei.\n", syntax[:400])
        rows = self.check_pspp(survey)
        self.assertTrue(all(row[3] in ("Balkangebiet", "Tuerkei") for row in rows[1:]))

    def test_r_plain_codes(self):
        self.check_r(self.plain_codes())

    def test_r_codes_of_every_kind_under_a_utf8_locale_too(self):
        survey = self.every_kind()
        self.check_r(survey, "C")
        self.check_r(survey, "C.UTF-8")

    def test_r_two_inputs(self):
        self.check_r(self.two_inputs())

    def test_r_subgroup(self):
        survey = self.subgroup()
        self.assertIn("\n# Die Daten zeigen nur Teilnehmer mit Frage 2: Balkangebiet oder "
                      "Tuerkei\n", survey.export("--r").decode("utf-8")[:400])
        self.check_r(survey)

    def test_pspp_no_codes_at_all(self):
        """An input without codes gives a data set without cases, still with every label."""
        self.assertEqual(len(self.check_pspp(Survey(self.folder, [self.write("leer.txt", [])]))), 1)

    def test_r_no_codes_at_all(self):
        self.check_r(Survey(self.folder, [self.write("leer.txt", [])]))

    def pairs_in_r(self, survey, p_values):
        """Per pair of questions as R computes it from the R export: the codes with options
        on both, and over the rows and columns with a count chisq.test's statistic, degrees
        of freedom and p, a simulated p, Cramer's V; and p.adjust(p_values, "holm")."""
        program = needs("Rscript")
        with tempfile.TemporaryDirectory() as folder:
            folder = pathlib.Path(folder)
            (folder / "umfrage.R").write_bytes(survey.export("--r"))
            probe = r'''
source("umfrage.R")
set.seed(1)
for (a in 1:4) for (b in (a + 1):5) {
  x <- umfrage[[paste0("frage", a)]]; y <- umfrage[[paste0("frage", b)]]
  both <- !is.na(x) & !is.na(y)
  m <- table(x[both], y[both])
  m <- m[rowSums(m) > 0, colSums(m) > 0, drop = FALSE]
  if (min(dim(m)) < 2) { cat(a, b, sum(both), "\n"); next }
  t <- suppressWarnings(chisq.test(m, correct = FALSE))
  s <- suppressWarnings(chisq.test(m, simulate.p.value = TRUE, B = 20000))
  cat(a, b, sum(both), sprintf("%.17g", c(t$statistic, t$parameter, t$p.value, s$p.value,
      sqrt(t$statistic / (sum(m) * (min(dim(m)) - 1))))), "\n")
}
cat("holm", sprintf("%.17g", p.adjust(P_VALUES, method = "holm")), "\n")
'''.replace("P_VALUES", "c(" + ", ".join(p_values) + ")")
            run = subprocess.run([program, "--vanilla", "-e", probe], cwd=folder,
                                 capture_output=True, timeout=300)
            self.assertEqual((run.returncode, run.stderr), (0, b""))
            lines = run.stdout.decode().splitlines()
            return [line.split() for line in lines[:-1]], lines[-1].split()[1:]

    def test_r_agrees_with_the_pairs_overview(self):
        """--csv --crosstab alle against R on the R export of the same inputs: plain
        chi-square tests, small tables tested exactly or by Monte Carlo, a question with an
        option nobody chose and one that leaves a pair without a test."""
        random.seed(4)
        sparse = self.write("sparse.txt", [
            code_of(f"{random.choice('1122')}{random.choice('12345')}{random.choice('1234')}"
                    f"{random.choice('13')}{random.choice('1111112')}") for _ in range(60)]
            + ["91135110", "-47109185"])
        one = self.write("one.txt", [code_of("12345"), code_of("12354"), code_of("22345")])
        testdata = pathlib.Path(args.testdata)
        methods = set()
        for folder, files, options in [
                (testdata, ["codes-dependence.txt"], []),
                (testdata, ["codes-dependence.txt"], ["--filter", "1=1"]),
                (self.folder, [sparse], []), (self.folder, [one], [])]:
            with self.subTest(files=files, options=options):
                survey = Survey(folder, files, options)
                run = evaluate("--csv", "--crosstab", "alle", *options, *files, cwd=folder)
                self.assertEqual(run.returncode, 0, run.stderr)
                rows = list(csv.reader(io.StringIO(run.stdout.decode("ascii"), newline="")))
                self.assertEqual(rows[0], ["frage_a", "frage_b", "codes", "chi_quadrat",
                                           "freiheitsgrade", "p", "p_methode", "p_holm",
                                           "cramers_v"])
                rows = rows[1:]
                tested = [row for row in rows if row[3]]
                r_rows, holm = self.pairs_in_r(survey, [row[5] for row in tested])
                self.assertEqual(len(rows), 10)
                for row, r in zip(rows, r_rows):
                    self.assertEqual(row[:3], r[:3])
                    if not row[3]:
                        self.assertEqual((len(r), row[4:]), (3, ["", "", "", "", ""]))
                        continue
                    statistic, degrees, p, simulated, v = map(float, r[3:])
                    self.assertAlmostEqual(float(row[3]) / statistic, 1, delta=1e-9)
                    self.assertEqual(int(row[4]), degrees)
                    self.assertAlmostEqual(float(row[8]) / v, 1, delta=1e-9)
                    methods.add(row[6])
                    if row[6] == "chi_quadrat":
                        self.assertAlmostEqual(float(row[5]) / p, 1, delta=1e-6)
                    else:  # both estimate the same p; R's simulation errs by some 0.003
                        self.assertAlmostEqual(float(row[5]), simulated, delta=0.025)
                for row, adjusted in zip(tested, holm):
                    self.assertAlmostEqual(float(row[7]), float(adjusted), delta=1e-15)
        self.assertEqual(methods, {"chi_quadrat", "exakt", "monte_carlo"})

    def test_r_agrees_with_the_groups_rows(self):
        """--csv --gruppen against R on the R export of the same inputs (its datei column):
        per group, question and option the count and its share of the group's answers."""
        program = needs("Rscript")
        testdata = pathlib.Path(args.testdata)
        files = ["klasse-9a.txt", "klasse-9b.txt", "klasse-9c.txt"]
        for options in [[], ["--filter", "2=3,4"]]:
            with self.subTest(options=options):
                survey = Survey(testdata, files, options)
                run = evaluate("--csv", "--gruppen", *options, *files, cwd=testdata)
                self.assertEqual(run.returncode, 0, run.stderr)
                rows = list(csv.reader(io.StringIO(run.stdout.decode("ascii"), newline="")))
                with tempfile.TemporaryDirectory() as folder:
                    folder = pathlib.Path(folder)
                    (folder / "umfrage.R").write_bytes(survey.export("--r"))
                    probe = r'''
source("umfrage.R")
for (f in c(FILES)) for (q in 1:5) {
  x <- umfrage[[paste0("frage", q)]][umfrage$datei == f]
  n <- table(x)
  for (o in 1:5) cat(sub("[.]txt$", "", f), q, o, n[[o]],
                     sprintf("%.17g", if (sum(n) == 0) 0 else n[[o]] / sum(n)), "\n")
}
'''.replace("FILES", ", ".join(f'"{name}"' for name in files))
                    r = subprocess.run([program, "--vanilla", "-e", probe], cwd=folder,
                                       capture_output=True, timeout=300)
                    self.assertEqual((r.returncode, r.stderr), (0, b""))
                r_rows = [line.split() for line in r.stdout.decode().splitlines()]
                self.assertEqual(rows[0], ["gruppe", "frage", "antwort", "anzahl", "anteil"])
                self.assertEqual(len(rows) - 1, len(r_rows))
                self.assertEqual(len(r_rows), 3 * 5 * 5)
                for row, expected in zip(rows[1:], r_rows):
                    self.assertEqual(row[:4], expected[:4])
                    self.assertAlmostEqual(float(row[4]), float(expected[4]), delta=1e-15)

    @tags.native_only  # no /dev/full under Windows
    def test_a_full_disk_is_said(self):
        for option in ["--spss", "--r"]:
            with self.subTest(option=option), open("/dev/full", "wb") as full:
                env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
                run = subprocess.run([args.auswertung, option, "codes.txt"], stdout=full,
                                     stderr=subprocess.PIPE, cwd=args.testdata, env=env,
                                     timeout=120)
                self.assertEqual(run.returncode, 2)
                self.assertIn(b"Schreiben fehlgeschlagen", run.stderr)

    def test_golden_bytes(self):
        """The exports of codes.txt, byte for byte, to standard output and through -o."""
        testdata = pathlib.Path(args.testdata)
        listed = evaluator_runs.goldens(testdata)
        for golden in [listed["codes.sps"], listed["codes.R"]]:
            expected = (testdata / golden.output).read_bytes()
            with self.subTest(golden=golden.output):
                run = evaluate(*golden.arguments, cwd=testdata)
                self.assertEqual((run.stdout, run.stderr, run.returncode), (expected, b"", 0))
                out = self.folder / golden.output
                run = evaluate("-o", str(out), *golden.arguments, cwd=testdata)
                self.assertEqual((out.read_bytes(), run.stdout, run.returncode), (expected, b"", 0))

    def test_refusals(self):
        for words, message in [
                (["--spss", "--crosstab", "1,2"],
                 own_c_bytes("--spss und --crosstab schließen sich aus")),
                (["--r", "--html"], own_c_bytes("--r und --html schließen sich aus")),
                (["--spss", "--r"], own_c_bytes("--spss und --r schließen sich aus"))]:
            with self.subTest(words=words):
                run = evaluate(*words, "codes.txt", cwd=args.testdata)
                self.assertEqual((run.stdout, run.returncode), (b"", 2))
                self.assertIn(message, run.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--auswertung", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--emulator", help="runs the program, as Wine runs Windows ones")
    args, rest = parser.parse_known_args()
    evaluator_runs.set_up(args.auswertung, args.emulator)
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False)
    result = program.result
    if result.wasSuccessful() and result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(SKIP_CODE)
    sys.exit(0 if result.wasSuccessful() else 1)
