"""The release archive that CPack makes: exactly the listed files, a guide with CR LF line
ends, and a questionnaire that runs straight out of it and shows its code."""

import argparse
import os
import pathlib
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

import transcript

args = None


class Package(unittest.TestCase):
    def test_archive_holds_exactly_the_release(self):
        work = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-package-"))
        self.addCleanup(shutil.rmtree, work, ignore_errors=True)
        os.chmod(work, 0o755)
        subprocess.run([args.cpack, "--config", args.config, "-B", str(work / "out")],
                       check=True, capture_output=True, timeout=300)
        archive = work / "out" / args.archive
        self.assertTrue(archive.is_file(), sorted(p.name for p in (work / "out").iterdir()))

        top = args.archive.removesuffix(".zip").removesuffix(".tar.gz")
        unpacked = work / "unpacked"
        if args.archive.endswith(".zip"):
            with zipfile.ZipFile(archive) as z:
                names = {n for n in z.namelist() if not n.endswith("/")}
                z.extractall(unpacked)
        else:
            with tarfile.open(archive) as t:
                names = {m.name for m in t.getmembers() if m.isfile()}
                t.extractall(unpacked)
        self.assertEqual(names, {f"{top}/{name}" for name in args.files})

        root = unpacked / top
        guide = (root / args.guide).read_bytes()
        self.assertIn(b"C:\\Umfrage.txt", guide)
        self.assertEqual(guide.count(b"\n"), guide.count(b"\r\n"), "every line ends in CR LF")
        # UTF-8 with a byte order mark, so that Notepad shows its umlauts, and it points on.
        self.assertTrue(guide.startswith(b"\xef\xbb\xbf"), "no byte order mark")
        self.assertIn("Prüfen Sie", guide.decode("utf-8"))
        self.assertIn(b"anleitung.html", guide)

        emulator = [args.emulator] if args.emulator else []
        program = root / args.umfrage
        os.chmod(program, 0o755)
        run = subprocess.run(emulator + [str(program)], input=transcript.golden_input(args.testdata), capture_output=True,
                             cwd=work, timeout=120)
        self.assertEqual(run.returncode, 0)
        self.assertIn(b"ihr Code lautet " + transcript.GOLDEN_CODE, run.stdout)
        version = subprocess.run(emulator + [str(root / args.auswertung), "--version"],
                                 capture_output=True, timeout=60)
        self.assertEqual(version.stdout.strip(), f"umfrage-auswertung {args.version}".encode())

        # What each program says of itself where the platform looks: Explorer's properties
        # (the version resource, stored as UTF-16) and the manual pages.
        for name in args.files:
            data = (root / name).read_bytes()
            if name.endswith(".exe"):
                for text in ["ProductName", "FileDescription", "FileVersion", args.version]:
                    self.assertIn(text.encode("utf-16-le"), data, f"{name}: {text}")
            if name.endswith(".1"):
                self.assertIn(f'"umfrage {args.version}"'.encode(), data, name)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--config", required=True, help="the build tree's CPackConfig.cmake")
    parser.add_argument("--archive", required=True, help="the archive's expected file name")
    parser.add_argument("--files", required=True, nargs="+", help="its files, below its folder")
    parser.add_argument("--guide", required=True)
    parser.add_argument("--umfrage", required=True)
    parser.add_argument("--auswertung", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--emulator")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
