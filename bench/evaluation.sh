#!/usr/bin/env bash
# umfrage-auswertung beside its floors and peers, in one run, with the ratios:
#   - the table on COUNT valid codes, and on the same file with 1 % of its lines rejected
#     (slips, "k.A.", a letter; each with its message and hint), beside bench/floor.c, a
#     plain C loop that reads the file in 1 MiB blocks and decodes each number;
#   - --list (C and UTF-8 locale) and --csv beside bench/output_floor.c, a C loop that
#     writes the same bytes;
#   - peak memory on a tenth of the codes, to show it does not grow with them;
#   - the Monte Carlo test beside R's chisq.test(simulate.p.value = TRUE, B = 10000) on the
#     same table, and the same p for --crosstab A,B and B,A on random files;
#   - --vergleichen beside GNU diff, by bench/comparison.sh.
# R and diff are left out, and said so, where they are not installed. CPU time is the
# best of RUNS runs (user + system, from wait4), the runs of a section taking turns; the
# instructions (callgrind) are the figure that repeats, where CPU times on a shared
# machine move by a quarter.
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
import os, random, re, shutil, subprocess, sys
runs, work, program, utf8_locale, here = int(sys.argv[1]), *sys.argv[2:]
codes = f"{work}/codes.txt"
lines = open(codes).read().split("\n")[:-1]

def cpu_of(command, environment):
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, stdout=null, stderr=null, env=environment)
        _, status, usage = os.wait4(process.pid, 0)
    return usage.ru_utime + usage.ru_stime

def peak_and_instructions(command, environment):
    # A child's peak memory starts from this Python's, so GNU time, a small program,
    # measures it.
    peak = subprocess.run(["/usr/bin/time", "-f", "%M", *command], stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, text=True, env=environment).stderr.split()[-1]
    report = subprocess.run(
        ["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", *command],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=environment).stderr
    return int(peak) / 1024, int(report.split("Collected : ")[1].split()[0])

def measure_all(commands):
    """For each (command, env): least CPU seconds, peak MiB, instructions. The commands take
    turns in each of the runs, so that a busy moment of the machine hits all of them."""
    environments = [dict(os.environ, **(env or {})) for _, env in commands]
    best = [None] * len(commands)
    for _ in range(runs):
        for i, (command, _) in enumerate(commands):
            cpu = cpu_of(command, environments[i])
            best[i] = cpu if best[i] is None else min(best[i], cpu)
    return [(best[i], *peak_and_instructions(command, environments[i]))
            for i, (command, _) in enumerate(commands)]

def measure(command, env=None):
    return measure_all([(command, env)])[0]

def head(title):
    print()
    print(f"{title:<40} {'CPU ms':>8} {'x':>6} {'peak MiB':>9} {'instructions':>14} {'x':>6}")

def row(label, figures, beside=None):
    cpu, peak, instructions = figures
    ratio_cpu = f"{cpu / beside[0]:6.2f}" if beside else f"{'':6}"
    ratio_ir = f"{instructions / beside[2]:6.2f}" if beside else f"{'':6}"
    print(f"{label:<40} {cpu * 1000:8.1f} {ratio_cpu} {peak:9.2f} {instructions:14,} {ratio_ir}")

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

print(f"codes: {len(lines):,}, best of {runs} runs, the rows of a section taking turns; "
      f"x: the ratio to the row's floor or peer; load average at the start: "
      + " ".join(f"{load:.1f}" for load in os.getloadavg()) + f" on {os.cpu_count()} cores")
head("the table")
table_rows = [("floor (bench/floor.c)", [f"{work}/floor", codes], None),
              ("table", [program, codes], 0),
              ("floor, 1 % rejected", [f"{work}/floor", rejected_file], None),
              ("table, 1 % rejected", [program, rejected_file], 2),
              ("--html", [program, "--html", codes], 0),
              ("table --crosstab 1,2", [program, "--crosstab", "1,2", codes], 0),
              ("--html --crosstab 1,2", [program, "--html", "--crosstab", "1,2", codes], 0),
              ("table --crosstab alle, x the table", [program, "--crosstab", "alle", codes], 1),
              ("--csv --crosstab alle, x the table", [program, "--csv", "--crosstab", "alle",
                                                      codes], 1),
              ("table --filter 2=3,4", [program, "--filter", "2=3,4", codes], 0)]
figures = measure_all([(command, None) for _, command, _ in table_rows])
for i, (label, _, floor_row) in enumerate(table_rows):
    row(label, figures[i], figures[i if floor_row is None else floor_row])

# Memory that does not grow with the file: the same runs on a tenth of the codes.
head("memory, a tenth of the codes")
tenth = write("tenth.txt", lines[:len(lines) // 10])
for label, options in [("table", []), ("--list", ["--list"]), ("--csv", ["--csv"])]:
    small, = measure_all([([program, *options, tenth], None)])
    print(f"{label + f', {len(lines) // 10:,} codes':<40} {small[0] * 1000:8.1f} {'':6} "
          f"{small[1]:9.2f} {small[2]:14,}")

head("--list and --csv")
output_rows = [("floor (bench/output_floor.c list)", [f"{work}/output_floor", "list", codes],
                None, None),
               ("--list", [program, "--list", codes], None, 0),
               ("floor (bench/output_floor.c csv)", [f"{work}/output_floor", "csv", codes],
                None, None),
               ("--csv", [program, "--csv", codes], None, 2)]
if utf8_locale:
    output_rows.append((f"--list, LC_ALL={utf8_locale}", [program, "--list", codes],
                        {"LC_ALL": utf8_locale}, 0))
figures = measure_all([(command, env) for _, command, env, _ in output_rows])
for i, (label, _, _, floor_row) in enumerate(output_rows):
    row(label, figures[i], figures[i if floor_row is None else floor_row])
if not utf8_locale:
    print("--list under UTF-8: no UTF-8 locale installed")

# --- The Monte Carlo test beside R --------------------------------------------------------
# A table whose expected counts are too few for chi-square: rare options in both questions
# of the cross-table. R gets the very table the evaluator printed (checked below), the same
# number of random tables and the same statistic (Pearson's chi-square, p = (1 + tables at
# least as far) / (B + 1)). R's time is chisq.test's alone, taken inside R after one call
# to warm it up, so R's start-up and reading are not counted against it; the evaluator's
# is its whole run, reading the million codes included, and beside it its share: the run
# with --crosstab less the run without, on the same file. The three take turns.
head("Monte Carlo, --crosstab 1,2")
def draw_codes(rng, count, weights):
    codes, table = [], [[0] * 5 for _ in range(5)]
    for _ in range(count):
        answers = [rng.choices(range(5), weights)[0] for _ in range(2)]
        answers += [rng.randrange(5) for _ in range(3)]
        table[answers[0]][answers[1]] += 1
        codes.append(str(int("".join(str(a + 1) for a in answers)) * 4711 + 815))
    return codes, table

def verdict_p(report):
    """The verdict's p as it is written ("p = 0,2087 aus 10.000 Zufallstabellen"), or None."""
    found = re.search(r"\(p ([=<] [0-9]+,[0-9]+)((?: exakt)? aus [^,)]*)?",
                      " ".join(report.split()))
    return found and found.group(0)[1:]

rare_codes, table = draw_codes(random.Random(7), len(lines), [40, 30, 20, 9.998, 0.002])
rare_file = write("rare.txt", rare_codes)
def kind_of(p):
    return ("exact" if p and "exakt" in p else "Monte Carlo" if p and "Zufall" in p else
            "chi-square" if p else "no test")

# Small tables: 40 codes, and 40 of the rare ones, whose tables are few enough to be
# enumerated for the exact p.
for label, few in [("40 codes", lines[:40]), ("40 rare codes", rare_codes[:40])]:
    few_file = write("few.txt", few)
    asked = [program, "--crosstab", "1,2", few_file]
    few_p = verdict_p(subprocess.run(asked, capture_output=True, text=True, errors="replace",
                                     check=True).stdout)
    every = [program, "--crosstab", "alle", few_file]
    kinds_of_all = re.findall(r"^\s+[\d.]+\s+[\d.,]+\s+\d+\s+[<=]? ?[\d,]+( exakt| MC)?",
                              subprocess.run(every, capture_output=True, text=True,
                                             errors="replace", check=True).stdout, re.M)
    plain_few, crossed_few, every_few = measure_all([([program, few_file], None), (asked, None),
                                                     (every, None)])
    row(f"{label}, table", plain_few)
    row(f"{label}, --crosstab 1,2 ({kind_of(few_p)})", crossed_few)
    # The ten tests' exact and Monte Carlo work beside ten times one table's.
    print(f"{f'{label}, --crosstab alle':<40} {every_few[0] * 1000:8.1f} {'':6} "
          f"{every_few[1]:9.2f} {every_few[2]:14,} "
          f"{(every_few[2] - plain_few[2]) / (crossed_few[2] - plain_few[2]):6.2f}   "
          f"x the share of 1,2; {kinds_of_all.count(' exakt')} exact, "
          f"{kinds_of_all.count(' MC')} Monte Carlo")
cross = [program, "--crosstab", "1,2", rare_file]
report = subprocess.run(cross, capture_output=True, text=True, errors="replace",
                        check=True).stdout
printed = []
for text in report.splitlines():
    fields = text.split()
    if (len(fields) == 7 and fields[0] == f"{len(printed) + 1}.)" and len(printed) < 5
            and all(f.rstrip("+-").replace(".", "").isdigit() for f in fields[1:])):
        printed.append([int(f.rstrip("+-").replace(".", "")) for f in fields[1:6]])
if printed != table:
    sys.exit(f"the evaluator's table {printed} is not the one given to R {table}")
if "Zufallstabellen" not in " ".join(report.split()):
    print("(no Monte Carlo test on so few codes: the figures below do not compare it)")
plain = [program, rare_file]
if shutil.which("Rscript"):
    cells = ",".join(str(table[r][c]) for c in range(5) for r in range(5))
    script = (f"m <- matrix(c({cells}), nrow = 5); set.seed(1); "
              "test <- function() suppressWarnings(chisq.test(m, simulate.p.value = TRUE, "
              "B = 10000)); invisible(test()); t <- system.time(x <- test()); "
              "cat(t[['user.self']] + t[['sys.self']], x$p.value)")
    best_ours = best_plain = best_r = None
    for _ in range(runs):
        ours_cpu, plain_cpu = cpu_of(cross, os.environ), cpu_of(plain, os.environ)
        r_cpu, r_p = map(float, subprocess.run(["Rscript", "-e", script], capture_output=True,
                                               text=True, check=True).stdout.split())
        best_ours = ours_cpu if best_ours is None else min(best_ours, ours_cpu)
        best_plain = plain_cpu if best_plain is None else min(best_plain, plain_cpu)
        best_r = r_cpu if best_r is None else min(best_r, r_cpu)
    ours_peak, ours_ir = peak_and_instructions(cross, os.environ)
    _, plain_ir = peak_and_instructions(plain, os.environ)
    share = best_ours - best_plain
    print(f"{'R chisq.test, B = 10000, alone':<40} {best_r * 1000:8.1f} {1:6.2f}"
          f"   p = {r_p:.4f}")
    print(f"{f'{len(lines):,} rare codes, whole run':<40} {best_ours * 1000:8.1f} "
          f"{best_ours / best_r:6.2f} {ours_peak:9.2f} {ours_ir:14,}   {verdict_p(report)}")
    print(f"{'  its Monte Carlo share':<40} {share * 1000:8.1f} {share / best_r:6.2f} "
          f"{'':9} {ours_ir - plain_ir:14,}")
else:
    row(f"{len(lines):,} rare codes, ours", measure(cross))
    print("R: not installed (apt-get install r-base-core)")

# The same p whichever question is the row: random files of several sizes, with rare
# options in some questions, each pair asked both ways round.
rng = random.Random(11)
pairs = [("1,2", "2,1"), ("1,3", "3,1"), ("2,5", "5,2")]
same = asked = 0
kinds = {}
for size in [20, 35, 60, 120, 400, 2000, 10000, 50000]:
    weights = [rng.choice([1, 5, 20, 40]) for _ in range(4)] + [rng.choice([0.05, 0.5, 2])]
    file = write(f"pair{size}.txt", draw_codes(rng, size, weights)[0])
    for one, other in pairs:
        p_one, p_other = (verdict_p(subprocess.run(
            [program, "--crosstab", pair, file], capture_output=True, text=True,
            errors="replace", check=True).stdout) for pair in (one, other))
        asked += 1
        same += p_one == p_other
        kind = kind_of(p_one)
        kinds[kind] = kinds.get(kind, 0) + 1
        if p_one != p_other:
            print(f"  {size} codes: --crosstab {one}: {p_one}; {other}: {p_other}")
print(f"the same p both ways round: {same} of {asked} pairs ("
      + ", ".join(f"{kinds[k]} {k}" for k in sorted(kinds)) + ")")

PY

# --vergleichen beside GNU diff on 1,000,000-line typings: bench/comparison.sh, a script of
# its own.
if command -v diff >/dev/null && [ -x /usr/bin/time ]; then
  echo
  "$here/comparison.sh" "$program" "$count" "$runs"
else
  echo "--vergleichen: GNU diff or GNU time not installed (apt-get install diffutils time)"
fi
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
