"""End-to-end runs of the built umfrage with piped input, natively or under Wine.

Each test takes the full welcome pause; CTest runs them side by side, except those that
share one Wine prefix (and so one drive C).
"""

import argparse
import os
import pathlib
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import tags
import transcript

WELCOME_PAUSE_SECONDS = 8.0
NOBODY = 65534
ANSWERS = b"31254"

# Every signal whose default action ends the process, and those of them that dump core.
ENDING_SIGNALS = [getattr(signal, name) for name in (
    "SIGHUP", "SIGINT", "SIGQUIT", "SIGILL", "SIGTRAP", "SIGABRT", "SIGBUS", "SIGFPE", "SIGUSR1",
    "SIGSEGV", "SIGUSR2", "SIGPIPE", "SIGALRM", "SIGTERM", "SIGSTKFLT", "SIGXCPU", "SIGXFSZ",
    "SIGVTALRM", "SIGPROF", "SIGIO", "SIGPWR", "SIGSYS", "SIGRTMIN", "SIGRTMAX")
    if hasattr(signal, name)]
# The real-time signals the C library keeps for itself (glibc: 32 and 33), below its SIGRTMIN;
# sent from outside they end a process as any real-time signal does.
RESERVED_SIGNALS = list(range(32, signal.SIGRTMIN)) if hasattr(signal, "SIGRTMIN") else []
DUMPING_SIGNALS = {signal.SIGQUIT, signal.SIGILL, signal.SIGTRAP, signal.SIGABRT, signal.SIGBUS,
                   signal.SIGFPE, signal.SIGSEGV, signal.SIGXCPU, signal.SIGXFSZ, signal.SIGSYS}
# How long the answers file stands in a stretched run before the run goes on.
WINDOW_SECONDS = 2.0

args = None


def golden_stdout() -> bytes:
    data = (pathlib.Path(args.testdata) / "transcript-31254.txt").read_bytes()
    if args.emulator:
        # Windows writes text mode line ends; Wine's cls writes nothing to a pipe.
        return transcript.standard_output(data, b"", b"\r\n")
    return transcript.standard_output(data, transcript.POSIX_CLEAR)


def unlimited_cores():
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,) * 2)


def traced_environment():
    """The environment of a run under strace. LeakSanitizer cannot work under ptrace; and
    in the sanitizer build the faults' signals and core dumps are left to the program, as
    they are in every other build."""
    env = dict(os.environ)
    env["ASAN_OPTIONS"] = ":".join(filter(None, [
        env.get("ASAN_OPTIONS"), "detect_leaks=0", "disable_coredump=0", "handle_segv=0",
        "handle_sigbus=0", "handle_sigfpe=0", "handle_sigill=0", "handle_abort=0"]))
    return env


@tags.drive_c
class EndToEnd(unittest.TestCase):
    def setUp(self):
        # The program runs from a copy that any account can read, so that a test can run
        # it as an unprivileged participant.
        self.workdir = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-e2e-"))
        self.addCleanup(shutil.rmtree, self.workdir)
        os.chmod(self.workdir, 0o755)
        self.program = self.workdir / pathlib.Path(args.umfrage).name
        shutil.copy2(args.umfrage, self.program)
        if args.emulator:
            self.answers_dir = pathlib.Path(os.environ["WINEPREFIX"]) / "drive_c"
            self.answers_file = self.answers_dir / "Umfrage.txt"
        else:
            self.answers_dir = self.workdir
            self.answers_file = self.workdir / "C:\\Umfrage.txt"
        self.addCleanup(self.answers_file.unlink, missing_ok=True)

    def cores_in(self, folder):
        return [path.name for path in folder.iterdir() if path.name.startswith("core")]

    def core_can_be_written(self, folder):
        """Whether a dumpable process that aborts in `folder`, its core-size limit raised,
        leaves a core there with the machine's core_pattern."""
        try:
            pattern = pathlib.Path("/proc/sys/kernel/core_pattern").read_text().strip()
        except OSError:
            return False
        if pattern.startswith("|") or "/" in pattern:
            return False
        subprocess.run([sys.executable, "-c", "import os; os.abort()"], cwd=folder,
                       preexec_fn=unlimited_cores, timeout=60)
        cores = self.cores_in(folder)
        for name in cores:
            (folder / name).unlink()
        return bool(cores)

    def run_umfrage(self, stdin, as_participant=False, locale=None):
        command = ([args.emulator] if args.emulator else []) + [str(self.program)]
        env = dict(os.environ)
        if locale:
            env["LC_ALL"] = locale
        if as_participant and os.geteuid() == 0:
            command = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}", "--clear-groups"] + command
            if args.emulator:
                env["HOME"] = str(pathlib.Path(env["WINEPREFIX"]).parent)
        started = time.monotonic()
        done = subprocess.run(command, cwd=self.workdir, stdin=stdin, capture_output=True,
                              env=env, timeout=120)
        self.seconds = time.monotonic() - started
        return done

    def run_piped(self, data, **kwargs):
        with tempfile.TemporaryFile() as stdin:
            stdin.write(data)
            stdin.seek(0)
            return self.run_umfrage(stdin, **kwargs)

    def read_only_folder(self):
        os.chmod(self.answers_dir, 0o555)
        self.addCleanup(os.chmod, self.answers_dir, 0o755)

    def assertCleanRun(self, run):
        self.assertEqual(run.stderr, b"")
        self.assertEqual(run.returncode, 0)
        self.assertFalse(self.answers_file.exists())

    # Piped output keeps the byte 0xE4 even where a terminal would get UTF-8.
    def test_golden_output_and_full_pause(self):
        run = self.run_piped(transcript.golden_input(args.testdata), locale="C.UTF-8")
        self.assertEqual(run.stdout, golden_stdout())
        self.assertCleanRun(run)
        self.assertGreaterEqual(self.seconds, WELCOME_PAUSE_SECONDS)

    # On Windows this holds only because nothing keeps the file open while deleting it.
    def test_left_over_file_is_removed_and_ignored(self):
        self.answers_file.write_bytes(b"99999")
        run = self.run_piped(transcript.golden_input(args.testdata))
        self.assertEqual(run.stdout, golden_stdout())
        self.assertCleanRun(run)

    @tags.participant
    def test_folder_that_cannot_be_written(self):
        self.read_only_folder()
        run = self.run_piped(transcript.golden_input(args.testdata), as_participant=True)
        self.assertEqual(run.stdout, golden_stdout())
        self.assertCleanRun(run)

    @tags.participant
    def test_stale_file_that_cannot_be_deleted_or_written(self):
        self.answers_file.write_bytes(b"99999")
        os.chmod(self.answers_file, 0o444)
        self.read_only_folder()
        run = self.run_piped(transcript.golden_input(args.testdata), as_participant=True)
        self.assertEqual(run.stdout, golden_stdout())
        self.assertEqual(run.stderr, b"")
        self.assertEqual(self.answers_file.read_bytes(), b"99999")

    # The participant's own leftover, not deletable but writable: emptied at the start, so
    # that the left-over answers do not stay on disk. (Natively the file is the
    # participant's; Windows does not compare owners.)
    @tags.participant
    def test_file_that_cannot_be_deleted_is_emptied(self):
        self.answers_file.write_bytes(b"55555")
        os.chmod(self.answers_file, 0o666)
        if not args.emulator and os.geteuid() == 0:
            os.chown(self.answers_file, NOBODY, NOBODY)
        self.read_only_folder()
        run = self.run_piped(transcript.golden_input(args.testdata), as_participant=True)
        self.assertEqual(run.stdout, golden_stdout())
        self.assertEqual((run.stderr, run.returncode), (b"", 0))
        self.assertEqual(self.answers_file.read_bytes(), b"")

    # Another account's file at the path, writable by everyone: neither emptied nor
    # deleted, whether the run may delete it (as root) or not (an ordinary account in a
    # sticky folder); the run makes no file and takes the code from its answers.
    @tags.native_only
    def test_another_accounts_file_is_left_alone(self):
        if os.geteuid() != 0:
            self.skipTest("a second account needs root")
        for as_participant, owner in ((False, NOBODY), (True, 0)):
            with self.subTest(as_participant=as_participant):
                os.chmod(self.answers_dir, 0o1777)
                self.addCleanup(os.chmod, self.answers_dir, 0o755)
                self.answers_file.write_bytes(b"55555")
                os.chown(self.answers_file, owner, owner)
                os.chmod(self.answers_file, 0o666)
                run = self.run_piped(transcript.golden_input(args.testdata),
                                     as_participant=as_participant)
                self.assertEqual(run.stdout, golden_stdout())
                self.assertEqual((run.stderr, run.returncode), (b"", 0))
                self.assertEqual(self.answers_file.read_bytes(), b"55555")
                self.assertEqual(os.stat(self.answers_file).st_nlink, 1)
                self.answers_file.unlink()

    def test_no_standard_input(self):
        run = self.run_umfrage(subprocess.DEVNULL)
        no_answers_code = b"815"  # "00000" spells 0
        self.assertEqual(run.stdout, golden_stdout().replace(transcript.GOLDEN_CODE, no_answers_code))
        self.assertCleanRun(run)

    def test_binary_noise(self):
        noise = bytes(range(256)) * 4 + b"\0" * 100 + b"\xff" * (1 << 20)
        run = self.run_piped(noise)
        self.assertRegex(run.stdout, transcript.code_pattern(golden_stdout()))
        self.assertCleanRun(run)


    # A link at the path is never followed: its target is neither written nor emptied
    # nor deleted, and the code is right; also where the target's path is too long for
    # Windows' usual buffers (MAX_PATH, 260).
    def test_link_at_the_path_is_not_followed(self):
        long_folder = self.workdir / ("d" * 100) / ("e" * 100) / ("f" * 100)
        long_folder.mkdir(parents=True)
        for content, target in [(None, self.workdir / "foreign.txt"),
                                (b"someone else's file", self.workdir / "foreign.txt"),
                                (b"someone else's file", long_folder / "foreign.txt")]:
            with self.subTest(dangling=content is None, path_length=len(str(target))):
                target.unlink(missing_ok=True)
                if content is not None:
                    target.write_bytes(content)
                self.answers_file.unlink(missing_ok=True)
                os.symlink(target, self.answers_file)
                run = self.run_piped(transcript.golden_input(args.testdata))
                self.assertEqual(run.stdout, golden_stdout())
                if args.emulator and content is not None:
                    # Wine cannot remove a link without its target: it is left alone.
                    self.assertEqual((run.stderr, run.returncode), (b"", 0))
                else:
                    self.assertCleanRun(run)
                if content is None:
                    self.assertFalse(target.exists())
                else:
                    self.assertEqual(target.read_bytes(), content)

    @tags.native_only
    def test_fifo_at_the_path_holds_nothing(self):
        os.mkfifo(self.answers_file)
        run = self.run_piped(transcript.golden_input(args.testdata))
        self.assertEqual(run.stdout, golden_stdout())
        self.assertCleanRun(run)

    # Created exclusively, not through a link, for its owner only, once the ending handlers
    # are in place; deleted before the closing screen is written.
    @tags.native_only
    def test_file_is_made_for_its_owner_only_and_gone_before_the_closing_screen(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        trace = self.workdir / "trace"
        # LeakSanitizer cannot work under ptrace; every other run of the sanitizer build
        # checks for leaks.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        with tempfile.TemporaryFile() as stdin:
            stdin.write(transcript.golden_input(args.testdata))
            stdin.seek(0)
            traced = subprocess.run(["strace", "-f", "-s", "200", "-o", str(trace), "-e",
                                     "trace=openat,unlink,write,rt_sigaction", str(self.program)],
                                    cwd=self.workdir, stdin=stdin, capture_output=True,
                                    timeout=120, env=env)
        self.assertEqual(traced.returncode, 0, traced.stderr[-2000:])
        calls = trace.read_text().splitlines()
        created = [i for i, c in enumerate(calls) if "Umfrage.txt" in c and "O_CREAT" in c]
        self.assertEqual(len(created), 1, calls)
        self.assertRegex(calls[created[0]], r"O_WRONLY\|O_CREAT\|O_EXCL\|O_NOCTTY\|O_NONBLOCK\|"
                         r"O_NOFOLLOW\|O_CLOEXEC, 0600\) = \d+")
        removed = [i for i, c in enumerate(calls) if c.split()[1].startswith("unlink(")
                   and "Umfrage.txt" in c and c.endswith("= 0")]
        closing = [i for i, c in enumerate(calls) if "ihr Code lautet" in c]
        self.assertTrue(removed and closing, calls)
        self.assertLess(created[0], removed[0])
        self.assertLess(removed[0], closing[0])
        # The ending handlers are in place before the file exists: its time holds none of
        # their calls.
        self.assertEqual([c for c in calls[created[0]:removed[0]] if "rt_sigaction(" in c], [])
        self.assertTrue([c for c in calls[:created[0]] if "rt_sigaction(SIGTERM, {" in c], calls)

    # Standard output that nobody reads holds the closing screen; the answers are gone by
    # then, and a SIGTERM meanwhile leaves nothing either.
    @tags.native_only
    def test_blocked_output_keeps_no_file(self):
        reader, writer = os.pipe()
        process = subprocess.Popen([str(self.program)], cwd=self.workdir, stdin=subprocess.PIPE,
                                   stdout=writer)
        # A second opening of the pipe, whose O_NONBLOCK is not the program's; through the
        # test's own descriptor, as the program's /proc entries are root's (not dumpable).
        filler = os.open(f"/proc/self/fd/{writer}", os.O_WRONLY | os.O_NONBLOCK)
        os.close(writer)
        process.stdin.write(b"3\n1\n2\n5\n")
        process.stdin.flush()
        # The last question written whole: its fifth option ends the screen.
        seen = b""
        while b"5.) Jz gib mir den bes*****enen Code\n" not in seen:
            chunk = os.read(reader, 65536)
            self.assertTrue(chunk, "ended early")
            seen += chunk
        # Fill the pipe, so that the closing screen cannot be written.
        try:
            while True:
                os.write(filler, b"x" * 4096)
        except BlockingIOError:
            pass
        os.close(filler)
        process.stdin.write(b"4\n")
        process.stdin.flush()
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            self.assertFalse(self.answers_file.exists())
            time.sleep(0.01)
        self.assertIsNone(process.poll(), "output was not held")
        process.terminate()
        process.wait(timeout=10)
        process.stdin.close()
        os.close(reader)
        self.assertFalse(self.answers_file.exists())

    def answers_at(self, folder):
        return folder / self.answers_file.name

    def stretched_run(self, name, preexec=None, close=None,
                      stretch=f"openat:delay_enter={int(WINDOW_SECONDS * 1e6)}:when=2"):
        """Starts the native program under strace in a folder of its own, with the golden
        input; the read-back's openat of its answers file (the second on that path) starts
        WINDOW_SECONDS late, so the file stands that long, holding the answers (or as
        `stretch` injects). Returns the strace process, its folder and its trace."""
        folder = self.workdir / name
        folder.mkdir()
        (folder / "input").write_bytes(transcript.golden_input(args.testdata))
        trace = folder / "trace"
        command = ["strace", "-f", "-o", str(trace), "-P", self.answers_file.name,
                   "-e", "trace=openat,unlink,ftruncate",
                   "-e", f"inject={stretch}", str(self.program)]
        with open(folder / "input", "rb") as stdin:
            process = subprocess.Popen(command, cwd=folder, stdin=stdin, stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, env=traced_environment(),
                                       preexec_fn=preexec)
        return process, folder, trace

    def wait_for_window(self, process, folder):
        """Waits until the stretched run's answers file holds the answers; returns the
        run's pid."""
        deadline = time.monotonic() + 60
        answers = self.answers_at(folder)
        while not (answers.exists() and answers.read_bytes() == ANSWERS):
            self.assertIsNone(process.poll(), "ended before its answers file stood")
            self.assertLess(time.monotonic(), deadline, "no answers file")
            time.sleep(0.01)
        children = pathlib.Path(f"/proc/{process.pid}/task/{process.pid}/children").read_text()
        return int(children.split()[0])

    def assertNoAnswersIn(self, folder, *copies):
        """Neither the answers file nor any other file there holds the answers (a core dump
        is the process's memory, not a file of its); each copy made stands, empty."""
        self.assertFalse(self.answers_at(folder).exists())
        for path in folder.iterdir():
            if path.is_file() and not path.name.startswith("core"):
                self.assertNotIn(ANSWERS, path.read_bytes(), path.name)
        for copy in copies:
            self.assertEqual(copy.read_bytes(), b"", copy.name)

    # Each ending signal while the answers file holds the answers, a hard link made to it
    # just before: the file is emptied through the run's descriptor and removed, and the
    # run ends by the signal, its core-size limit raised but no core dumped, as a core would
    # hold the answers. The signals the C library keeps wait until the file is gone. A
    # signal ignored at the start stays ignored, and the run ends as usual.
    @tags.native_only
    def test_each_ending_signal_while_the_file_stands(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        def ignoring_usr1():
            signal.signal(signal.SIGUSR1, signal.SIG_IGN)
        cases = [(signal.Signals(n).name, n, unlimited_cores) for n in ENDING_SIGNALS]
        cases += [(f"signal {n}", n, unlimited_cores) for n in RESERVED_SIGNALS]
        cases.append(("ignored SIGUSR1", signal.SIGUSR1, ignoring_usr1))
        runs = [(name, number, ignoring is ignoring_usr1) + self.stretched_run(f"run{i}", ignoring)
                for i, (name, number, ignoring) in enumerate(cases)]
        for name, number, ignored, process, folder, trace in runs:
            pid = self.wait_for_window(process, folder)
            os.link(self.answers_at(folder), folder / "link")
            os.kill(pid, number)
        for name, number, ignored, process, folder, trace in runs:
            with self.subTest(name):
                out, err = process.communicate(timeout=120)
                self.assertNoAnswersIn(folder, folder / "link")
                ending = trace.read_text().splitlines()[-1]
                if ignored:
                    self.assertEqual(out, golden_stdout())
                    self.assertEqual(process.returncode, 0, err[-2000:])
                    continue
                self.assertNotIn(transcript.GOLDEN_CODE, out)
                if number in RESERVED_SIGNALS:
                    # strace cannot raise these on itself and ends with the shell's status.
                    self.assertIn(process.returncode, (-number, 128 + number), err[-2000:])
                else:
                    self.assertEqual(process.returncode, -number, err[-2000:])
                self.assertRegex(ending, r"\+\+\+ killed by SIG\w+ \+\+\+$")
                self.assertEqual(self.cores_in(folder), [])

    # A signal that comes while the file is being made, before the handlers know of it (the
    # creating openat returns late), waits until they do, and the file goes with the run.
    @tags.native_only
    def test_a_signal_while_the_file_is_made_leaves_none(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        cases = [("SIGTERM", signal.SIGTERM)] + [(f"signal {n}", n) for n in RESERVED_SIGNALS]
        made = f"openat:delay_exit={int(WINDOW_SECONDS * 1e6)}:when=1"
        runs = [(name, number) + self.stretched_run(f"made{i}", stretch=made)
                for i, (name, number) in enumerate(cases)]
        for name, number, process, folder, trace in runs:
            deadline = time.monotonic() + 60
            while not self.answers_at(folder).exists():
                self.assertIsNone(process.poll(), "ended before its answers file stood")
                self.assertLess(time.monotonic(), deadline, "no answers file")
                time.sleep(0.01)
            children = pathlib.Path(f"/proc/{process.pid}/task/{process.pid}/children")
            os.kill(int(children.read_text().split()[0]), number)
        for name, number, process, folder, trace in runs:
            with self.subTest(name):
                out, err = process.communicate(timeout=120)
                self.assertNoAnswersIn(folder)
                self.assertNotIn(transcript.GOLDEN_CODE, out)
                self.assertIn(process.returncode, (-number, 128 + number), err[-2000:])

    # Renamed away or hard-linked while it stands (another account in a folder it may
    # write, a backup tool): the run's removal empties it through its descriptor first, so
    # the other name holds nothing; the code comes from this run's answers. Natively the
    # window is stretched; under Wine it is caught by trying until the name exists.
    def test_file_renamed_or_linked_while_it_stands_holds_nothing(self):
        if not args.emulator and shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        hows = ("rename", "link")
        if args.emulator:
            runs = [self.renamed_or_linked_under_wine(how) for how in hows]
        else:
            # Side by side: each window is acted in before any run is waited for.
            runs = []
            for how in hows:
                process, folder, _ = self.stretched_run(how)
                runs.append((how, process, folder / "copy"))
            for how, process, copy in runs:
                self.wait_for_window(process, copy.parent)
                getattr(os, how)(self.answers_at(copy.parent), copy)
        for how, process, copy in runs:
            with self.subTest(how):
                out, err = process.communicate(timeout=120)
                self.assertEqual((out, process.returncode), (golden_stdout(), 0), err[-2000:])
                self.assertFalse(self.answers_at(copy.parent).exists())
                self.assertEqual(copy.read_bytes(), b"")

    def renamed_or_linked_under_wine(self, how, attempts=5):
        """A run under Wine on drive C, its file renamed or linked as soon as it stands;
        the run has ended when this returns. On a busy machine the loop may miss the file's
        few milliseconds: the run is then made again, up to `attempts` times."""
        copy = self.answers_dir / f"{how}.txt"
        self.addCleanup(copy.unlink, missing_ok=True)
        for attempt in range(attempts):
            with tempfile.TemporaryFile() as stdin:
                stdin.write(transcript.golden_input(args.testdata))
                stdin.seek(0)
                process = subprocess.Popen([args.emulator, str(self.program)], cwd=self.workdir,
                                           stdin=stdin, stdout=subprocess.PIPE,
                                           stderr=subprocess.PIPE)
            while process.poll() is None:
                try:
                    getattr(os, how)(self.answers_file, copy)
                    break
                except FileNotFoundError:
                    pass
            process.wait(timeout=120)
            if copy.exists() or attempt == attempts - 1:
                break
            process.communicate()
        return how, process, copy

    # A file planted at the path after the run's file was renamed away (another account in
    # a folder it may write) is not the run's: the read-back does not take it, and neither
    # the removal nor the clean-up after the closing screen empties or deletes it; the
    # renamed file is emptied through the run's descriptor.
    @tags.native_only
    def test_a_file_planted_after_a_rename_is_left_alone(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        process, folder, _ = self.stretched_run("planted")
        self.wait_for_window(process, folder)
        os.rename(self.answers_at(folder), folder / "copy")
        planted = self.answers_at(folder)
        planted.write_bytes(b"98765")
        if os.geteuid() == 0:
            os.chown(planted, NOBODY, NOBODY)
        out, err = process.communicate(timeout=120)
        self.assertEqual((out, process.returncode), (golden_stdout(), 0), err[-2000:])
        self.assertEqual(planted.read_bytes(), b"98765")
        self.assertEqual((folder / "copy").read_bytes(), b"")

    # A SIGXFSZ that another process sends while the answers are written (the write held
    # back by strace) is not lost: it waits for the write and then ends the run, the file
    # emptied and removed first.
    @tags.native_only
    def test_a_sigxfsz_sent_during_the_write_ends_the_run_once_the_file_is_gone(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        folder = self.workdir / "xfsz"
        folder.mkdir()
        (folder / "input").write_bytes(transcript.golden_input(args.testdata))
        trace = self.workdir / "xfsz-trace"  # it shows the bytes written
        with open(folder / "input", "rb") as stdin:
            process = subprocess.Popen(
                # The name for the calls that take it, the full path for those on the
                # descriptor.
                ["strace", "-f", "-o", str(trace), "-P", self.answers_file.name,
                 "-P", str(self.answers_at(folder)), "-e", "trace=openat,write,ftruncate,unlink",
                 "-e", f"inject=write:delay_enter={int(WINDOW_SECONDS * 1e6)}:when=1",
                 str(self.program)],
                cwd=folder, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                env=traced_environment())
        deadline = time.monotonic() + 60
        while not self.answers_at(folder).exists():
            self.assertIsNone(process.poll(), "ended before its answers file stood")
            self.assertLess(time.monotonic(), deadline, "no answers file")
            time.sleep(0.01)
        time.sleep(WINDOW_SECONDS / 4)  # inside the held-back write
        children = pathlib.Path(f"/proc/{process.pid}/task/{process.pid}/children").read_text()
        os.kill(int(children.split()[0]), signal.SIGXFSZ)
        out, err = process.communicate(timeout=120)
        self.assertEqual(process.returncode, -signal.SIGXFSZ, err[-2000:])
        self.assertNotIn(transcript.GOLDEN_CODE, out)
        self.assertNoAnswersIn(folder)
        calls = trace.read_text().splitlines()
        written = [i for i, c in enumerate(calls) if re.search(r'write\(\d+, "31254", 5\) += 5', c)]
        removed = [i for i, c in enumerate(calls) if "unlink(" in c and c.endswith("= 0")]
        self.assertTrue(written and removed, calls)
        self.assertLess(written[0], removed[0], calls)
        self.assertRegex(calls[-1], r"\+\+\+ killed by SIGXFSZ \+\+\+$")

    # Where the ending handlers cannot be installed (strace fails every sigaction), no file
    # is kept that a signal would leave: it is removed unwritten, and the code comes from
    # this run's answers.
    @tags.native_only
    def test_handlers_that_cannot_be_installed_leave_no_answers_written(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        trace = self.workdir / "trace"
        with tempfile.TemporaryFile() as stdin:
            stdin.write(transcript.golden_input(args.testdata))
            stdin.seek(0)
            run = subprocess.run(["strace", "-f", "-qq", "-o", str(trace), "-e",
                                  "trace=rt_sigaction,write", "-e",
                                  "inject=rt_sigaction:error=EINVAL", str(self.program)],
                                 cwd=self.workdir, stdin=stdin, capture_output=True,
                                 env=traced_environment(), timeout=60)
        self.assertEqual(run.stdout, golden_stdout())
        self.assertCleanRun(run)
        calls = trace.read_text()
        self.assertIn("(INJECTED)", calls)
        self.assertNotIn('"31254"', calls)

    # With the core-size limit raised, SIGQUIT and SIGABRT at the closing screen, the
    # answers still in the process's memory, and during the welcome pause dump no core; the
    # process is not dumpable, which /proc shows by giving its entries to root. Run as an
    # unprivileged account where the test is root, so that the owner tells.
    @tags.native_only
    def test_no_core_dump_at_any_screen(self):
        can_dump = self.core_can_be_written(self.workdir)
        runs = []
        for screen, number, awaited in (("closing", signal.SIGQUIT, transcript.GOLDEN_CODE),
                                        ("closing", signal.SIGABRT, transcript.GOLDEN_CODE),
                                        ("welcome", signal.SIGQUIT, b"Bitte warten")):
            folder = self.workdir / f"{screen}{number}"
            folder.mkdir()
            os.chmod(folder, 0o777)
            command = [str(self.program)]
            if os.geteuid() == 0:
                command = ["setpriv", f"--reuid={NOBODY}", f"--regid={NOBODY}",
                           "--clear-groups"] + command
            process = subprocess.Popen(command, cwd=folder, stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                       preexec_fn=unlimited_cores, env=traced_environment())
            process.stdin.write(b"3\n1\n2\n5\n4\n")
            process.stdin.flush()
            runs.append((screen, number, awaited, folder, process))
        for screen, number, awaited, folder, process in runs:
            with self.subTest(screen=screen, signal=signal.Signals(number).name):
                seen = b""
                while awaited not in seen:
                    chunk = os.read(process.stdout.fileno(), 65536)
                    self.assertTrue(chunk, "ended early")
                    seen += chunk
                status = pathlib.Path(f"/proc/{process.pid}/status")
                uid = int(re.search(r"^Uid:\s+(\d+)", status.read_text(), re.M).group(1))
                self.assertNotEqual(uid, 0)
                self.assertEqual(status.stat().st_uid, 0, "the process is dumpable")
                process.send_signal(number)
                process.communicate(timeout=60)
                self.assertEqual(process.returncode, -number)
                self.assertFalse(self.answers_at(folder).exists())
                # Where the machine writes no core at all, the flag above is what shows.
                if can_dump:
                    self.assertEqual(self.cores_in(folder), [])

    # Under a file-size limit of 0 the write fails rather than ending the run; the code
    # comes from this run's answers, and nothing is left.
    @tags.native_only
    def test_file_size_limit_of_nothing(self):
        def limited():
            resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))
        with tempfile.TemporaryFile() as stdin:
            stdin.write(transcript.golden_input(args.testdata))
            stdin.seek(0)
            run = subprocess.run([str(self.program)], cwd=self.workdir, stdin=stdin,
                                 capture_output=True, preexec_fn=limited, timeout=120)
        self.assertEqual(run.stdout, golden_stdout())
        self.assertCleanRun(run)

    # The golden run under strace, with its calls on the answers file written to `trace`:
    # `calls` and `injections` are strace's -e options.
    def traced_golden_run(self, trace, calls, *injections):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        options = ["-e", calls] + [arg for injection in injections for arg in ("-e", injection)]
        with tempfile.TemporaryFile() as stdin:
            stdin.write(transcript.golden_input(args.testdata))
            stdin.seek(0)
            run = subprocess.run(["strace", "-f", "-qq", "-o", str(trace), "-P",
                                  str(self.answers_file), *options, str(self.program)],
                                 cwd=self.workdir, stdin=stdin, capture_output=True,
                                 env=traced_environment(), timeout=60)
        self.assertEqual(run.stdout, golden_stdout())
        self.assertCleanRun(run)

    # Every read of the answers file failing (strace's fault injection): the read-back gives
    # up at once, the code comes from this run's answers, and nothing is left.
    @tags.native_only
    def test_a_read_back_that_fails_ends_with_this_runs_code(self):
        self.traced_golden_run("/dev/null", "trace=read", "inject=read:error=EIO")

    # Every write of the answers file storing nothing and naming no error (strace's
    # injection returns 0): the run gives up on the file rather than trying for ever, the
    # code comes from this run's answers, and nothing is left.
    @tags.native_only
    def test_a_write_of_the_answers_that_stores_nothing_ends_with_this_runs_code(self):
        self.traced_golden_run("/dev/null", "trace=write", "inject=write:retval=0")

    # The answers file's first write storing two bytes only (strace's injection skips the
    # call and returns 2): the next write goes on with the three bytes after them.
    @tags.native_only
    def test_a_short_write_of_the_answers_goes_on_where_it_stopped(self):
        trace = self.workdir / "trace"
        self.traced_golden_run(trace, "trace=write", "inject=write:retval=2:when=1")
        writes = [line.split("(", 1)[1] for line in trace.read_text().splitlines()]
        self.assertEqual(len(writes), 2, writes)
        self.assertRegex(writes[0], r'^\d+, "31254", 5\) += 2 \(INJECTED\)$')
        self.assertRegex(writes[1], r'^\d+, "254", 3\) += 3$')

    # The answers file's first write and first read each interrupted (strace's injection
    # fails them with EINTR): each is made again whole, and once only.
    @tags.native_only
    def test_an_interrupted_write_or_read_of_the_answers_is_made_again(self):
        trace = self.workdir / "trace"
        self.traced_golden_run(trace, "trace=write,read", "inject=write:error=EINTR:when=1",
                               "inject=read:error=EINTR:when=1")
        # Each call without the process id and the descriptor: read("31254", 6) = 5.
        calls = [re.sub(r"^(?:\d+ +)?(\w+)\(\d+, ", r"\1(", line)
                 for line in trace.read_text().splitlines()]
        self.assertEqual(len(calls), 5, calls)
        self.assertRegex(calls[0], r'^write\("31254", 5\) += -1 EINTR .*\(INJECTED\)$')
        self.assertRegex(calls[1], r'^write\("31254", 5\) += 5$')
        self.assertRegex(calls[2], r'^read\(.*, 6\) += -1 EINTR .*\(INJECTED\)$')
        self.assertRegex(calls[3], r'^read\("31254", 6\) += 5$')
        self.assertRegex(calls[4], r'^read\("", 1\) += 0$')

    # With descriptor 0, 1 or 2 closed at the start, the answers file never becomes it.
    @tags.native_only
    def test_closed_standard_descriptor_is_not_taken_by_the_file(self):
        if shutil.which("strace") is None:
            self.skipTest("strace is not installed")
        runs = []
        for closed in (0, 1, 2):
            folder = self.workdir / f"closed{closed}"
            folder.mkdir()
            (folder / "input").write_bytes(transcript.golden_input(args.testdata))
            # Closed by the shell that starts it, so that no file of strace's takes it.
            with open(folder / "input", "rb") as stdin:
                runs.append((closed, folder, subprocess.Popen(
                    ["strace", "-f", "-o", "trace", "-P", self.answers_file.name, "-e",
                     "trace=openat", "sh", "-c", f'exec "$0" {closed}>&-', str(self.program)],
                    cwd=folder, stdin=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                    env=traced_environment())))
        for closed, folder, process in runs:
            with self.subTest(closed=closed):
                _, err = process.communicate(timeout=120)
                self.assertEqual(process.returncode, 0, err[-2000:])
                self.assertFalse(self.answers_at(folder).exists())
                made = [line for line in (folder / "trace").read_text().splitlines()
                        if "O_CREAT" in line]
                self.assertEqual(len(made), 1, made)
                self.assertGreater(int(made[0].rsplit("= ", 1)[1]), 2, made[0])

    # Output cut short, as by `| head -c 858`: the run ends by SIGPIPE, without a file.
    @tags.native_only
    def test_output_cut_short_forty_times_keeps_no_file(self):
        golden = self.workdir / "input"
        golden.write_bytes(transcript.golden_input(args.testdata))
        runs = [subprocess.Popen(f"'{self.program}' < input | head -c 858 > /dev/null",
                                 shell=True, cwd=self.workdir) for _ in range(40)]
        for run in runs:
            run.wait(timeout=120)
        self.assertFalse(self.answers_file.exists())

if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--umfrage", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--emulator", help="runs the program, as Wine runs a Windows one")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
