#!/usr/bin/env bash
# CPU time and peak memory of umfrage-auswertung over COUNT generated participant codes,
# for each output, beside a floor: a plain C loop (bench/floor.c) that reads the same
# file in large blocks and decodes each number. CPU time is the best of RUNS runs; the
# instructions, from callgrind, are the figure that repeats.
#   bench/evaluation.sh [PATH_TO_UMFRAGE_AUSWERTUNG] [COUNT] [RUNS]   (apt-get install time valgrind)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
program=$(realpath "${1:-build/default/umfrage-auswertung}")
count=${2:-1000000}
runs=${3:-5}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Codes of random five-option answers, the shape a real survey hands in.
awk -v n="$count" 'BEGIN { srand(1); for (i = 0; i < n; i++) {
  a = 0; for (q = 0; q < 5; q++) a = a * 10 + 1 + int(rand() * 5); print a * 4711 + 815 } }' \
  >"$work/codes.txt"
cc -O2 -o "$work/floor" "$here/floor.c"

# Each command's least CPU time (user + system, in microseconds from wait4) over the
# runs, and its peak resident memory, with the ratio to the floor.
# The C locale: under a UTF-8 one the text outputs also pass through the UTF-8 conversion.
LC_ALL=C python3 - "$runs" "$work" "$program" <<'PY'
import os, subprocess, sys
runs, work, program = int(sys.argv[1]), sys.argv[2], sys.argv[3]
codes = f"{work}/codes.txt"

def measure(command):
    best = None
    for _ in range(runs):
        with open(os.devnull, "wb") as null:
            process = subprocess.Popen(command, stdout=null, stderr=null)
            _, status, usage = os.wait4(process.pid, 0)
        cpu = usage.ru_utime + usage.ru_stime
        best = cpu if best is None else min(best, cpu)
    # A child's peak memory starts from this Python's, so GNU time, a small program,
    # measures it.
    peak = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True).stderr.split()[-1]
    # Instructions do not vary with what else the machine is doing, as times here do.
    instructions = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *command],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True).stderr
    instructions = int(instructions.split("Collected : ")[1].split()[0])
    return best, int(peak) / 1024, instructions

floor = measure([f"{work}/floor", codes])
count = sum(1 for _ in open(codes))
print(f"codes: {count}, best of {runs} runs")
print(f"{'output':<24} {'CPU ms':>8} {'x floor':>8} {'peak MiB':>9} {'instructions':>14} {'x floor':>8}")
print(f"{'floor (bench/floor.c)':<24} {floor[0] * 1000:8.1f} {1:8.2f} {floor[1]:9.2f} {floor[2]:14,} {1:8.2f}")
for label, options in [("table", []), ("--list", ["--list"]), ("--csv", ["--csv"]),
                       ("--html", ["--html"]), ("table --crosstab 1,2", ["--crosstab", "1,2"]),
                       ("--html --crosstab 1,2", ["--html", "--crosstab", "1,2"]),
                       ("--filter 2=3,4", ["--filter", "2=3,4"])]:
    cpu, peak, instructions = measure([program, *options, codes])
    print(f"{label:<24} {cpu * 1000:8.1f} {cpu / floor[0]:8.2f} {peak:9.2f} "
          f"{instructions:14,} {instructions / floor[2]:8.2f}")

# Two typings of the first 100,000 codes: one with 10 slips (changed, skipped, extra), and
# one of other codes altogether, where the comparison gives up after kMostEdits.
lines = open(codes).read().split("\n")[:100000]
typed = list(lines)
for i in range(10):
    at = 9000 * (i + 1)
    if i % 3 == 0:
        typed[at] = typed[at][:-1] + ("1" if typed[at][-1] != "1" else "2")
    elif i % 3 == 1:
        del typed[at]
    else:
        typed.insert(at, "147238409")
other = [str(int(line) + 1) for line in lines]
for name, text in [("first", lines), ("second", typed), ("other", other)]:
    with open(f"{work}/{name}.txt", "w") as out:
        out.write("\n".join(text) + "\n")
# A small table, whose expected counts are too few for chi-square: the Monte Carlo test's
# 10,000 random 5 x 5 tables are the cost, beside the same table of 10 codes without it.
with open(f"{work}/small.txt", "w") as out:
    out.write("\n".join(lines[:40]) + "\n")
print()
print(f"{'40 codes':<34} {'CPU ms':>8} {'peak MiB':>9} {'instructions':>14}")
for label, options in [("table", []), ("--crosstab 1,2 (Monte Carlo)", ["--crosstab", "1,2"])]:
    cpu, peak, instructions = measure([program, *options, f"{work}/small.txt"])
    print(f"{label:<34} {cpu * 1000:8.1f} {peak:9.2f} {instructions:14,}")

print()
print(f"{'--vergleichen, 100,000 codes':<34} {'CPU ms':>8} {'peak MiB':>9} {'instructions':>14}")
for label, second in [("10 differences", "second"), ("unrelated files", "other")]:
    cpu, peak, instructions = measure([program, "--vergleichen", f"{work}/first.txt",
                                       f"{work}/{second}.txt"])
    print(f"{label:<34} {cpu * 1000:8.1f} {peak:9.2f} {instructions:14,}")
PY

# --vergleichen beside GNU diff on 1,000,000-line typings: bench/comparison.sh, a script of
# its own.
if command -v diff >/dev/null && [ -x /usr/bin/time ]; then
  echo
  "$here/comparison.sh" "$program" "$count" "$runs"
fi
