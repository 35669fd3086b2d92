"""umfrage in a real terminal (tmux) under a UTF-8 locale: every screen starts at the top
of a cleared window, and "Ländern" reads right.

Under Wine the Windows build clears through cmd.exe's cls, as on Windows.
"""

import argparse
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import tags

args = None
UTF8_LOCALE = "C.UTF-8"


class Terminal:
    def __init__(self, command, workdir):
        self.socket = f"umfrage-test-{os.getpid()}"
        self.tmux("-f", "/dev/null", "new-session", "-d", "-s", "run", "-x", "100", "-y", "40",
                  "-c", str(workdir), command)

    def tmux(self, *words):
        return subprocess.run(["tmux", "-u", "-L", self.socket] + list(words), check=True,
                              capture_output=True, encoding="utf-8", errors="replace",
                              env=dict(os.environ, LC_ALL=UTF8_LOCALE)).stdout

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "run").rstrip("\n").split("\n")

    def wait_for(self, condition, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition():
                return True
            time.sleep(0.05)
        return condition()

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def start_in_terminal(test, *words, then=""):
    """Starts the program (under the emulator, if any) in tmux under a UTF-8 locale, in a
    fresh folder, and returns the terminal and that folder. The shell writes the exit
    status to the file "status" there (tmux's own record of it comes and goes), then runs
    `then`."""
    if shutil.which("tmux") is None:
        test.skipTest("tmux is not installed")
    workdir = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-tty-"))
    test.addCleanup(shutil.rmtree, workdir)
    emulator = f"'{args.emulator}' " if args.emulator else ""
    command = " ".join(f"'{word}'" for word in words)
    term = Terminal(f"LC_ALL={UTF8_LOCALE} {emulator}{command}; echo $? > status{then}", workdir)
    test.addCleanup(term.close)
    return term, workdir


@tags.drive_c
class RealTerminal(unittest.TestCase):
    def test_each_screen_starts_at_the_top(self):
        term, workdir = start_in_terminal(self, args.umfrage)
        status_file = workdir / "status"

        self.assertTrue(term.wait_for(lambda: "Bitte warten" in term.screen(), 5), term.screen())
        started = time.monotonic()
        # A question screen has its question and five options; the closing screen two lines.
        shown = lambda: [line for line in term.screen() if line]
        # Typing starts once the screen has stood still, as a participant reads it first;
        # Wine's console can drop keys that arrive while it is still drawing.
        def screen_of(top, lines):
            def complete():
                before = shown()
                if before[:1] != [top] or len(before) != lines:
                    return False
                time.sleep(0.3)
                return shown() == before
            return complete
        self.assertTrue(term.wait_for(screen_of("Welche Automarke bevorzugen sie ?", 6), 12),
                        term.screen())
        self.assertGreaterEqual(time.monotonic() - started, 7.5)

        following = ["Wo sind sie geboren ?", "Haben Sie einen Bildungsabschluss ?",
                     "Wie sieht ihr Familienzustand aus?", "Wie fanden sie diese Umfrage ?",
                     "Vielen Dank fuer ihre Antworten ihr Code lautet 147238409"]
        for answer, top in zip("31254", following):
            term.tmux("send-keys", "-t", "run", answer, "Enter")
            lines = 6 if top.endswith("?") else 2
            self.assertTrue(term.wait_for(screen_of(top, lines), 5), term.screen())
            if top == "Wo sind sie geboren ?":
                self.assertEqual(term.screen()[6], "5.) Keines von diesen L\u00e4ndern")

        self.assertEqual(term.screen()[2], "Zum Beenden beliebige Taste druecken")
        time.sleep(0.5)
        self.assertFalse(status_file.exists(), "ended before Enter")
        term.tmux("send-keys", "-t", "run", "Enter")
        self.assertTrue(term.wait_for(status_file.exists, 5))
        self.assertTrue(term.wait_for(lambda: status_file.read_text() == "0\n", 1))
        if args.emulator:
            answers_file = pathlib.Path(os.environ["WINEPREFIX"]) / "drive_c" / "Umfrage.txt"
        else:
            answers_file = workdir / "C:\\Umfrage.txt"
        self.assertFalse(answers_file.exists())


class EvaluationInTerminal(unittest.TestCase):
    def test_table_shows_the_umlaut(self):
        codes = pathlib.Path(args.testdata) / "codes.txt"
        # A Windows console of its own would make it a double-clicked program: as from a
        # command prompt, cmd shares its console. The pane stays open after the run, so that
        # what it showed can be read.
        prompt = ["cmd", "/c"] if args.emulator else []
        term, workdir = start_in_terminal(self, *prompt, args.auswertung, codes, then="; sleep 60")
        self.assertTrue(term.wait_for((workdir / "status").exists, 30))
        self.assertEqual((workdir / "status").read_text(), "0\n")
        shown = term.tmux("capture-pane", "-p", "-S", "-200", "-t", "run").split("\n")
        self.assertIn("  5.) Keines von diesen L\u00e4ndern               1   14,3 %    2,6-51,3  #",
                      shown)

    @tags.native_only
    def test_messages_broken_within_80_columns_every_one_shown(self):
        """In a terminal wider than 80 columns each message is broken at blanks within 80,
        and every message and the count after them reach the screen."""
        bad = pathlib.Path(args.testdata) / "codes-bad.txt"
        term, workdir = start_in_terminal(self, args.auswertung, "--list", bad, then="; sleep 60")
        self.assertTrue(term.wait_for((workdir / "status").exists, 30))
        self.assertEqual((workdir / "status").read_text(), "1\n")
        shown = term.tmux("capture-pane", "-p", "-S", "-200", "-t", "run").rstrip("\n").split("\n")
        longest = max(shown, key=len)
        self.assertLessEqual(len(longest), 80, longest)
        words = " ".join(line.strip() for line in shown)
        for said in ['Zeile 1: "abc" ist keine ganze Zahl',
                     'Zeile 4: "12345" ist kein Teilnehmercode: keine f\u00fcnf Antworten ergeben '
                     'diese Zahl',
                     'Zeile 5: "147238409x" ist keine ganze Zahl',
                     "umfrage-auswertung: 5 Zeile(n) abgewiesen"]:
            self.assertIn(said, words)


class CodeEntryInTerminal(unittest.TestCase):
    """The operator types slips in: each code checked as it is typed, the file holding
    exactly the codes accepted."""

    def start(self):
        # The pane stays open after the run, so that what it showed can be read.
        term, workdir = start_in_terminal(self, args.auswertung, "--erfassen", "codes.txt",
                                          then="; sleep 60")
        self.assertTrue(term.wait_for(lambda: "Code 1:" in term.screen(), 30), term.screen())
        return term, workdir

    def type(self, term, text, then_shown):
        """Types a line once the screen has stood still, and waits for what it brings."""
        time.sleep(0.2)
        term.tmux("send-keys", "-t", "run", "-l", text)
        term.tmux("send-keys", "-t", "run", "Enter")
        shown = lambda: then_shown in "\n".join(term.screen())
        self.assertTrue(term.wait_for(shown, 10), term.screen())

    def stored(self, workdir):
        return (workdir / "codes.txt").read_bytes().replace(b"\r\n", b"\n")

    def test_codes_slips_and_the_repeated_code(self):
        term, workdir = self.start()
        self.type(term, "147238409", "gespeichert als Code 1 (Antworten 3 1 2 5 4).")
        self.type(term, "147238419", "übernehmen? (j/n)")
        self.type(term, "j", "Noch einmal speichern")  # the hint repeats the code before
        self.type(term, "n", "nicht gespeichert.")
        self.type(term, "14723840", "Tippfehler? vielleicht 147238409")
        self.type(term, "n", "\nCode 2:")
        self.type(term, "261720420", "gespeichert als Code 2 (Antworten 5 5 5 5 5).")
        self.type(term, "", "Erfassung beenden? (j/n)")
        self.type(term, "j", "2 Codes hinzugefügt; codes.txt enthält jetzt 2 Codes.")
        self.assertTrue(term.wait_for((workdir / "status").exists, 10))
        self.assertEqual((workdir / "status").read_text(), "0\n")
        self.assertEqual(self.stored(workdir), b"147238409\n261720420\n")

    def test_killed_right_after_a_confirmation(self):
        term, workdir = self.start()
        self.type(term, "147238409", "gespeichert als Code 1")
        self.signal_entry(workdir, signal.SIGKILL)
        self.assertTrue(term.wait_for((workdir / "status").exists, 10), term.screen())
        self.assertNotEqual((workdir / "status").read_text(), "0\n")
        self.assertEqual(self.stored(workdir), b"147238409\n")

    def signal_entry(self, workdir, number):
        """Signals the run, found by its folder (also Wine's process for the .exe), and not
        the shell that started it."""
        signalled = 0
        for process in pathlib.Path("/proc").iterdir():
            try:
                command = (process / "cmdline").read_bytes().split(b"\0")
                cwd = os.readlink(process / "cwd")
            except OSError:
                continue
            if b"--erfassen" in command and cwd == str(workdir) and not command[0].endswith(b"sh"):
                os.kill(int(process.name), number)
                signalled += 1
        self.assertGreater(signalled, 0)

    @tags.native_only
    def test_ctrl_c_ends_as_an_empty_line_does(self):
        term, workdir = self.start()
        self.type(term, "147238409", "gespeichert als Code 1")
        # What Ctrl+C sends; the terminal's own key would end the shell around the run too.
        self.signal_entry(workdir, signal.SIGINT)
        self.assertTrue(term.wait_for((workdir / "status").exists, 10), term.screen())
        self.assertIn("1 Code hinzugefügt; codes.txt enthält jetzt 1 Code.", term.screen())
        self.assertEqual((workdir / "status").read_text(), "0\n")
        self.assertEqual(self.stored(workdir), b"147238409\n")


@tags.windows_only
class DesktopWindow(unittest.TestCase):
    """umfrage-auswertung.exe started as from Explorer: under Wine in a terminal it has a
    console of its own, as after a double-click; under cmd it shares cmd's."""

    def setUp(self):
        if not args.emulator:
            self.skipTest("only Windows programs are started from a desktop")
        # The program beside the codes, as an operator keeps it; no browser is started.
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-desk-"))
        self.addCleanup(shutil.rmtree, self.folder)
        self.program = self.folder / pathlib.Path(args.auswertung).name
        shutil.copy2(args.auswertung, self.program)
        shutil.copy2(pathlib.Path(args.testdata) / "codes.txt", self.folder / "codes.txt")
        os.environ["WINEDLLOVERRIDES"] = "winebrowser.exe=d"
        self.addCleanup(os.environ.pop, "WINEDLLOVERRIDES")

    def start(self, *words):
        term, workdir = start_in_terminal(self, *words, then="; sleep 60")
        self.status = workdir / "status"
        return term

    def answer(self, term, text, then_shown):
        time.sleep(0.3)
        if text:
            term.tmux("send-keys", "-t", "run", "-l", text)
        term.tmux("send-keys", "-t", "run", "Enter")
        self.assertTrue(term.wait_for(lambda: then_shown in "\n".join(term.screen()), 20),
                        term.screen())

    def test_double_click_menu_enters_codes_and_makes_a_report(self):
        term = self.start(str(self.program))
        self.assertTrue(term.wait_for(lambda: "Bitte w\u00e4hlen (1-5):" in term.screen(), 30),
                        term.screen())
        self.assertIn("  2  Bericht einer Codedatei erstellen: alle Paare, auf Wunsch eine "
                      "Kreuztabelle", term.screen())
        self.answer(term, "1", "codes.txt neben dem Programm")
        self.answer(term, "", "Code 11:")  # beside the program
        self.answer(term, "147238409", "gespeichert als Code 11")
        self.answer(term, "", "Erfassung beenden? (j/n)")
        self.answer(term, "j", "enthält jetzt 11 Codes.")
        # A name typed is the program's neighbour too, wherever the window was started.
        self.answer(term, "2", "die Datei in dieses Fenster ziehen")
        self.answer(term, "codes.txt", "Kreuztabelle zweier Fragen")
        self.answer(term, "1,2", "Teilnehmercodes: 11, abgewiesene Zeilen: 0")
        written = "Bericht geschrieben: Z:" + str(self.folder / "codes-bericht.html").replace(
            "/", "\\")
        self.assertIn(written, "".join(term.screen()))
        # A failed action, then the end by the menu: a clean end.
        self.answer(term, "2", "die Datei in dieses Fenster ziehen")
        self.answer(term, "nichtda.txt", "Kreuztabelle zweier Fragen")
        self.answer(term, "", "Kein Bericht geschrieben")
        self.assertIn("  5  Beenden", term.screen())
        self.answer(term, "5", "")
        self.assertTrue(term.wait_for(self.status.exists, 20), term.screen())
        self.assertEqual(self.status.read_text(), "0\n")
        # The file's own line ends go on.
        self.assertEqual((self.folder / "codes.txt").read_bytes()[-11:], b"\n147238409\n")
        report = (self.folder / "codes-bericht.html").read_bytes()
        self.assertIn(b"<h2>Kreuztabelle: Frage 1 &#215; Frage 2</h2>", report)

    def test_names_typed_beyond_the_windows_code_pages(self):
        """Names typed into the window, each beside the look-alike the console's code pages
        would make of it: the file named is read and written, none other."""
        (self.folder / "Yilmaz.txt").write_bytes(b"147238409\n")
        (self.folder / "Y\u0131lmaz.txt").write_bytes(b"147238409\n147238409\n")
        (self.folder / "Umfrage Klasse 9b M\u00fcller.txt").write_bytes(b"147238409\n" * 3)
        (self.folder / "Sen.txt").write_bytes(b"147238409\n")
        (self.folder / "\u015een.txt").write_bytes(b"147238409\r\n")
        term = self.start(str(self.program))
        self.assertTrue(term.wait_for(lambda: "Bitte w\u00e4hlen (1-5):" in term.screen(), 30),
                        term.screen())
        self.answer(term, "2", "die Datei in dieses Fenster ziehen")
        self.answer(term, "Y\u0131lmaz.txt", "Kreuztabelle zweier Fragen")
        self.answer(term, "", "Teilnehmercodes: 2, abgewiesene Zeilen: 0")
        # Code page 1252 has no dotless i: the window shows its bytes, not an i.
        self.assertIn("\\Y\\xC4\\xB1lmaz-bericht.html", "".join(term.screen()))
        self.answer(term, "2", "die Datei in dieses Fenster ziehen")
        # As Windows types a dragged file's name: in quotes, for its blanks.
        self.answer(term, '"Umfrage Klasse 9b M\u00fcller.txt"', "Kreuztabelle zweier Fragen")
        self.answer(term, "", "Teilnehmercodes: 3, abgewiesene Zeilen: 0")
        self.assertIn("\\Umfrage Klasse 9b M\u00fcller-bericht.html", "".join(term.screen()))
        self.answer(term, "1", "codes.txt neben dem Programm")
        self.answer(term, "Klasse-9\u00e4.txt", "Code 1:")
        self.assertIn("Codes erfassen in Z:", "".join(term.screen()))
        self.assertIn("\\Klasse-9\u00e4.txt (neue Datei).", "".join(term.screen()))
        self.answer(term, "147238409", "gespeichert als Code 1")
        self.answer(term, "", "Erfassung beenden? (j/n)")
        self.answer(term, "j", "enth\u00e4lt jetzt 1 Code.")
        self.answer(term, "1", "codes.txt neben dem Programm")
        self.answer(term, "\u015een.txt", "Code 2:")
        self.answer(term, "58158110", "Code 3:")
        self.answer(term, "", "Erfassung beenden? (j/n)")
        self.answer(term, "j", "enth\u00e4lt jetzt 2 Codes.")
        self.answer(term, "5", "")
        self.assertTrue(term.wait_for(self.status.exists, 20), term.screen())
        self.assertEqual(self.status.read_text(), "0\n")
        self.assertTrue((self.folder / "Y\u0131lmaz-bericht.html").exists())
        self.assertFalse((self.folder / "Yilmaz-bericht.html").exists())
        self.assertTrue((self.folder / "Umfrage Klasse 9b M\u00fcller-bericht.html").exists())
        self.assertEqual((self.folder / "Klasse-9\u00e4.txt").read_bytes(), b"147238409\r\n")
        self.assertEqual((self.folder / "\u015een.txt").read_bytes(),
                         b"147238409\r\n58158110\r\n")
        self.assertEqual((self.folder / "Sen.txt").read_bytes(), b"147238409\n")
        self.assertEqual(sorted(p.name for p in self.folder.iterdir()), sorted([
            self.program.name, "codes.txt", "Yilmaz.txt", "Y\u0131lmaz.txt",
            "Y\u0131lmaz-bericht.html", "Umfrage Klasse 9b M\u00fcller.txt",
            "Umfrage Klasse 9b M\u00fcller-bericht.html", "Sen.txt", "\u015een.txt",
            "Klasse-9\u00e4.txt"]))

    def test_codes_beside_a_program_in_a_folder_beyond_the_code_pages(self):
        """The default codes.txt lies beside the program also in a folder whose name the ANSI
        code page lacks letters of, and not in its look-alike."""
        folder = self.folder / "Umfrage \u015een \u65e5\u672c"
        look_alike = self.folder / "Umfrage Sen"
        folder.mkdir()
        look_alike.mkdir()
        (look_alike / "codes.txt").write_bytes(b"147238409\n")
        program = folder / self.program.name
        shutil.copy2(self.program, program)
        term = self.start(str(program))
        self.assertTrue(term.wait_for(lambda: "Bitte w\u00e4hlen (1-5):" in term.screen(), 30),
                        term.screen())
        self.answer(term, "1", "codes.txt neben dem Programm")
        self.answer(term, "", "Code 1:")
        self.answer(term, "58158110", "gespeichert als Code 1")
        self.answer(term, "", "Erfassung beenden? (j/n)")
        self.answer(term, "j", "enth\u00e4lt jetzt 1 Code.")
        self.answer(term, "5", "")
        self.assertTrue(term.wait_for(self.status.exists, 20), term.screen())
        self.assertEqual(self.status.read_text(), "0\n")
        self.assertEqual((folder / "codes.txt").read_bytes(), b"58158110\r\n")
        self.assertEqual((look_alike / "codes.txt").read_bytes(), b"147238409\n")

    def test_dropped_names_beyond_the_windows_code_pages(self):
        """Files dropped on the program come as arguments: each report beside its own file."""
        term = None
        for name, look_alike in [("\u0110or\u0111evi\u0107", "\u00d0ordevic"),
                                 ("\u65e5\u672c", None), ("Y\u0131lmaz", "Yilmaz")]:
            with self.subTest(name=name):
                if term:
                    term.close()  # one window at a time
                codes = self.folder / (name + ".txt")
                codes.write_bytes(b"147238409\n" * 4)
                if look_alike:
                    (self.folder / (look_alike + ".txt")).write_bytes(b"147238409\n")
                term = self.start(str(self.program), str(codes))
                self.assertTrue(term.wait_for(
                    lambda: "Zum Schlie\u00dfen des Fensters die Eingabetaste dr\u00fccken." in
                    term.screen(), 30), term.screen())
                self.assertIn("  Teilnehmercodes: 4, abgewiesene Zeilen: 0", term.screen())
                term.tmux("send-keys", "-t", "run", "Enter")
                self.assertTrue(term.wait_for(self.status.exists, 20), term.screen())
                self.assertEqual(self.status.read_text(), "0\n")
                report = (self.folder / (name + "-bericht.html")).read_bytes()
                self.assertIn(b'<td class="n">4</td>', report[:4000])
                if look_alike:
                    self.assertFalse((self.folder / (look_alike + "-bericht.html")).exists())

    def test_dropped_file_gives_its_report_and_the_window_waits(self):
        codes = self.folder / "codes.txt"
        # One date for the dropped report and the one it is compared with, whatever the clock.
        os.environ["SOURCE_DATE_EPOCH"] = "1798000000"
        self.addCleanup(os.environ.pop, "SOURCE_DATE_EPOCH")
        term = self.start(str(self.program), str(codes))
        self.assertTrue(term.wait_for(lambda: "Zum Schlie\u00dfen des Fensters die Eingabetaste "
                                      "dr\u00fccken." in term.screen(), 30), term.screen())
        self.assertIn("  Teilnehmercodes: 10, abgewiesene Zeilen: 0", term.screen())
        time.sleep(1)
        self.assertFalse(self.status.exists(), "the window closed before Enter")
        term.tmux("send-keys", "-t", "run", "Enter")
        self.assertTrue(term.wait_for(self.status.exists, 20), term.screen())
        self.assertEqual(self.status.read_text(), "0\n")
        expected = subprocess.run([args.emulator, str(self.program), "--html", str(codes)],
                                  capture_output=True, check=True).stdout
        self.assertEqual((self.folder / "codes-bericht.html").read_bytes(), expected)

    def test_under_a_command_prompt_as_before(self):
        term = self.start("cmd", "/c", str(self.program), str(self.folder / "codes.txt"))
        self.assertTrue(term.wait_for(self.status.exists, 30), term.screen())
        self.assertEqual(self.status.read_text(), "0\n")
        self.assertIn("Teilnehmercodes gelesen: 10", term.tmux("capture-pane", "-p", "-S", "-100",
                                                               "-t", "run"))
        self.assertFalse((self.folder / "codes-bericht.html").exists())


class ClosedTerminal(unittest.TestCase):
    """A participant closes the window at a question: the interactive shell that started
    umfrage gets the hang-up, and no answers file may stay."""

    RUNS_PER_QUESTION = 20
    QUESTIONS = ["Welche Automarke bevorzugen sie ?", "Wo sind sie geboren ?",
                 "Haben Sie einen Bildungsabschluss ?", "Wie sieht ihr Familienzustand aus?",
                 "Wie fanden sie diese Umfrage ?"]

    @tags.native_only
    def test_closing_at_each_question_leaves_no_file(self):
        if shutil.which("tmux") is None:
            self.skipTest("tmux is not installed")
        top = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-hangup-"))
        self.addCleanup(shutil.rmtree, top)
        socket = f"umfrage-hangup-{os.getpid()}"
        tmux = lambda *words: subprocess.run(["tmux", "-L", socket, *words], capture_output=True,
                                             encoding="utf-8", errors="replace")
        self.addCleanup(tmux, "kill-server")
        runs = []
        for question in range(len(self.QUESTIONS)):
            for run in range(self.RUNS_PER_QUESTION):
                name = f"q{question}r{run}"
                folder = top / name
                folder.mkdir()
                tmux("-f", "/dev/null", "new-session", "-d", "-s", name, "-x", "100", "-y", "40",
                     "-c", str(folder), "bash --norc --noprofile -i")
                tmux("send-keys", "-t", name, f"'{os.path.abspath(args.umfrage)}'", "Enter")
                # Typed ahead during the pause, and read as the earlier answers.
                for answer in "3125"[:question]:
                    tmux("send-keys", "-t", name, answer, "Enter")
                runs.append((name, folder, self.QUESTIONS[question]))
        for name, folder, question in runs:
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline:
                screen = tmux("capture-pane", "-p", "-t", name).stdout
                if screen.lstrip("\n").startswith(question + "\n"):
                    break
                time.sleep(0.1)
            else:
                self.fail(f"{name} never showed {question!r}: {screen!r}")
        for name, _, _ in runs:
            tmux("kill-session", "-t", name)
        # Each run has ended once no process works in its folder any more.
        def running_in_top():
            for process in pathlib.Path("/proc").iterdir():
                try:
                    if pathlib.Path(os.readlink(process / "cwd")).is_relative_to(top):
                        return True
                except OSError:
                    continue
            return False
        deadline = time.monotonic() + 30
        while running_in_top() and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertFalse(running_in_top(), "a run outlived its closed terminal")
        left = [str(path) for path in top.rglob("*") if path.is_file()]
        self.assertEqual(left, [])

if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--umfrage", required=True)
    parser.add_argument("--auswertung", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--emulator", help="runs the program, as Wine runs a Windows one")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
