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


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--umfrage", required=True)
    parser.add_argument("--auswertung", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--emulator", help="runs the program, as Wine runs a Windows one")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
