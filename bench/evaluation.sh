#!/usr/bin/env bash
# umfrage-auswertung beside its floors and peers, in one run, with the ratios:
#   - the table on COUNT valid codes, and on the same file with 1 % of its lines rejected
#     (slips, "k.A.", a letter; each with its message and hint), beside bench/floor.c, a
#     plain C loop that reads the file in 1 MiB blocks and decodes each number;
#   - --list (C and UTF-8 locale) and --csv beside bench/output_floor.c, a C loop that
#     writes the same bytes;
#   - the Monte Carlo test beside R's chisq.test(simulate.p.value = TRUE, B = 10000);
#   - --vergleichen beside GNU diff (and bench/comparison.sh, where it exists).
# R and diff are left out, and said so, where they are not installed. CPU time is the
# best of RUNS runs (user + system, from wait4); the instructions (callgrind) are the
# figure that repeats, where CPU times on a shared machine move by a quarter.
#   bench/evaluation.sh [PATH_TO_UMFRAGE_AUSWERTUNG] [COUNT] [RUNS]
#   (apt-get install time valgrind; r-base-core and diffutils for the peers)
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
cc -O2 -o "$work/output_floor" "$here/output_floor.c"
utf8_locale=$(locale -a 2>/dev/null | grep -i -m1 -E '^(C|en_US|de_DE)\.utf-?8$' || true)

LC_ALL=C python3 - "$runs" "$work" "$program" "$utf8_locale" "$here" <<'PY'
import os, random, shutil, subprocess, sys
runs, work, program, utf8_locale, here = int(sys.argv[1]), *sys.argv[2:]
codes = f"{work}/codes.txt"
lines = open(codes).read().split("\n")[:-1]

def measure(command, env=None):
    """Least CPU seconds over the runs, peak MiB, instructions."""
    environment = dict(os.environ, **(env or {}))
    best = None
    for _ in range(runs):
        with open(os.devnull, "wb") as null:
            process = subprocess.Popen(command, stdout=null, stderr=null, env=environment)
            _, status, usage = os.wait4(process.pid, 0)
        cpu = usage.ru_utime + usage.ru_stime
        best = cpu if best is None else min(best, cpu)
    # A child's peak memory starts from this Python's, so GNU time, a small program,
    # measures it.
    peak = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, env=environment).stderr.split()[-1]
    instructions = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *command],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=environment).stderr
    instructions = int(instructions.split("Collected : ")[1].split()[0])
    return best, int(peak) / 1024, instructions

def head(title):
    print()
    print(f"{title:<34} {'CPU ms':>8} {'x':>6} {'peak MiB':>9} {'instructions':>14} {'x':>6}")

def row(label, figures, beside=None):
    cpu, peak, instructions = figures
    ratio_cpu = f"{cpu / beside[0]:6.2f}" if beside else f"{'':6}"
    ratio_ir = f"{instructions / beside[2]:6.2f}" if beside else f"{'':6}"
    print(f"{label:<34} {cpu * 1000:8.1f} {ratio_cpu} {peak:9.2f} {instructions:14,} {ratio_ir}")

def write(name, text_lines):
    with open(f"{work}/{name}", "w") as out:
        out.write("\n".join(text_lines) + "\n")
    return f"{work}/{name}"

# The same codes with every 100th line rejected: a slip of the pen (a hint), "k.A." and a
# letter for a digit, in turn.
rejected = list(lines)
for i in range(50, len(rejected), 100):
    kind = (i // 100) % 3
    line = rejected[i]
    if kind == 0:
        rejected[i] = line[:-2] + ("1" if line[-2] != "1" else "2") + line[-1]
    elif kind == 1:
        rejected[i] = "k.A."
    else:
        rejected[i] = line[:3] + "O" + line[4:]
rejected_file = write("rejected.txt", rejected)

print(f"codes: {len(lines):,}, best of {runs} runs; x: the ratio to the row's floor or peer")
head("the table")
floor = measure([f"{work}/floor", codes])
row("floor (bench/floor.c)", floor, floor)
row("table", measure([program, codes]), floor)
floor_rejected = measure([f"{work}/floor", rejected_file])
row("floor, 1 % rejected", floor_rejected, floor_rejected)
row("table, 1 % rejected", measure([program, rejected_file]), floor_rejected)
for label, options in [("--html", ["--html"]), ("table --crosstab 1,2", ["--crosstab", "1,2"]),
                       ("--html --crosstab 1,2", ["--html", "--crosstab", "1,2"]),
                       ("table --filter 2=3,4", ["--filter", "2=3,4"])]:
    row(label, measure([program, *options, codes]), floor)

head("--list and --csv")
list_floor = measure([f"{work}/output_floor", "list", codes])
row("floor (bench/output_floor.c list)", list_floor, list_floor)
row("--list", measure([program, "--list", codes]), list_floor)
if utf8_locale:
    row(f"--list, LC_ALL={utf8_locale}",
        measure([program, "--list", codes], {"LC_ALL": utf8_locale}), list_floor)
else:
    print("--list under UTF-8: no UTF-8 locale installed")
csv_floor = measure([f"{work}/output_floor", "csv", codes])
row("floor (bench/output_floor.c csv)", csv_floor, csv_floor)
row("--csv", measure([program, "--csv", codes]), csv_floor)

# --- The Monte Carlo test beside R --------------------------------------------------------
# A table whose expected counts are too few for chi-square: rare options in both questions
# of the cross-table. R gets the same 5 x 5 table; its time is chisq.test's alone, taken
# inside R (best of the runs), so R's start-up is not counted against it.
head("Monte Carlo, --crosstab 1,2")
rng = random.Random(7)
weights = [40, 30, 20, 9.998, 0.002]
rare, table = [], [[0] * 5 for _ in range(5)]
for _ in range(len(lines)):
    answers = [rng.choices(range(5), weights)[0] for _ in range(2)]
    answers += [rng.randrange(5) for _ in range(3)]
    table[answers[0]][answers[1]] += 1
    number = int("".join(str(a + 1) for a in answers))
    rare.append(str(number * 4711 + 815))
rare_file = write("rare.txt", rare)
small_file = write("small.txt", lines[:40])
row("40 codes, table", measure([program, small_file]))
row("40 codes, --crosstab 1,2", measure([program, "--crosstab", "1,2", small_file]))
ours = measure([program, "--crosstab", "1,2", rare_file])
if shutil.which("Rscript"):
    cells = ",".join(str(table[r][c]) for c in range(5) for r in range(5))
    script = (f"m <- matrix(c({cells}), nrow = 5); set.seed(1); best <- Inf; "
              f"for (i in 1:{runs}) {{ t <- system.time(suppressWarnings("
              f"chisq.test(m, simulate.p.value = TRUE, B = 10000))); "
              f"best <- min(best, t[['user.self']] + t[['sys.self']]) }}; cat(best)")
    r_cpu = float(subprocess.run(["Rscript", "-e", script], capture_output=True,
                                 text=True, check=True).stdout)
    print(f"{'R chisq.test, B = 10000':<34} {r_cpu * 1000:8.1f}")
    print(f"{f'{len(lines):,} rare codes, ours':<34} {ours[0] * 1000:8.1f} "
          f"{ours[0] / r_cpu if r_cpu > 0 else float('inf'):6.2f} {ours[1]:9.2f} {ours[2]:14,}")
else:
    row(f"{len(lines):,} rare codes, ours", ours)
    print("R: not installed (apt-get install r-base-core)")
# Further Monte Carlo rows (the same p for 1,2 and 2,1; exact tables) go here.

# --- --vergleichen beside GNU diff ---------------------------------------------------------
# Two typings of the codes: one with 10 slips (changed, skipped, extra), one identical, and
# one of other codes altogether, where the comparison gives up after its limit of edits.
typed = list(lines)
for i in range(10):
    at = len(typed) // 11 * (i + 1)
    if i % 3 == 0:
        typed[at] = typed[at][:-1] + ("1" if typed[at][-1] != "1" else "2")
    elif i % 3 == 1:
        del typed[at]
    else:
        typed.insert(at, "147238409")
second = write("second.txt", typed)
same = write("same.txt", lines)
other = write("other.txt", [str(int(line) + 1) for line in lines])
head(f"--vergleichen, {len(lines):,} codes")
for label, file in [("10 differences", second), ("identical files", same),
                    ("unrelated files", other)]:
    ours = measure([program, "--vergleichen", codes, file])
    if shutil.which("diff"):
        peer = measure(["diff", codes, file])
        row(f"diff, {label}", peer, peer)
        row(f"ours, {label}", ours, peer)
    else:
        row(f"ours, {label}", ours)
if not shutil.which("diff"):
    print("GNU diff: not installed (apt-get install diffutils)")
# bench/comparison.sh, where it exists, measures the comparison further on the same files.
if os.access(f"{here}/comparison.sh", os.X_OK):
    subprocess.run([f"{here}/comparison.sh", program, codes, second, same, other], check=True)
PY

# --vergleichen beside GNU diff on 1,000,000-line typings: bench/comparison.sh, a script of
# its own.
if command -v diff >/dev/null && [ -x /usr/bin/time ]; then
  echo
  "$here/comparison.sh" "$program" "$count" "$runs"
fi
