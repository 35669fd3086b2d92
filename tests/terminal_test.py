"""umfrage in a real terminal (tmux) under a UTF-8 locale: every screen starts at the top
of a cleared window, and "Ländern" reads right.

Under Wine the Windows build clears through cmd.exe's cls, as on Windows.
"""

import argparse
import os
import pathlib
import shutil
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
        # The pane stays open after the run, so that what it showed can be read.
        term, workdir = start_in_terminal(self, args.auswertung, codes, then="; sleep 60")
        self.assertTrue(term.wait_for((workdir / "status").exists, 30))
        self.assertEqual((workdir / "status").read_text(), "0\n")
        shown = term.tmux("capture-pane", "-p", "-S", "-200", "-t", "run").split("\n")
        self.assertIn("  5.) Keines von diesen L\u00e4ndern                        1   14.3 %  ###",
                      shown)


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
        time.sleep(2)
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
