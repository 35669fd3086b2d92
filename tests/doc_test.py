"""The operator's manual against the programs: its pictures exist and still show what the
programs show (their texts, not their pixels), it renders into one self-contained page,
and each command it gives runs against testdata/ with the status it states."""

import argparse
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

import tags

args = None
TOP = pathlib.Path(__file__).resolve().parent.parent
MANUAL = TOP / "doc" / "anleitung.md"
PICTURES = TOP / "doc" / "bilder"
PICTURE_REFERENCE = re.compile(r"!\[[^\]]*\]\(([^)\s]+)\)")
# A command of the manual: a line of a ```sh block, its status in a trailing "# Status N".
STATED_STATUS = re.compile(r"#\s*Status\s+(\d+)\s*$")
NATIVE_PICTURES = ["fragebogen-willkommen", "fragebogen-frage", "fragebogen-code", "bericht",
                   "kreuztabelle", "druckseite"]


def referenced_pictures():
    """(document, path as written, file) of each picture that a document shows."""
    found = []
    for document in (MANUAL, TOP / "README.md"):
        for written in PICTURE_REFERENCE.findall(document.read_text(encoding="utf-8")):
            found.append((document.name, written, (document.parent / written).resolve()))
    return found


def manual_commands():
    """(line number, words, status) of each command in the manual's sh blocks."""
    commands, in_block = [], False
    for number, line in enumerate(MANUAL.read_text(encoding="utf-8").split("\n"), 1):
        if line.startswith("```"):
            in_block = line.strip() == "```sh" if not in_block else False
            continue
        if in_block and line.strip():
            stated = STATED_STATUS.search(line)
            status = int(stated.group(1)) if stated else 0
            words = shlex.split(STATED_STATUS.sub("", line))
            commands.append((number, words, status))
    return commands


class Pictures(unittest.TestCase):
    def test_every_picture_shown_exists_and_every_picture_is_shown(self):
        shown = referenced_pictures()
        self.assertGreater(len(shown), 5)
        for document, written, path in shown:
            self.assertTrue(path.is_file(), f"{document} shows {written}, which does not exist")
            self.assertTrue(path.with_suffix(".txt").is_file(),
                            f"{written} has no text beside it: tools/make-pictures.py makes both")
        files = {path.resolve() for path in PICTURES.glob("*.png")}
        self.assertEqual(files - {path for _, _, path in shown}, set(),
                         "pictures that no document shows")

    def test_pictures_stay_small(self):
        total = sum(path.stat().st_size for path in PICTURES.glob("*.png"))
        self.assertLess(total, 600 * 1024)

    @tags.native_only
    def test_pictures_show_what_the_programs_show(self):
        if shutil.which("tmux") is None or shutil.which("chromium") is None:
            self.skipTest("tmux and chromium make the pictures")
        self.assert_texts_as_checked_in(NATIVE_PICTURES, "--build", args.build)

    @tags.windows_only
    def test_windows_menu_shows_what_the_program_shows(self):
        if shutil.which("tmux") is None:
            self.skipTest("tmux shows the Windows window")
        self.assert_texts_as_checked_in(["menue"], "--windows", args.build)

    def assert_texts_as_checked_in(self, names, *build):
        out = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-doc-"))
        self.addCleanup(shutil.rmtree, out)
        run = subprocess.run([sys.executable, str(TOP / "tools" / "make-pictures.py"), "--texts",
                              str(out), *build, "--only", *names], capture_output=True,
                             encoding="utf-8", timeout=240)
        self.assertEqual(run.returncode, 0, run.stderr)
        for name in names:
            with self.subTest(picture=name):
                now = (out / f"{name}.txt").read_text(encoding="utf-8")
                checked_in = (PICTURES / f"{name}.txt").read_text(encoding="utf-8")
                self.assertEqual(now, checked_in,
                                 f"{name}.png shows another text now: run tools/make-pictures.py")


class Manual(unittest.TestCase):
    @tags.native_only
    def test_renders_into_one_self_contained_page(self):
        out = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-doc-"))
        self.addCleanup(shutil.rmtree, out)
        page_path = out / "anleitung.html"
        subprocess.run([sys.executable, str(TOP / "tools" / "render-manual.py"), str(MANUAL),
                        str(page_path)], check=True)
        page = page_path.read_text(encoding="utf-8")
        self.assertNotRegex(page, r"""(src|href)=["'](https?:|//|file:)""")
        self.assertNotIn("<link", page)
        self.assertNotIn("<script", page)
        self.assertEqual(page.count("<img "), len(PICTURE_REFERENCE.findall(
            MANUAL.read_text(encoding="utf-8"))))
        self.assertEqual(page.count('src="data:image/png;base64,'), page.count("<img "))
        # Each link within the page leads to a heading of it.
        anchors = set(re.findall(r'id="([^"]+)"', page))
        for target in re.findall(r'href="#([^"]+)"', page):
            self.assertIn(target, anchors)
        # Written with umlauts, not with their letter pairs.
        for word in ("prüfen", "für", "Menü", "schließt", "Größe"):
            self.assertIn(word, page)

    @tags.native_only
    def test_each_command_runs_with_the_status_it_states(self):
        commands = manual_commands()
        self.assertGreater(len(commands), 10)
        for number, words, status in commands:
            with self.subTest(line=number, command=" ".join(words)):
                self.assertEqual(words[0], "umfrage-auswertung")
                folder = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-doc-"))
                self.addCleanup(shutil.rmtree, folder)
                for source in pathlib.Path(args.testdata).glob("*.txt"):
                    shutil.copy2(source, folder / source.name)
                run = subprocess.run([args.auswertung, *words[1:]], cwd=folder,
                                     capture_output=True, stdin=subprocess.DEVNULL,
                                     env=dict(os.environ, LC_ALL="C.UTF-8"))
                self.assertEqual(run.returncode, status,
                                 f"manual line {number}: {run.stderr.decode(errors='replace')}")


class Layout(unittest.TestCase):
    def test_the_readme_maps_every_room_of_the_code(self):
        readme = (TOP / "README.md").read_text(encoding="utf-8")
        rooms = [path for path in (TOP / "src").iterdir() if path.is_dir()]
        rooms += [path for path in (TOP / "src" / "evaluation").iterdir() if path.is_dir()]
        self.assertGreater(len(rooms), 10)
        for room in rooms:
            if room.name == "evaluation":
                continue
            written = "`" + room.relative_to(TOP).as_posix() + "/`"
            self.assertTrue(written in readme, f"README.md's layout lacks {written}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--auswertung", required=True)
    parser.add_argument("--build", required=True, help="the folder of the built programs")
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--emulator")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
