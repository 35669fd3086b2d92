#!/usr/bin/env python3
"""Renders the operator's manual (doc/anleitung.md) into one self-contained HTML file: the
pictures inline as data: URLs, the style in the page, nothing loaded from elsewhere, so the
file can be opened from a USB stick or a zip on a PC without a network.

  tools/render-manual.py doc/anleitung.md OUT.html

It reads the small part of Markdown the manual uses: headings (#, ##, ###), paragraphs,
lists (- and 1.), fenced code blocks, tables with a head row, pictures alone on their
line, `code`, **bold**, *italic* and [links](#anchor or URL).
"""

import base64
import html
import pathlib
import re
import sys

STYLE = """
body { font: 16px/1.5 'DejaVu Sans', Arial, sans-serif; color: #1d2430; margin: 0 auto;
       max-width: 52em; padding: 1em 1.5em 4em; }
h1 { font-size: 1.9em; border-bottom: 2px solid #3a6ea5; padding-bottom: .2em; }
h2 { font-size: 1.4em; margin-top: 2em; border-bottom: 1px solid #ccd; }
h3 { font-size: 1.15em; margin-top: 1.5em; }
code, pre { font-family: 'DejaVu Sans Mono', Consolas, monospace; font-size: .92em; }
code { background: #eef1f5; padding: 0 .25em; border-radius: 3px; }
pre { background: #f3f5f8; border: 1px solid #d8dde5; padding: .6em .8em; overflow-x: auto; }
pre code { background: none; padding: 0; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #ccd; padding: .3em .6em; text-align: left; vertical-align: top; }
th { background: #eef1f5; }
figure { margin: 1.2em 0; }
figure img { max-width: 100%; border: 1px solid #ccd; }
figcaption { font-size: .9em; color: #555; }
nav ol { columns: 2; }
@media print { body { max-width: none; } h2 { break-before: page; } figure { break-inside: avoid; } }
"""


def slug(text):
    """The anchor of a heading: its words in lower case, joined by hyphens."""
    text = re.sub(r"<[^>]+>", "", text).lower()
    text = re.sub(r"[^\w\- ]", "", text, flags=re.UNICODE)
    return "-".join(text.split())


def inline(text):
    """Inline markup of one line or paragraph; `code` is taken first, so that its stars
    and brackets stay as written."""
    parts = re.split(r"(`[^`]+`)", text)
    out = []
    for part in parts:
        if part.startswith("`") and part.endswith("`") and len(part) > 1:
            out.append(f"<code>{html.escape(part[1:-1])}</code>")
            continue
        part = html.escape(part, quote=False)
        part = re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", part)
        part = re.sub(r"(?<![\w*])\*(?!\s)(.+?)(?<!\s)\*(?![\w*])", r"<em>\1</em>", part)
        part = re.sub(r"\[([^\]]+)\]\(([^)\s]+)\)",
                      lambda m: f'<a href="{html.escape(m.group(2))}">{m.group(1)}</a>', part)
        out.append(part)
    return "".join(out)


def picture(alt, source, folder):
    path = (folder / source).resolve()
    data = base64.b64encode(path.read_bytes()).decode("ascii")
    return (f'<figure><img src="data:image/png;base64,{data}" alt="{html.escape(alt)}">'
            f"<figcaption>{inline(alt)}</figcaption></figure>")


def table(rows):
    cells = [[cell.strip() for cell in row.strip().strip("|").split("|")] for row in rows]
    head, body = cells[0], cells[2:]
    out = ["<table><thead><tr>"] + [f"<th>{inline(cell)}</th>" for cell in head]
    out.append("</tr></thead><tbody>")
    for row in body:
        out.append("<tr>" + "".join(f"<td>{inline(cell)}</td>" for cell in row) + "</tr>")
    out.append("</tbody></table>")
    return "".join(out)


def render(markdown, folder):
    lines = markdown.split("\n")
    out, title, contents = [], "", []
    paragraph, items, list_kind = [], [], None
    at = 0

    def close_paragraph():
        if paragraph:
            out.append(f"<p>{inline(' '.join(paragraph))}</p>")
            paragraph.clear()

    def close_list():
        nonlocal list_kind
        if items:
            out.append(f"<{list_kind}>" + "".join(f"<li>{inline(' '.join(item))}</li>"
                                                 for item in items) + f"</{list_kind}>")
            items.clear()
        list_kind = None

    while at < len(lines):
        line = lines[at]
        stripped = line.strip()
        heading = re.match(r"^(#{1,3}) (.*)$", line)
        item = re.match(r"^(-|\d+\.) (.*)$", line)
        image = re.match(r"^!\[([^\]]*)\]\(([^)]+)\)$", stripped)
        if line.startswith("```"):
            close_paragraph()
            close_list()
            block = []
            at += 1
            while at < len(lines) and not lines[at].startswith("```"):
                block.append(lines[at])
                at += 1
            out.append(f"<pre><code>{html.escape(chr(10).join(block))}</code></pre>")
        elif heading:
            close_paragraph()
            close_list()
            level, text = len(heading.group(1)), heading.group(2)
            if level == 1 and not title:
                title = text
                out.append(f"<h1>{inline(text)}</h1>")
                out.append("<!--contents-->")
            else:
                anchor = slug(text)
                if level == 2:
                    contents.append((anchor, inline(text)))
                out.append(f'<h{level} id="{anchor}">{inline(text)}</h{level}>')
        elif image:
            close_paragraph()
            close_list()
            out.append(picture(image.group(1), image.group(2), folder))
        elif stripped.startswith("|") and at + 1 < len(lines) and \
                re.match(r"^\|[\s:|-]+\|$", lines[at + 1].strip()):
            close_paragraph()
            close_list()
            rows = []
            while at < len(lines) and lines[at].strip().startswith("|"):
                rows.append(lines[at])
                at += 1
            out.append(table(rows))
            continue
        elif item:
            close_paragraph()
            kind = "ul" if item.group(1) == "-" else "ol"
            if list_kind and kind != list_kind:
                close_list()
            list_kind = kind
            items.append([item.group(2)])
        elif not stripped:
            close_paragraph()
            close_list()
        elif items and line.startswith("  "):
            items[-1].append(stripped)
        else:
            close_list()
            paragraph.append(stripped)
        at += 1
    close_paragraph()
    close_list()
    nav = "<nav><h2>Inhalt</h2><ol>" + "".join(
        f'<li><a href="#{anchor}">{text}</a></li>' for anchor, text in contents) + "</ol></nav>"
    body = "\n".join(out).replace("<!--contents-->", nav, 1)
    return (f'<!DOCTYPE html>\n<html lang="de">\n<head>\n<meta charset="utf-8">\n'
            f'<meta name="viewport" content="width=device-width, initial-scale=1">\n'
            f"<title>{html.escape(re.sub(r'[`*]', '', title))}</title>\n<style>{STYLE}</style>\n"
            f"</head>\n<body>\n{body}\n</body>\n</html>\n")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: render-manual.py MANUAL.md OUT.html")
    source, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    page = render(source.read_text(encoding="utf-8"), source.parent)
    target.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
