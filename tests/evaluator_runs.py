"""Runs of the built umfrage-auswertung as the end-to-end tests make them: in the C locale on
the goldens' date, under Wine for the Windows build; and its words and lines as such a run
writes them on each platform.

Each test file's main calls set_up() once with the program and the emulator it was given."""

import collections
import os
import pathlib
import subprocess

# 2026-12-23, 04:26 UTC: the date of the goldens, as tools/update-golden.sh has it.
SOURCE_DATE_EPOCH = "1798000000"

# The letters the C locale writes without their marks.
TRANSLITERATION = [("ä", "ae"), ("ö", "oe"), ("ü", "ue"), ("ß", "ss"), ("é", "e")]

program = None
emulator = None  # Wine for the Windows build, else None


def set_up(auswertung, wine=None):
    """The program every run starts, and the emulator it runs under (None: natively)."""
    global program, emulator
    program, emulator = auswertung, wine


def command(*arguments):
    """The command line that runs the program with these arguments, under its emulator."""
    return ([emulator] if emulator else []) + [program, *arguments]


def without_locale(environ=None):
    """The environment without LC_* and LANG, so that only the LC_ALL set after holds."""
    environ = os.environ if environ is None else environ
    return {k: v for k, v in environ.items() if not k.startswith("LC_") and k != "LANG"}


def without_leak_check(env):
    """`env` for a run under ptrace (strace, gdb), where LeakSanitizer cannot work."""
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"), "detect_leaks=0"]))
    return env


def evaluate(*arguments, cwd=None, stdin=b"", locale="C", prefix=(), check_leaks=True, **popen):
    """Runs the program in `locale` on the goldens' date; `stdin` is bytes or an open file,
    `prefix` a command it runs under (setpriv, strace)."""
    env = without_locale()
    env.update(LC_ALL=locale, SOURCE_DATE_EPOCH=SOURCE_DATE_EPOCH)
    if not check_leaks:
        without_leak_check(env)
    feed = {"input": stdin} if isinstance(stdin, bytes) else {"stdin": stdin}
    if "stdout" not in popen:
        popen["capture_output"] = True
    popen.setdefault("timeout", 120)
    return subprocess.run([*prefix, *command(*arguments)], cwd=cwd, env=env, **feed, **popen)


def text(data):
    """Text for people as the platform writes it: its lines end in CR LF on Windows."""
    return data.replace(b"\n", b"\r\n") if emulator else data


def in_locale(words, locale):
    """The evaluator's own words as a locale shows them: with umlauts under UTF-8,
    transliterated in the C locale."""
    if "UTF-8" in locale:
        return words
    for letter, plain in TRANSLITERATION:
        words = words.replace(letter, plain)
    return words


def own(words, locale):
    """The evaluator's own words as bytes of the output's character set for people: code
    page 1252 on Windows whatever the locale, else the locale's."""
    if emulator:
        return words.encode("cp1252")
    return in_locale(words, locale).encode("utf-8")


def own_c_bytes(words):
    """The evaluator's own words, written with umlauts, as bytes of a run under the C
    locale: transliterated, or in code page 1252 on Windows."""
    return own(words, "C")


def own_c_str(words):
    """The same as a str, to compare with the decoded output: transliterated in the C
    locale, with their umlauts under Windows (whose code page 1252 has them)."""
    return words if emulator else in_locale(words, "C")


def code_of(answers):
    """The participant code of five answers ("31254"), as the questionnaire makes it."""
    return int(answers) * 4711 + 815


Golden = collections.namedtuple("Golden", "output status locale arguments")


def goldens(testdata):
    """The goldens of testdata/goldens.txt, by output file: each one run of the program."""
    listed = {}
    for line in (pathlib.Path(testdata) / "goldens.txt").read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        output, status, locale, *arguments = line.split()
        listed[output] = Golden(output, int(status), locale, arguments)
    return listed
