"""The golden transcripts' <<event>> lines, turned into what a real console receives."""

import pathlib
import re

EVENT_LINE = re.compile(rb"<<([^>]*)>>\n")
POSIX_CLEAR = b"\x1b[H\x1b[2J\x1b[3J"


def standard_output(transcript: bytes, clear: bytes, line_end: bytes = b"\n") -> bytes:
    """The bytes a program writes for `transcript`, each clear being `clear`."""
    out = []
    pos = 0
    for match in EVENT_LINE.finditer(transcript):
        out.append(transcript[pos:match.start()].replace(b"\n", line_end))
        if match.group(1).startswith(b"Clear "):
            out.append(clear)
        pos = match.end()
    out.append(transcript[pos:].replace(b"\n", line_end))
    return b"".join(out)


GOLDEN_CODE = b"147238409"  # answers 3 1 2 5 4


def code_pattern(output: bytes) -> "re.Pattern[bytes]":
    """Matches `output` with any participant code in place of the golden one."""
    return re.compile(re.escape(output).replace(re.escape(GOLDEN_CODE), rb"-?[0-9]+"), re.S)



def golden_input(testdata) -> bytes:
    """The typing of the answers 3 1 2 5 4, which gives the golden code."""
    return (pathlib.Path(testdata) / "input-31254.txt").read_bytes()
