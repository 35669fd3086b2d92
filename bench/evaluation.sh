#!/usr/bin/env bash
# Times the result table of umfrage-auswertung over COUNT generated participant codes:
# CPU time (user + system) and peak resident memory, from GNU time.
#   bench/evaluation.sh [PATH_TO_UMFRAGE_AUSWERTUNG] [COUNT]     (apt-get install time)
set -euo pipefail
program=$(realpath "${1:-build/default/umfrage-auswertung}")
count=${2:-1000000}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Codes of random five-option answers, the shape a real survey hands in.
awk -v n="$count" 'BEGIN { srand(1); for (i = 0; i < n; i++) {
  a = 0; for (q = 0; q < 5; q++) a = a * 10 + 1 + int(rand() * 5); print a * 4711 + 815 } }' \
  >"$work/codes.txt"

/usr/bin/time -f '%U %S %M' -o "$work/usage" "$program" "$work/codes.txt" >"$work/table"
read -r user system peak_kib <"$work/usage"
echo "codes:                $count ($(grep -c '' "$work/codes.txt") lines, $(head -n 1 "$work/table"))"
echo "CPU (user + system):  $(echo "$user + $system" | bc) s"
echo "peak resident memory: $(echo "scale=2; $peak_kib / 1024" | bc) MiB"
