#!/usr/bin/env python3
"""Makes the pictures of the operator's manual from the built programs and testdata/:
the questionnaire's screens in a real terminal (tmux), the Windows menu of the Windows
build under Wine, the HTML report and a cross-table in headless Chromium, and a printed
page. Beside each PNG stands NAME.txt, the text that the picture shows, so that a test
can tell when the programs would now show something else (texts compare, pixels do not).

  tools/make-pictures.py                  every picture into doc/bilder/
  tools/make-pictures.py --texts DIR      only the texts, into DIR (for the test)
  options: --build build/default --windows build/windows --only NAME...

The report's date is SOURCE_DATE_EPOCH's (1798000000 unless set), so the pictures can be
made again alike.
"""

import argparse
import html
import html.parser
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

TOP = pathlib.Path(__file__).resolve().parent.parent
TESTDATA = TOP / "testdata"
UTF8_LOCALE = "C.UTF-8"
TERMINAL_FONT_PX = 15
# DejaVu Sans Mono at 15 px: a cell of 9 by 18 pixels (line-height below).
CELL_WIDTH_PX, CELL_HEIGHT_PX = 9.05, 18

args = None


def fail(message):
    sys.exit(f"make-pictures: {message}")


# --- terminals ---------------------------------------------------------------------------

class Terminal:
    """A tmux session of its own, `columns` by `rows`, running `command` in `folder`."""

    def __init__(self, command, folder, columns, rows, environment=None):
        self.socket = f"umfrage-pictures-{os.getpid()}"
        self.environment = dict(os.environ, LC_ALL=UTF8_LOCALE, **(environment or {}))
        self.tmux("-f", "/dev/null", "new-session", "-d", "-s", "run", "-x", str(columns),
                  "-y", str(rows), "-c", str(folder), command)

    def tmux(self, *words):
        return subprocess.run(["tmux", "-u", "-L", self.socket, *words], check=True,
                              capture_output=True, encoding="utf-8", errors="replace",
                              env=self.environment).stdout

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "run")

    def wait_for(self, text, seconds=30):
        """Waits until `text` is shown and the screen has stood still for a moment."""
        deadline = time.monotonic() + seconds
        before = None
        while time.monotonic() < deadline:
            now = self.screen()
            if text in now and now == before:
                return now
            before = now
            time.sleep(0.2)
        fail(f"the terminal never showed {text!r}:\n{self.screen()}")

    def type(self, text):
        if text:
            self.tmux("send-keys", "-t", "run", "-l", text)
        self.tmux("send-keys", "-t", "run", "Enter")

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


def trimmed(screen):
    """The screen's lines without trailing blanks and without the empty rows below."""
    lines = [line.rstrip() for line in screen.split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return "\n".join(lines) + "\n"


def questionnaire_screens():
    """Welcome, question 2 and the closing screen of one run answered 3 1 2 5 4."""
    folder = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-pictures-"))
    program = (pathlib.Path(args.build) / "umfrage").resolve()
    if not program.exists():
        fail(f"{program} is not built")
    term = Terminal(f"'{program}'; sleep 30", folder, 80, 14)
    try:
        welcome = term.wait_for("Bitte warten", 10)
        term.wait_for("Welche Automarke", 15)
        term.type("3")
        question = term.wait_for("Wo sind sie geboren")
        for answer in "1254":
            term.type(answer)
            time.sleep(0.3)
        closing = term.wait_for("Zum Beenden")
        term.type("")
    finally:
        term.close()
        shutil.rmtree(folder, ignore_errors=True)
    return {"fragebogen-willkommen": trimmed(welcome), "fragebogen-frage": trimmed(question),
            "fragebogen-code": trimmed(closing)}


def windows_menu():
    """The double-click menu of umfrage-auswertung.exe under Wine, in a prefix of its own."""
    program = (pathlib.Path(args.windows) / "umfrage-auswertung.exe").resolve()
    if not program.exists():
        fail(f"{program} is not built (cmake --build --preset windows)")
    folder = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-pictures-wine-"))
    # A test hands its prefix over; otherwise one is made for this run alone.
    prefix = None if os.environ.get("WINEPREFIX") else folder / "wine"
    environment = {"WINEDLLOVERRIDES": "winebrowser.exe=d", "WINEDEBUG": "-all"}
    if prefix:
        subprocess.run(["bash", str(TOP / "tests" / "wine-prefix.sh"), "create", str(prefix)],
                       check=True, capture_output=True)
        environment.update(WINEPREFIX=str(prefix / "prefix"), HOME=str(prefix))
    shutil.copy2(program, folder / program.name)
    shutil.copy2(TESTDATA / "codes.txt", folder / "codes.txt")
    term = Terminal(f"wine '{folder / program.name}'; sleep 30", folder, 100, 16, environment)
    try:
        menu = term.wait_for("Bitte w\u00e4hlen", 60)
    finally:
        term.close()
        if prefix:
            subprocess.run(["bash", str(TOP / "tests" / "wine-prefix.sh"), "remove", str(prefix)],
                           capture_output=True)
        shutil.rmtree(folder, ignore_errors=True)
    return {"menue": trimmed(menu)}


def terminal_page(text, title):
    """An HTML page that shows `text` as a console window does."""
    lines = text.rstrip("\n").split("\n")
    columns = max(80, max(len(line) for line in lines))
    return f"""<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><style>
body {{ margin: 0; background: #fff; }}
.window {{ margin: 6px; border: 1px solid #777; border-radius: 4px; display: inline-block; }}
.title {{ font: 13px sans-serif; background: #dde3ea; padding: 3px 8px; color: #222; }}
pre {{ margin: 0; padding: 8px 10px; background: #0c0c0c; color: #d9d9d9;
       font: {TERMINAL_FONT_PX}px/{CELL_HEIGHT_PX}px 'DejaVu Sans Mono', monospace;
       width: {columns}ch; min-height: {len(lines) * CELL_HEIGHT_PX}px; }}
</style></head><body><div class="window"><div class="title">{html.escape(title)}</div>
<pre>{html.escape(text)}</pre></div></body></html>""", columns, len(lines)


# --- the report --------------------------------------------------------------------------

class TextOf(html.parser.HTMLParser):
    """The text a browser shows of an HTML page: no style, no markup, blank runs as one."""

    def __init__(self):
        super().__init__()
        self.parts, self.skipping = [], 0

    def handle_starttag(self, tag, attributes):
        if tag in ("style", "title"):
            self.skipping += 1
        if tag in ("p", "div", "tr", "h1", "h2", "h3", "li", "br", "table", "figure"):
            self.parts.append("\n")

    def handle_endtag(self, tag):
        if tag in ("style", "title"):
            self.skipping -= 1
        if tag in ("td", "th", "span"):
            self.parts.append(" ")

    def handle_data(self, data):
        if not self.skipping:
            self.parts.append(data)


def text_of_page(page):
    parser = TextOf()
    parser.feed(page)
    lines = (" ".join(line.split()) for line in "".join(parser.parts).split("\n"))
    return "\n".join(line for line in lines if line) + "\n"


def auswertung(*words):
    program = (pathlib.Path(args.build) / "umfrage-auswertung").resolve()
    run = subprocess.run([str(program), *words], capture_output=True, cwd=TESTDATA,
                         env=dict(os.environ, LC_ALL="C",
                                  SOURCE_DATE_EPOCH=os.environ.get("SOURCE_DATE_EPOCH",
                                                                   "1798000000")))
    if run.returncode not in (0, 1):
        fail(f"umfrage-auswertung {' '.join(words)}: status {run.returncode}: "
             f"{run.stderr.decode(errors='replace')}")
    return run.stdout.decode("utf-8")


REPORT_CALL = ("--html", "--crosstab", "1,2", "codes-dependence.txt")


def cross_table_page(report):
    """The report cut down to its first cross-table: the same head and style, so that it
    shows as the report shows it."""
    start = report.find("<h2>Kreuztabelle")
    if start < 0:
        fail("the report holds no cross-table")
    body = report.find("<body>")
    end = report.find("<h2>", start + 4)
    if end < 0:
        end = report.rfind("</body>")
    return report[:body + len("<body>")] + "<main>" + report[start:end] + "</main></body></html>\n"


def chromium(*words, folder):
    program = shutil.which("chromium") or shutil.which("chromium-browser")
    if program is None:
        fail("chromium is not installed")
    command = [program, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update",
               "--disable-sync", "--hide-scrollbars", f"--user-data-dir={folder / 'profile'}",
               *words]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.insert(1, "--no-sandbox")  # Chromium refuses to start as root without it
    subprocess.run(command, check=True, capture_output=True, timeout=120)


def screenshot(page, png, width, height, folder):
    source = folder / (png.stem + ".html")
    source.write_text(page, encoding="utf-8")
    chromium(f"--screenshot={png}", f"--window-size={width},{height}", source.as_uri(),
             folder=folder)


def smaller(png):
    """A palette of 64 colours keeps a screenshot of text a few dozen KB (pngquant, from
    Debian's package of that name, where it is installed)."""
    pngquant = shutil.which("pngquant")
    if pngquant:
        subprocess.run([pngquant, "--force", "--strip", "--skip-if-larger", "--output", str(png),
                        "64", "--", str(png)], check=False)


def printed_page(report, folder):
    """The first page of the report on A4, as a PNG, and that page's text."""
    source = folder / "druck.html"
    source.write_text(report, encoding="utf-8")
    pdf = folder / "druck.pdf"
    chromium("--no-pdf-header-footer", f"--print-to-pdf={pdf}", source.as_uri(), folder=folder)
    text = subprocess.run(["pdftotext", "-layout", "-f", "1", "-l", "1", str(pdf), "-"],
                          check=True, capture_output=True, encoding="utf-8").stdout
    return pdf, trimmed(text.replace("\f", ""))


# --- the pictures ------------------------------------------------------------------------

def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=str(TOP / "build" / "default"))
    parser.add_argument("--windows", default=str(TOP / "build" / "windows"))
    parser.add_argument("--out", default=str(TOP / "doc" / "bilder"))
    parser.add_argument("--texts", help="write only the texts, into this folder")
    parser.add_argument("--only", nargs="*", help="these pictures only")
    args = parser.parse_args()
    out = pathlib.Path(args.texts or args.out)
    out.mkdir(parents=True, exist_ok=True)
    wanted = lambda *names: not args.only or any(name in args.only for name in names)
    folder = pathlib.Path(tempfile.mkdtemp(prefix="umfrage-pictures-"))
    try:
        texts = {}
        if wanted("fragebogen-willkommen", "fragebogen-frage", "fragebogen-code"):
            for name, text in questionnaire_screens().items():
                texts[name] = text
                if not args.texts:
                    page, columns, rows = terminal_page(text, "Eingabeaufforderung - umfrage.exe")
                    screenshot(page, out / f"{name}.png", int(columns * CELL_WIDTH_PX) + 46,
                               rows * CELL_HEIGHT_PX + 60, folder)
        if wanted("menue"):
            for name, text in windows_menu().items():
                texts[name] = text
                if not args.texts:
                    page, columns, rows = terminal_page(text, "umfrage-auswertung.exe")
                    screenshot(page, out / f"{name}.png", int(columns * CELL_WIDTH_PX) + 46,
                               rows * CELL_HEIGHT_PX + 60, folder)
        report = auswertung(*REPORT_CALL) if wanted("bericht", "kreuztabelle", "druckseite") else ""
        if wanted("bericht"):
            texts["bericht"] = text_of_page(report)
            if not args.texts:
                screenshot(report, out / "bericht.png", 900, 1100, folder)
        if wanted("kreuztabelle"):
            page = cross_table_page(report)
            texts["kreuztabelle"] = text_of_page(page)
            if not args.texts:
                screenshot(page, out / "kreuztabelle.png", 1040, 760, folder)
        if wanted("druckseite"):
            pdf, texts["druckseite"] = printed_page(report, folder)
            if not args.texts:
                subprocess.run(["pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1",
                                "-singlefile", str(pdf), str(out / "druckseite")], check=True)
        for name, text in texts.items():
            (out / f"{name}.txt").write_text(text, encoding="utf-8")
            if not args.texts:
                smaller(out / f"{name}.png")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
