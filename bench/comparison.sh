#!/usr/bin/env bash
# CPU time and peak memory of `umfrage-auswertung --vergleichen` beside GNU diff on the same
# two files: COUNT generated codes against a typing with 10 slips, against an identical copy,
# and against its first half; and COUNT distinct lines that are no codes against a typing
# with 10 slips, the first on its first line, so that no line is skipped as shared head. CPU time is the best of RUNS runs, the two programs taking
# turns so that a busy moment of the machine hits both; peak memory from GNU time.
#   bench/comparison.sh [PATH_TO_UMFRAGE_AUSWERTUNG] [COUNT] [RUNS]   (apt-get install time)
set -euo pipefail
program=$(realpath "${1:-build/default/umfrage-auswertung}")
count=${2:-1000000}
runs=${3:-7}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Codes of random five-option answers, as bench/evaluation.sh makes them.
awk -v n="$count" 'BEGIN { srand(1); for (i = 0; i < n; i++) {
  a = 0; for (q = 0; q < 5; q++) a = a * 10 + 1 + int(rand() * 5); print a * 4711 + 815 } }' \
  >"$work/first.txt"

LC_ALL=C python3 - "$runs" "$work" "$program" <<'PY'
import os, subprocess, sys
runs, work, program = int(sys.argv[1]), sys.argv[2], sys.argv[3]
lines = open(f"{work}/first.txt").read().split("\n")[:-1]
# Ten slips spread over the file: changed, skipped and extra codes.
typed = list(lines)
for i in range(10):
    at = len(lines) // 11 * (i + 1)
    if i % 3 == 0:
        typed[at] = typed[at][:-1] + ("1" if typed[at][-1] != "1" else "2")
    elif i % 3 == 1:
        del typed[at]
    else:
        typed.insert(at, "147238409")
# Distinct lines that are no codes, as a list of names would be.
import random
random.seed(2)
texts = [f"Zettel {i} " + "".join(random.choice("abcdefghij") for _ in range(8))
         for i in range(len(lines))]
typed_texts = list(texts)
typed_texts[0] = "anders"
for i in range(10):
    at = len(texts) // 11 * (i + 1)
    if i % 3 == 0:
        typed_texts[at] += "x"
    elif i % 3 == 1:
        del typed_texts[at]
    else:
        typed_texts.insert(at, "extra")
for name, text in [("second", typed), ("same", lines), ("half", lines[:len(lines) // 2]),
                   ("texts", texts), ("typed-texts", typed_texts)]:
    with open(f"{work}/{name}.txt", "w") as out:
        out.write("\n".join(text) + "\n")

def cpu(command):
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, stdout=null, stderr=null)
        _, status, usage = os.wait4(process.pid, 0)
    return usage.ru_utime + usage.ru_stime

def peak(command):
    # A child's peak memory starts from this Python's, so GNU time, a small program, measures it.
    report = subprocess.run(["/usr/bin/time", "-v", *command], stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, text=True).stderr
    kib = [l for l in report.splitlines() if "Maximum resident set size" in l][0].split()[-1]
    return int(kib) / 1024

print(f"--vergleichen beside GNU diff, {len(lines):,} codes or texts, best of {runs} runs")
print(f"{'run':<18} {'CPU ms':>8} {'diff ms':>8} {'x diff':>7} {'MiB':>8} {'diff MiB':>9} {'x diff':>7}")
for label, first, second in [("10 differences", "first", "second"),
                             ("identical files", "first", "same"),
                             ("first half", "first", "half"),
                             ("texts, 10 diff.", "texts", "typed-texts")]:
    ours = [program, "--vergleichen", f"{work}/{first}.txt", f"{work}/{second}.txt"]
    theirs = ["diff", f"{work}/{first}.txt", f"{work}/{second}.txt"]
    best_ours = best_theirs = None
    for _ in range(runs):
        a, b = cpu(ours), cpu(theirs)
        best_ours = a if best_ours is None else min(best_ours, a)
        best_theirs = b if best_theirs is None else min(best_theirs, b)
    m_ours, m_theirs = peak(ours), peak(theirs)
    print(f"{label:<18} {best_ours * 1000:8.1f} {best_theirs * 1000:8.1f} "
          f"{best_ours / best_theirs:7.2f} {m_ours:8.1f} {m_theirs:9.1f} {m_ours / m_theirs:7.2f}")
PY
