"""The tables of src/core/unicode_properties.cc against Python's Unicode data: the format
characters exactly; the columns never fewer than a terminal gives (no wide or fullwidth
character counted as one column, nothing but a combining mark counted as none)."""

import argparse
import re
import sys
import unicodedata
import unittest

args = None
SKIP_CODE = 77
UNICODE_VERSION = "14.0.0"  # the tables' own


def table(name):
    source = open(args.source, encoding="utf-8").read()
    body = re.search(r"k%s\[\] = \{(.*?)\};" % name, source, re.S).group(1)
    return [(int(first, 16), int(last, 16))
            for first, last in re.findall(r"\{0x([0-9A-F]+), 0x([0-9A-F]+)\}", body)]


def members(ranges):
    return {c for first, last in ranges for c in range(first, last + 1)}


class Tables(unittest.TestCase):
    def test_ranges_are_in_order_and_apart(self):
        for name in ["InvisibleFormatting", "Wide", "Combining"]:
            ranges = table(name)
            with self.subTest(name):
                self.assertGreater(len(ranges), 10)
                self.assertTrue(all(first <= last for first, last in ranges), ranges)
                self.assertTrue(all(a[1] < b[0] for a, b in zip(ranges, ranges[1:])), ranges)

    def test_invisible_formatting_is_every_format_character_and_separator(self):
        if unicodedata.unidata_version != UNICODE_VERSION:
            self.skipTest(f"Python has Unicode {unicodedata.unidata_version}")
        expected = {c for c in range(0x110000)
                    if unicodedata.category(chr(c)) in ("Cf", "Zl", "Zp")}
        self.assertEqual(sorted(members(table("InvisibleFormatting")) ^ expected), [])

    def test_columns_are_never_fewer_than_a_terminals(self):
        if unicodedata.unidata_version != UNICODE_VERSION:
            self.skipTest(f"Python has Unicode {unicodedata.unidata_version}")
        wide = members(table("Wide"))
        combining = members(table("Combining"))
        assigned = [c for c in range(0x110000) if unicodedata.category(chr(c)) != "Cn"]
        counted_one = [hex(c) for c in assigned if c not in wide and c not in combining and
                       unicodedata.east_asian_width(chr(c)) in ("W", "F")]
        self.assertEqual(counted_one, [])
        counted_none = [hex(c) for c in assigned if c in combining and
                        unicodedata.category(chr(c)) not in ("Mn", "Me")]
        self.assertEqual(counted_none, [])


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    args, rest = parser.parse_known_args()
    program = unittest.main(argv=[sys.argv[0]] + rest, exit=False)
    result = program.result
    if result.wasSuccessful() and result.testsRun and len(result.skipped) == result.testsRun:
        sys.exit(SKIP_CODE)
    sys.exit(0 if result.wasSuccessful() else 1)
