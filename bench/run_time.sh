#!/usr/bin/env bash
# What the built umfrage costs beyond its fixed 8,000 ms welcome pause, with all input
# piped in: CPU time (user + system) and wall time from hyperfine (mean over RUNS runs,
# shell start-up subtracted), peak resident memory from GNU time, and the instructions
# the whole run executes from callgrind (repeatable, whatever the machine is doing).
#   bench/run_time.sh [PATH_TO_UMFRAGE] [RUNS]     (apt-get install hyperfine time)
set -euo pipefail
program=$(realpath "${1:-build/default/umfrage}")
runs=${2:-5}
pause_ms=8000

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '3\n1\n2\n5\n4\n\n' >"$work/input"
cd "$work"

hyperfine --style basic --runs "$runs" --export-json "$work/times.json" \
  "'$program' < input > /dev/null" >/dev/null
# Started directly, with no shell between (input then ends at once: the same screens).
hyperfine --style basic --runs "$runs" -N --output null --export-json "$work/direct.json" \
  "$program" >/dev/null
peak_kib=$(/usr/bin/time -f %M "$program" <input 2>&1 >/dev/null | tail -n 1)
instructions=unknown
if command -v valgrind >/dev/null; then
  instructions=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" <input 2>&1 \
                 >/dev/null | sed -n 's/.*Collected : //p')
fi

python3 - "$work/times.json" "$pause_ms" "$peak_kib" "$runs" "$instructions" "$work/direct.json" <<'PY'
import json, sys
pause_ms, peak_kib, runs, instructions = float(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]
for label, path in [("piped, via a shell", sys.argv[1]), ("started directly", sys.argv[6])]:
    result = json.load(open(path))["results"][0]
    print(f"{label}:")
    print(f"  CPU (user + system):   {(result['user'] + result['system']) * 1000:.2f} ms  (mean of {runs})")
    print(f"  wall beyond the pause: {result['mean'] * 1000 - pause_ms:.2f} ms  (mean of {runs})")
print(f"peak resident memory:    {peak_kib / 1024:.2f} MiB")
print(f"instructions, whole run: {instructions}  (callgrind)")
PY
