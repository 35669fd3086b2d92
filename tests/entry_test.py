"""End-to-end runs of umfrage-auswertung --erfassen: the operator's slips, and set-ups in
which the code file or the input is not what entry expects."""

import argparse
import os
import pathlib
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import evaluator_runs
import memory_limit
import tags
from evaluator_runs import own_c_bytes, text

args = None

HEAD = b"Je Zeile einen Code eingeben; eine leere Zeile beendet die Erfassung.\n\n"


def enter(path, stdin=b"", cwd=None, **popen):
    """Runs entry into `path` under the C locale; `stdin` is bytes or an open file."""
    # LeakSanitizer cannot work under ptrace, which some cases use.
    return evaluator_runs.evaluate("--erfassen", str(path), stdin=stdin, cwd=cwd,
                                   prefix=popen.pop("prefix", []), check_leaks=False,
                                   timeout=60, **popen)


class Slips(unittest.TestCase):
    """What a hand does at the keyboard with 300 slips beside it."""

    def test_letters_for_digits_questions_asked_again_and_enter_once_too_often(self):
        with tempfile.TemporaryDirectory() as folder:
            codes = pathlib.Path(folder) / "codes.txt"
            codes.write_bytes(b"147238409\nabc\n12345\n")
            run = enter(codes, cwd=folder, stdin=(
                b"26172O42O\nj\n"      # O for 0: its code offered
                b"\nn\n"               # Enter once too often: not the end
                b"197862815\nx\nJa\n"  # 4 2 - - -, asked, and asked again
                b"\nj\n"))
            self.assertEqual((run.returncode, run.stderr), (0, b""))
            self.assertEqual(run.stdout, text(
                b"Codes erfassen in " + bytes(codes) +
                own_c_bytes(" (enthält bisher 1 Code und 2 Zeilen, die keine Codes sind).\n") +
                HEAD + own_c_bytes(
                    'Code 2:   "26172O42O" ist kein Teilnehmercode (Buchstabe statt Ziffer?).\n'
                    "  Tippfehler? vielleicht 261720420 - Zettel prüfen; übernehmen? (j/n)"
                    "   gespeichert als Code 2 (Antworten 5 5 5 5 5).\n"
                    "Code 3:   Erfassung beenden? (j/n) "
                    "Code 3:   Dieser Code enthält keine fünf Antworten (unvollständig).\n"
                    "  Trotzdem speichern? (j/n)   Bitte j (ja) oder n (nein) eingeben.\n"
                    "  Trotzdem speichern? (j/n)   gespeichert als Code 3 (Antworten 4 2 - - -).\n"
                    "Code 4:   Erfassung beenden? (j/n) \n"
                    "2 Codes hinzugefügt; ") +
                bytes(codes) + own_c_bytes(" enthält jetzt 3 Codes.\n")))
            self.assertEqual(codes.read_bytes(), b"147238409\nabc\n12345\n261720420\n197862815\n")


class HostileSetUps(unittest.TestCase):
    """Each ends with status 2 and a reason, or as a clean entry, and leaves the code file
    well-formed: every line a whole one."""

    def assertRefused(self, run, message):
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertIn(own_c_bytes(message), run.stderr)
        self.assertNotIn(b"Code 1:", run.stdout)

    def test_no_file_of_its_own(self):
        with tempfile.TemporaryDirectory() as folder:
            cases = [(folder, "ist ein Ordner; Codes werden nur in eine Datei erfasst"),
                     (pathlib.Path(folder) / "fehlt" / "codes.txt",
                      "codes.txt: kann nicht geschrieben werden: Ordner nicht gefunden")]
            if args.emulator:
                cases.append(("NUL", "ist ein Gerät, keine Datei"))
            else:
                fifo = pathlib.Path(folder) / "fifo"
                os.mkfifo(fifo)
                cases += [("/dev/full", "ist ein Gerät, keine Datei"),
                          ("/dev/zero", "ist ein Gerät, keine Datei"),
                          (fifo, "ist eine Pipe (FIFO), keine Datei")]
            for path, message in cases:
                with self.subTest(path=path):
                    self.assertRefused(enter(path), message)

    def test_no_code_file_takes_codes(self):
        """A file that is no text, or an export of the evaluation without a code in it,
        stays as it is; a code file whose first byte is a slip takes them."""
        testdata = pathlib.Path(args.testdata)
        not_text = "ist keine Textdatei, sondern etwa ein Programm, eine Excel-Tabelle"
        not_codes = "keine Datei mit Teilnehmercodes; erfasst wird in eine Codedatei"
        cases = [("program", b"\x7fELF\x02\x01\x01\x00" + bytes(56), not_text),
                 ("umfrage.xlsx", b"PK\x03\x04\x14\x00\x06\x00[Content_Types].xml", not_text),
                 ("alt.xls", b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(8), not_text),
                 ("zero.txt", b"147238409\n" * 7000 + b"\x00\n", not_text),
                 ("codes.csv", (testdata / "codes.csv").read_bytes(), "ist ein Bericht (CSV)"),
                 ("codes.sps", (testdata / "codes.sps").read_bytes(), "ist ein Bericht (SPSS"),
                 ("codes.R", (testdata / "codes.R").read_bytes(), "ist ein Bericht (R-Skript)"),
                 ("codes.table", (testdata / "codes.table").read_bytes(),
                  "ist ein Bericht (Ergebnistabelle)"),
                 ("codes.list", (testdata / "codes.list").read_bytes(),
                  "ist eine Liste der Auswertung (--list), " + not_codes),
                 ("codes.html", (testdata / "codes.html").read_bytes(), "ist ein Bericht (HTML)")]
        with tempfile.TemporaryDirectory() as folder:
            for name, data, message in cases:
                with self.subTest(name=name):
                    path = pathlib.Path(folder) / name
                    path.write_bytes(data)
                    self.assertRefused(enter(path, stdin=b"147238409\n\n"), message)
                    self.assertEqual(path.read_bytes(), data)
            for name, data in [("lt.txt", b"<147238409\n"),
                               # a list's line among codes is one rejected line
                               ("mixed.txt", b"147238409 3 1 2 5 4\n58158110\n")]:
                with self.subTest(name=name):
                    path = pathlib.Path(folder) / name
                    path.write_bytes(data)
                    run = enter(path, stdin=b"147238409\n\n")
                    self.assertEqual(run.returncode, 0, run.stderr)
                    self.assertIn(b"1 Zeile, die kein Code ist", run.stdout)
                    self.assertEqual(path.read_bytes(), data + b"147238409\n")

    # Wine gives a standard input read from a file no file identity to compare.
    @tags.native_only
    def test_not_the_file_standard_input_reads(self):
        with tempfile.TemporaryDirectory() as folder:
            codes = pathlib.Path(folder) / "codes.txt"
            codes.write_bytes(b"147238409\n")
            link = pathlib.Path(folder) / "link.txt"
            link.symlink_to(codes)
            hard_link = pathlib.Path(folder) / "hard.txt"
            os.link(codes, hard_link)
            for path in [codes, link, hard_link]:
                with self.subTest(path=path), open(codes, "rb") as stdin:
                    self.assertRefused(enter(path, stdin=stdin), "ist auch die Standardeingabe; "
                                       "die Erfassung würde ihre eigenen Codes wieder lesen")
            self.assertEqual(codes.read_bytes(), b"147238409\n")

    @tags.native_only
    def test_a_huge_line_is_read_past_in_bounded_memory(self):
        """1 GB of NULs without a line end, then a code: the peak memory stays small, and
        under a limit on memory nothing fails for want of it."""
        limit = 64 << 20
        cases = [("no limit", None)]
        if not memory_limit.sanitized(args.auswertung):
            cases.append(("64 MiB of addresses", memory_limit.limited_to(limit)))
        for name, preexec in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                codes = pathlib.Path(folder) / "codes.txt"
                env = dict(os.environ, LC_ALL="C")
                process = subprocess.Popen([args.auswertung, "--erfassen", str(codes)],
                                           stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT, env=env, preexec_fn=preexec)
                with tempfile.NamedTemporaryFile() as shown:
                    copier = subprocess.Popen(["cat"], stdin=process.stdout, stdout=shown)
                    process.stdout.close()
                    chunk = bytes(1 << 20)
                    for _ in range(1000):
                        process.stdin.write(chunk)
                    process.stdin.write(b"\n147238409\n")
                    process.stdin.flush()
                    # Its own peak, while it waits for the next code: the run's figure after
                    # its end would include the test's own, from before the program started.
                    deadline = time.monotonic() + 60
                    while b"Code 2: " not in pathlib.Path(shown.name).read_bytes() and \
                            time.monotonic() < deadline:
                        time.sleep(0.05)
                    status = pathlib.Path(f"/proc/{process.pid}/status").read_text()
                    peak = int(re.search(r"VmHWM:\s+(\d+) kB", status).group(1)) << 10
                    process.stdin.write(b"\nj\n")
                    process.stdin.close()
                    process.wait(timeout=60)
                    copier.wait(timeout=60)
                    output = pathlib.Path(shown.name).read_bytes()
                self.assertEqual(process.returncode, 0, output[-2000:])
                self.assertIn(b'..." ist zu lang fuer einen Teilnehmercode; nicht gespeichert.\n'
                              b"Code 1:   gespeichert als Code 1", output)
                self.assertEqual(codes.read_bytes(), b"147238409\n")
                print(f"\n{name}: peak resident memory {peak / (1 << 20):.1f} MiB for 1 GB "
                      "of input", file=sys.stderr)
                self.assertLess(peak, 100 << 20)

    @tags.native_only
    def test_a_file_size_limit_cuts_the_torn_line_off(self):
        """ulimit -f: 6 bytes of the code fit below the limit, the rest fails (EFBIG)."""
        with tempfile.TemporaryDirectory() as folder:
            codes = pathlib.Path(folder) / "codes.txt"
            earlier = b"147238409\n" * 409  # 4,090 bytes
            codes.write_bytes(earlier)
            limit = lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))
            run = enter(codes, stdin=b"261720420\n\nj\n", preexec_fn=limit)
            self.assertCutOff(run, "Datei zu gross")
            self.assertEqual(codes.read_bytes(), earlier)

    def assertCutOff(self, run, reason):
        self.assertEqual(run.returncode, 2, run.stderr)
        self.assertIn(f"Code 410:   Schreiben fehlgeschlagen ({reason}): der Code 261720420 "
                      "wurde nicht gespeichert.\n".encode(), run.stdout)
        self.assertIn(f"codes.txt: Schreiben fehlgeschlagen ({reason}); 0 Codes wurden "
                      "gespeichert, der Code 261720420 nicht\n".encode(), run.stderr)

    @tags.native_only
    def test_a_full_disk_cuts_the_torn_line_off(self):
        """A 4 KiB file system of its own, in a mount namespace of the test's own, with 6
        bytes free."""
        if shutil.which("unshare") is None:
            self.skipTest("unshare is missing (util-linux)")
        with tempfile.TemporaryDirectory() as folder:
            earlier = b"147238409\n" * 409
            (pathlib.Path(folder) / "earlier.txt").write_bytes(earlier)
            disk = pathlib.Path(folder) / "disk"
            disk.mkdir()
            script = ('mount -t tmpfs -o size=4k tmpfs "$1" && cp "$1/../earlier.txt" '
                      '"$1/codes.txt" && printf "261720420\\n\\nj\\n" | "$2" --erfassen '
                      '"$1/codes.txt"; status=$?; cp "$1/codes.txt" "$1/../left.txt"; '
                      'exit $status')
            run = subprocess.run(["unshare", "-rm", "sh", "-c", script, "sh", str(disk),
                                  args.auswertung], capture_output=True, timeout=60,
                                 env=dict(os.environ, LC_ALL="C"))
            if b"mount" in run.stderr and run.returncode != 2:
                self.skipTest(f"no file system of its own here: {run.stderr.decode()}")
            self.assertCutOff(run, "Datentraeger voll")
            self.assertEqual((pathlib.Path(folder) / "left.txt").read_bytes(), earlier)

    @tags.native_only
    def test_failed_calls_are_said_as_they_are(self):
        """A call for the second code fails (injected by strace): a failed sync leaves that
        code in the file and says it is not safely on the disk instead of confirming it; a
        failed look for the file's end stores nothing and says why."""
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        for call, shown, said, stored in [
                ("fsync",
                 b"Code 2:   Der Code 261720420 steht als Code 2 in der Datei, aber der "
                 b"Datentraeger hat das Speichern nicht bestaetigt (Ein-/Ausgabefehler); ob er "
                 b"erhalten bleibt, ist nicht sicher.\n",
                 b"codes.txt: Sichern auf dem Datentraeger fehlgeschlagen (Ein-/Ausgabefehler); "
                 b"1 Code wurde gespeichert, der Code 261720420 steht in der Datei, ist aber "
                 b"nicht sicher gespeichert\n",
                 b"147238409\n261720420\n"),
                ("lseek",
                 b"Code 2:   Schreiben fehlgeschlagen (Ein-/Ausgabefehler): der Code 261720420 "
                 b"wurde nicht gespeichert.\n",
                 b"codes.txt: Schreiben fehlgeschlagen (Ein-/Ausgabefehler); 1 Code wurde "
                 b"gespeichert, der Code 261720420 nicht\n",
                 b"147238409\n")]:
            with self.subTest(call), tempfile.TemporaryDirectory() as folder:
                codes = pathlib.Path(folder) / "codes.txt"
                run = enter(codes, stdin=b"147238409\n261720420\n58158110\n\nj\n",
                            prefix=["strace", "-o", os.devnull, "-e", f"trace={call}", "-e",
                                    f"inject={call}:error=EIO:when=2"])
                if b"ptrace" in run.stderr:
                    self.skipTest(f"strace cannot trace here: {run.stderr.decode()}")
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertTrue(run.stdout.endswith(shown), run.stdout)
                self.assertTrue(run.stderr.endswith(said), run.stderr)
                self.assertEqual(codes.read_bytes(), stored)

    def enter_traced(self, path, stdin, *options, cwd=None):
        """Entry into `path` with strace's `options` on that file's calls."""
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        run = enter(path, stdin=stdin, cwd=cwd,
                    prefix=["strace", "--quiet=attach,personality,exit,path-resolution",
                            "-o", os.devnull, "-P", str(path), *options])
        if b"ptrace" in run.stderr:
            self.skipTest(f"strace cannot trace here: {run.stderr.decode()}")
        return run

    @tags.native_only
    def test_a_write_that_stores_nothing_and_names_no_error_is_a_full_disk(self):
        """The file's write for the second code returns 0 (injected by strace). Nothing of
        that code was written, so nothing is cut off: a cut that would fail is not tried."""
        with tempfile.TemporaryDirectory() as folder:
            codes = pathlib.Path(folder) / "codes.txt"
            codes.write_bytes(b"147238409\n")
            run = self.enter_traced(codes, b"58158110\n261720420\n\nj\n",
                                    "-e", "trace=write,ftruncate",
                                    "-e", "inject=write:retval=0:when=2",
                                    "-e", "inject=ftruncate:error=EIO")
            self.assertEqual(run.returncode, 2, run.stderr)
            self.assertTrue(run.stdout.endswith(
                b"Code 3:   Schreiben fehlgeschlagen (Datentraeger voll): der Code 261720420 "
                b"wurde nicht gespeichert.\n"), run.stdout)
            self.assertEqual(run.stderr, b"umfrage-auswertung: " + bytes(codes) + b": Schreiben "
                             b"fehlgeschlagen (Datentraeger voll); 1 Code wurde gespeichert, der "
                             b"Code 261720420 nicht\n")
            self.assertEqual(codes.read_bytes(), b"147238409\n58158110\n")

    @tags.native_only
    def test_a_short_write_goes_on_where_it_stopped(self):
        """The file's write for the code stores nothing and says 1 byte (injected by strace):
        the rest of the line is written after it, and the code is stored as written."""
        with tempfile.TemporaryDirectory() as folder:
            codes = pathlib.Path(folder) / "codes.txt"
            codes.write_bytes(b"147238409\n")
            run = self.enter_traced(codes, b"58158110\n\nj\n", "-e", "trace=write",
                                    "-e", "inject=write:retval=1:when=1")
            self.assertEqual((run.stderr, run.returncode), (b"", 0))
            self.assertIn(b"gespeichert als Code 2", run.stdout)
            self.assertEqual(codes.read_bytes(), b"147238409\n8158110\n")

    @tags.native_only
    def test_a_file_that_cannot_be_set_to_blocking_writes_is_refused(self):
        """Opened without blocking, the file is set to blocking writes; when reading or
        setting its flags fails (injected by strace), nothing is entered."""
        for when in [1, 2]:
            with self.subTest(when=when), tempfile.TemporaryDirectory() as folder:
                codes = pathlib.Path(folder) / "codes.txt"
                codes.write_bytes(b"147238409\n")
                run = self.enter_traced("codes.txt", b"58158110\n\nj\n", "-e", "trace=fcntl",
                                        "-e", f"inject=fcntl:error=EIO:when={when}", cwd=folder)
                self.assertEqual((run.stdout, run.stderr, run.returncode),
                                 (b"", b"umfrage-auswertung: codes.txt: kann nicht geschrieben "
                                  b"werden: Ein-/Ausgabefehler\n", 2))
                self.assertEqual(codes.read_bytes(), b"147238409\n")

    @tags.native_only
    def test_a_dialogue_that_cannot_be_held_stores_nothing_unconfirmed(self):
        """500 codes typed at a dialogue nobody can see or whose input cannot be read: the
        entry ends before the first code it could not confirm, with status 2 and the reason;
        a stream known to fail from the start creates no file either."""
        typed = "".join("147238409\\n" for _ in range(500))
        nothing = "es wurde nichts erfasst"
        unseen = "Standardausgabe: Schreiben fehlgeschlagen, keine Eingabe kann bestaetigt werden"
        cases = [
            ("output closed", f"printf '{typed}' | B >&-",
             "Standardausgabe: Schreiben fehlgeschlagen (ist nicht geoeffnet), " + nothing, None),
            ("output full", f"printf '{typed}' | B > /dev/full",
             "c.txt: " + unseen + "; 0 Codes wurden gespeichert\n", b""),
            ("output a pipe closed, SIGPIPE ignored",
             f"trap '' PIPE; printf '{typed}' | {{ sleep 0.3; B; echo $? > status; }} | "
             "exec 0<&-; exit $(cat status)",
             "c.txt: " + unseen + "; 0 Codes wurden gespeichert\n", b""),
            ("input closed", "B <&-",
             "Standardeingabe: Lesefehler (ist nicht geoeffnet), " + nothing, None),
            ("input a folder", "B < .",
             "Standardeingabe: Lesefehler (ist ein Ordner), " + nothing, None),
        ]
        for name, script, message, stored in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                # The pipe's reader has closed it before the entry first writes.
                script = script.replace("B", f'"{args.auswertung}" --erfassen c.txt', 1)
                run = subprocess.run(["sh", "-c", script], capture_output=True, cwd=folder,
                                     timeout=60, env=dict(os.environ, LC_ALL="C"))
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(b"umfrage-auswertung: " + message.encode(), run.stderr)
                codes = pathlib.Path(folder) / "c.txt"
                self.assertEqual(codes.read_bytes() if codes.exists() else None, stored)

    @tags.native_only
    def test_a_read_error_ends_the_entry_with_status_2(self):
        """The second read of standard input fails (injected by strace), after two codes:
        they stay stored, and the end is said to be a read error, not the input's end."""
        with tempfile.TemporaryDirectory() as folder:
            typed = pathlib.Path(folder) / "typed.txt"
            typed.write_bytes(b"147238409\n261720420\n")
            codes = pathlib.Path(folder) / "codes.txt"
            with open(typed, "rb") as stdin:
                run = enter(codes, stdin=stdin,
                            prefix=["strace", "-o", os.devnull, "-P", str(typed),
                                    "-e", "trace=read", "-e", "inject=read:error=EIO:when=2"])
            if b"ptrace" in run.stderr:
                self.skipTest(f"strace cannot trace here: {run.stderr.decode()}")
            self.assertEqual(run.returncode, 2, run.stderr)
            self.assertEqual(run.stderr, b"umfrage-auswertung: Standardeingabe: Lesefehler; "
                                         b"2 Codes wurden gespeichert\n")
            self.assertEqual(codes.read_bytes(), b"147238409\n261720420\n")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--auswertung", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--emulator", help="runs the programs, as Wine runs Windows ones")
    args, rest = parser.parse_known_args()
    evaluator_runs.set_up(args.auswertung, args.emulator)
    unittest.main(argv=[sys.argv[0]] + rest)
