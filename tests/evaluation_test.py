"""End-to-end runs of the built umfrage-auswertung on the fixture files in testdata/."""

import argparse
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest

import tags
import transcript

args = None


def evaluate(*arguments, stdin=b"", locale="C"):
    """Runs the evaluation in the testdata folder, under this character set's locale."""
    emulator = [args.emulator] if args.emulator else []
    env = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    env["LC_ALL"] = locale
    return subprocess.run(emulator + [args.auswertung, *arguments], input=stdin,
                          capture_output=True, cwd=args.testdata, timeout=60, env=env)


def fixture(name):
    return (pathlib.Path(args.testdata) / name).read_bytes()


class Outputs(unittest.TestCase):
    def test_golden_outputs(self):
        for options, golden in [
                ([], "codes.table"), (["--list"], "codes.list"), (["--csv"], "codes.csv"),
                (["--html", "--crosstab", "1,2"], "codes.html"),
                (["--crosstab", "1,2", "--crosstab=4,5"], "codes-crosstab.table"),
                (["--csv", "--delimiter", ";", "--crosstab", "1,2"], "codes-crosstab.csv")]:
            with self.subTest(golden=golden):
                run = evaluate(*options, "codes.txt")
                self.assertEqual(run.stdout, fixture(golden))
                self.assertEqual((run.stderr, run.returncode), (b"", 0))

    def test_standard_input_with_and_without_dash(self):
        for arguments in [[], ["-"]]:
            run = evaluate(*arguments, stdin=fixture("codes.txt"))
            self.assertEqual((run.stdout, run.returncode), (fixture("codes.table"), 0))

    def test_text_follows_the_locale_html_is_always_utf8(self):
        if args.emulator:
            self.skipTest("Windows writes code page 1252 whatever the locale")
        table = evaluate("codes.txt", locale="C.UTF-8")
        self.assertEqual(table.stdout, fixture("codes.table").replace(b"\xe4", b"\xc3\xa4"))
        self.assertIn(b"Keines von diesen L\xc3\xa4ndern", table.stdout)
        html = evaluate("--html", "--crosstab", "1,2", "codes.txt", locale="C.UTF-8")
        self.assertEqual(html.stdout, fixture("codes.html"))
        csv = evaluate("--csv", "codes.txt", locale="C.UTF-8")
        self.assertEqual(csv.stdout, fixture("codes.csv"))

    def test_version(self):
        run = evaluate("--version")
        self.assertEqual((run.stdout, run.returncode), (f"umfrage-auswertung {args.version}\n".encode(), 0))

    def test_several_files_add_up(self):
        run = evaluate("--list", "codes.txt", "-", stdin=fixture("codes.txt"))
        self.assertEqual(run.stdout, fixture("codes.list") * 2)


class BadInput(unittest.TestCase):
    def test_rejected_lines_are_named_and_the_rest_counted(self):
        run = evaluate("--list", "codes-bad.txt")
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, b"147238409 3 1 2 5 4\n261720420 5 5 5 5 5\n")
        self.assertEqual(run.stderr.decode().splitlines(), [
            'codes-bad.txt: Zeile 1: "abc" ist keine ganze Zahl',
            'codes-bad.txt: Zeile 3: "99999999999" liegt ausserhalb des Bereichs der Teilnehmercodes',
            'codes-bad.txt: Zeile 4: "12345" ist kein Teilnehmercode: keine fuenf Antworten ergeben '
            'diese Zahl',
            'codes-bad.txt: Zeile 5: "147238409x" ist keine ganze Zahl',
            f'codes-bad.txt: Zeile 6: "{"x" * 40}..." ist zu lang fuer einen Teilnehmercode',
            "umfrage-auswertung: 5 Zeile(n) abgewiesen",
        ])

    def test_typo_hints_name_the_code(self):
        run = evaluate("--list", "codes-typos.txt")
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, b"147238409 3 1 2 5 4\n58158110 1 2 3 4 5\n")
        hint = "ist kein Teilnehmercode (Tippfehler? vielleicht 147238409)"
        self.assertEqual(run.stderr.decode().splitlines(), [
            f'codes-typos.txt: Zeile 2: "147238049" {hint}',  # neighbours swapped
            f'codes-typos.txt: Zeile 3: "14723840" {hint}',  # a digit lost
            f'codes-typos.txt: Zeile 4: "1472384099" {hint}',  # a digit too many
            'codes-typos.txt: Zeile 5: "2617204200" liegt ausserhalb des Bereichs der '
            "Teilnehmercodes (Tippfehler? vielleicht 261720420)",
            f'codes-typos.txt: Zeile 6: "147238408" {hint}',  # a digit changed
            'codes-typos.txt: Zeile 7: "12345" ist kein Teilnehmercode: keine fuenf Antworten '
            "ergeben diese Zahl",
            f'codes-typos.txt: Zeile 9: "147 238 419" {hint}',  # in groups, a digit changed
            f'codes-typos.txt: Zeile 10: "14 7238409" {hint}',  # split in the wrong place
            # An escape sequence in a line reaches the terminal as text.
            'codes-typos.txt: Zeile 11: "\\x1B[2J147238409" ist keine ganze Zahl',
            "umfrage-auswertung: 9 Zeile(n) abgewiesen",
        ])

    def test_usage_errors(self):
        cases = [
            (["--bogus", "codes.txt"], "unbekannte Option: --bogus"),
            (["--list", "--csv", "codes.txt"], "--list und --csv schliessen sich aus"),
            (["--crosstab", "1,1", "codes.txt"], "--crosstab: \"1,1\" ist kein Paar"),
            (["codes.txt", "--crosstab"], "Option --crosstab braucht einen Wert"),
            (["--list", "--crosstab=1,2", "codes.txt"], "--list und --crosstab schliessen sich aus"),
            (["codes.txt", "missing.txt"], "missing.txt: Datei kann nicht gelesen werden"),
            ([".", "codes.txt"], ".: Datei kann nicht gelesen werden"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                run = evaluate(*arguments)
                self.assertEqual(run.returncode, 2)
                self.assertEqual(run.stdout, b"")  # nothing half done
                self.assertIn(message, run.stderr.decode())

    def test_help(self):
        run = evaluate("--help")
        self.assertEqual(run.returncode, 0)
        self.assertIn(b"Aufruf: umfrage-auswertung [--list | --csv | --html]", run.stdout)
        self.assertIn(b"umfrage-auswertung codes.txt", run.stdout)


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
    unittest.main(argv=[sys.argv[0]] + rest)
