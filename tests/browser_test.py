"""The HTML report of testdata/codes.txt in a real browser (headless Chromium): what it
shows agrees with the text table, and it renders as more than a blank page."""

import argparse
import html
import json
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

import evaluator_runs
from evaluator_runs import code_of

args = None


def chromium(*arguments, workdir):
    command = [args.chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               f"--user-data-dir={workdir / 'profile'}", *arguments]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")  # Chromium refuses to start as root without it
    return subprocess.run(command, capture_output=True, timeout=120, cwd=workdir)


def png_colours(data: bytes) -> set:
    """The distinct pixel values of an 8-bit RGB or RGBA PNG, its filters undone."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    width, height, depth, colour_type = header[:4]
    assert depth == 8 and colour_type in (2, 6), header
    step = 3 if colour_type == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * step
    previous = bytearray(stride)
    colours = set()
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - step] if x >= step else 0
            b = previous[x]
            c = previous[x - step] if x >= step else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        colours.update(bytes(line[i:i + step]) for i in range(0, stride, step))
        previous = line
    return colours


def table_counts(table: str):
    """(heading, [(label, count)...]) per question of the text table."""
    questions = []
    for block in table.split("\n\n")[1:]:
        lines = block.splitlines()
        if not lines[0].startswith("Frage "):
            break
        rows = []
        for line in lines[1:]:
            row = re.match(r"  (.*?) +(\d+) +[\d,]+ %", line)
            if row:
                rows.append(list(row.groups()))
            else:  # the end of a label too long for its column
                rows[-1][0] += " " + line.strip()
        questions.append((lines[0], [(label, int(count)) for label, count in rows]))
    return questions


class Browser(unittest.TestCase):
    def setUp(self):
        self.workdir = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-browser-"))
        self.addCleanup(shutil.rmtree, self.workdir, ignore_errors=True)
        report = subprocess.run([args.auswertung, "--html", "--crosstab", "1,2",
                                 str(pathlib.Path(args.testdata) / "codes.txt")],
                                capture_output=True, check=True, timeout=60)
        self.report = self.workdir / "bericht.html"
        self.report.write_bytes(report.stdout)

    def test_dom_holds_every_heading_and_count(self):
        run = chromium("--dump-dom", self.report.as_uri(), workdir=self.workdir)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        dom = run.stdout.decode("utf-8")
        self.assertIn('<html lang="de">', dom)
        table = (pathlib.Path(args.testdata) / "codes.table").read_bytes().decode("latin-1")
        questions = table_counts(table)
        self.assertEqual(len(questions), 5)
        for heading, rows in questions:
            with self.subTest(heading=heading):
                self.assertIn(f"<h2>{html.escape(heading, quote=False)}</h2>", dom)
                section = dom[dom.index(f"<h2>{html.escape(heading, quote=False)}</h2>"):]
                section = section[:section.index("</section>")]
                shown = re.findall(r'<tr><th scope="row">([^<]*)</th><td class="n">(\d+)</td>',
                                   section)
                # The table's golden is made in the C locale, which transliterates the
                # evaluator's own word; the report, in UTF-8, has its umlaut.
                rows = [("ungültig" if label == "ungueltig" else label, count)
                        for label, count in rows]
                self.assertEqual([(html.unescape(label), int(count)) for label, count in shown],
                                 rows)
                bars = re.findall(r"<text [^>]*>(\d+) \(", section)
                self.assertEqual([int(count) for count in bars], [count for _, count in rows])
        self.assertIn("Teilnehmercodes gelesen", dom)
        self.assertIn("Kreuztabelle: Frage 1 \u00d7 Frage 2", dom)

    def test_cross_table_whole_in_a_640_pixel_window(self):
        # A copy of the report with a script that measures the laid-out page and writes the
        # figures into it, for --dump-dom to show; the report itself has no script.
        probe = self.workdir / "probe.html"
        probe.write_bytes(self.report.read_bytes().replace(b"</body>", b"""<script>
const page = document.documentElement;
const figures = {page: page.scrollWidth, window: window.innerWidth, tables: []};
for (const box of document.querySelectorAll(".crosstab .scroll")) {
  const style = getComputedStyle(box);
  const table = box.querySelector("table").getBoundingClientRect();
  const shown = box.getBoundingClientRect();
  figures.tables.push({overflow: style.overflowX, scroll: box.scrollWidth, width: box.clientWidth,
                       right: shown.right, table_width: table.width});
}
document.body.setAttribute("data-figures", JSON.stringify(figures));
</script></body>"""))
        run = chromium("--dump-dom", "--window-size=640,900", probe.as_uri(), workdir=self.workdir)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        figures = json.loads(html.unescape(re.search(r'data-figures="([^"]*)"',
                                                     run.stdout.decode()).group(1)))
        self.assertEqual(figures["window"], 640, figures)
        self.assertLessEqual(figures["page"], 640, figures)  # no part of the page cut off
        self.assertEqual(len(figures["tables"]), 1)
        for table in figures["tables"]:
            self.assertLessEqual(table["right"], 640, figures)
            # Either the table fits its box, or the box scrolls to show the rest.
            self.assertTrue(table["scroll"] <= table["width"] or table["overflow"] == "auto",
                            figures)

    def test_bar_labels_fit_the_chart(self):
        # 1,000,000 identical codes: the longest label, "1.000.000 (100,0 %)", at the
        # longest bar.
        codes = self.workdir / "same.txt"
        codes.write_bytes(b"147238409\n" * 1000000)
        report = subprocess.run([args.auswertung, "--html", str(codes)], capture_output=True,
                                check=True, timeout=60).stdout
        probe = self.workdir / "bars.html"
        probe.write_bytes(report.replace(b"</body>", b"""<script>
const out = [];
for (const svg of document.querySelectorAll("svg")) {
  const width = svg.viewBox.baseVal.width;
  for (const text of svg.querySelectorAll("text")) {
    const box = text.getBBox();
    out.push({text: text.textContent, left: box.x, right: box.x + box.width, width: width});
  }
}
document.body.setAttribute("data-labels", JSON.stringify(out));
</script></body>"""))
        run = chromium("--dump-dom", probe.as_uri(), workdir=self.workdir)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        labels = json.loads(html.unescape(re.search(r'data-labels="([^"]*)"',
                                                    run.stdout.decode()).group(1)))
        self.assertIn("1.000.000 (100,0\u00a0%)", [label["text"] for label in labels])
        for label in labels:
            self.assertGreaterEqual(label["left"], 0, label)
            self.assertLessEqual(label["right"], label["width"], label)

    def test_screenshot_is_not_blank(self):
        shot = self.workdir / "bericht.png"
        run = chromium(f"--screenshot={shot}", "--window-size=1000,1400", self.report.as_uri(),
                       workdir=self.workdir)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        colours = png_colours(shot.read_bytes())
        # Text, bars and rules: far more than the page's one background colour.
        self.assertGreater(len(colours), 10)


def cross_table_cells(report: str):
    """Each cross-table's cells as the report has them: (count, share) per cell."""
    tables = []
    for section in re.findall(r'<section class="crosstab"[^>]*>(.*?)</section>', report, re.S):
        cells = re.findall(r'<td class="n[^"]*"[^>]*>([\d.]+)[^<]* <span class="share">\(([^)]*)\)',
                           section)
        totals = re.findall(r'<td class="n">([\d.]+)</td></tr>', section)
        tables.append(([(count, html.unescape(share).replace("\u00a0", " "))
                        for count, share in cells], totals))
    return tables


class Printed(unittest.TestCase):
    """The report printed to A4 paper (Chromium's PDF, read back by pdftotext): every cell of
    every cross-table on the page, nothing cut off by a scrolling box."""

    def setUp(self):
        if shutil.which("pdftotext") is None:
            self.skipTest("pdftotext (poppler-utils) is not installed")
        self.workdir = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-print-"))
        self.addCleanup(shutil.rmtree, self.workdir, ignore_errors=True)

    def printed(self, report: bytes) -> str:
        page = self.workdir / "bericht.html"
        page.write_bytes(report)
        pdf = self.workdir / "bericht.pdf"
        run = chromium("--no-pdf-header-footer", f"--print-to-pdf={pdf}", page.as_uri(),
                       workdir=self.workdir)
        self.assertEqual(run.returncode, 0, run.stderr[-2000:])
        text = subprocess.run(["pdftotext", "-layout", str(pdf), "-"], capture_output=True,
                              check=True, timeout=60).stdout.decode("utf-8")
        return text

    def assert_every_cell_printed(self, report: bytes, text: str):
        """The counts and shares printed between each cross-table's heads and its legend are
        those of its cells and totals, each once: however the cells break into lines."""
        tables = cross_table_cells(report.decode("utf-8"))
        self.assertTrue(tables)
        printed = text.split("Kreuztabelle")[1:]
        self.assertEqual(len(printed), len(tables))
        for (cells, totals), shown in zip(tables, printed):
            self.assertEqual((len(cells), len(totals)), (30, 6))
            body = shown[shown.index("Summe\n") + 6:shown.index("Farbe der Zellen")]
            counts = re.findall(r"(?<![\d.,])\d{1,3}(?:\.\d{3})*(?![\d.,)])", body)
            shares = re.findall(r"\((\d+,\d %)\)", body)
            self.assertEqual(sorted(counts), sorted([count for count, _ in cells] + totals), body)
            self.assertEqual(sorted(shares), sorted(share for _, share in cells), body)

    def test_printed_page_golden(self):
        testdata = pathlib.Path(args.testdata)
        page = evaluator_runs.goldens(testdata)["codes-dependence.html"]
        report = evaluator_runs.evaluate(*page.arguments, locale=page.locale, check=True,
                                         timeout=60, cwd=testdata).stdout
        text = self.printed(report)
        self.assert_every_cell_printed(report, text)
        # A head breaks after its slash or between words, never inside a word.
        words = text.split()
        self.assertIn("Deutschland/", words)
        self.assertIn("Oesterreich", words)
        self.assertNotIn("sterreich", words)
        golden = (testdata / "codes-dependence.print.txt").read_text(encoding="utf-8")
        self.assertEqual(text, golden)

    def test_counts_of_a_million_codes_fit_the_page(self):
        # The widest cells: seven-digit counts beside their shares, in every column.
        codes = self.workdir / "many.txt"
        with codes.open("wb") as out:
            for row in range(1, 6):
                for column in range(1, 6):
                    count = 1000000 if row == column else (row * 7 + column * 3) % 11 * 9173 + 1
                    out.write(f"{code_of(f'{row}{column}111')}\n".encode() * count)
        report = subprocess.run([args.auswertung, "--html", "--crosstab", "1,2", str(codes)],
                                capture_output=True, check=True, timeout=120).stdout
        self.assertIn(b">1.000.000", report)
        self.assert_every_cell_printed(report, self.printed(report))


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--auswertung", required=True)
    parser.add_argument("--testdata", required=True)
    parser.add_argument("--chromium", required=True)
    args, rest = parser.parse_known_args()
    evaluator_runs.set_up(args.auswertung)
    unittest.main(argv=[sys.argv[0]] + rest)
