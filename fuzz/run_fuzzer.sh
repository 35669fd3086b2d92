#!/usr/bin/env bash
# Runs one libFuzzer target for SECONDS from the given seed files. A finding fails the run,
# and its reproducing input stays in WORKDIR/findings/.
#   run_fuzzer.sh FUZZER SECONDS WORKDIR SEED...
set -euo pipefail
fuzzer=$1 seconds=$2 workdir=$3
shift 3
mkdir -p "$workdir/corpus" "$workdir/findings"
cp "$@" "$workdir/corpus/"
if ! "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -artifact_prefix="$workdir/findings/" "$workdir/corpus"; then
  echo "FINDING: reproduce with $fuzzer $workdir/findings/<file>:" >&2
  for finding in "$workdir"/findings/*; do  # in the log too, as the build tree may go
    echo "$finding:" >&2
    head -c 4096 "$finding" | od -A d -c >&2
  done
  exit 1
fi
