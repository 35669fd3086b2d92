#!/usr/bin/env bash
# Regenerates the golden files in testdata/ from the built programs, so that a changed
# text is one command and a reviewed diff (git diff testdata/):
#   tools/update-golden.sh [BUILD_DIR]      (default: build/default, built first)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
if [ $# -eq 0 ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target umfrage-auswertung survey_transcript >/dev/null
fi
auswertung=$(realpath "$build/umfrage-auswertung")
transcript=$(realpath "$build/src/testing/survey_transcript")

# The reports' date as tests/evaluator_runs.py has it; the byte E4 of the texts as it is,
# whatever the caller's locale, where a golden names no other.
export LC_ALL=C SOURCE_DATE_EPOCH=1798000000
cd testdata
# Each line of goldens.txt: OUTPUT STATUS LOCALE ARGUMENT..., the arguments split at blanks
# and never globbed.
set -f
while read -r output status locale arguments || [ -n "$output" ]; do
  case $output in '' | '#'*) continue ;; esac
  ended=0
  # shellcheck disable=SC2086
  LC_ALL=$locale "$auswertung" $arguments </dev/null >"$output.new" || ended=$?
  if [ "$ended" -ne "$status" ]; then
    rm -f "$output.new"
    echo "$output: umfrage-auswertung ended with $ended, goldens.txt says $status" >&2
    exit 1
  fi
  mv "$output.new" "$output"
done <goldens.txt
set +f
# The text of codes-dependence.html printed to A4 (tests/browser_test.py), where
# Chromium and pdftotext are installed.
chromium=$(command -v chromium || true)
if [ -n "$chromium" ] && command -v pdftotext >/dev/null; then
  printing=$(mktemp -d)
  sandbox=()
  [ "$(id -u)" -ne 0 ] || sandbox=(--no-sandbox)
  "$chromium" --headless "${sandbox[@]}" --disable-gpu --no-first-run --disable-sync \
    --disable-background-networking --disable-component-update \
    --user-data-dir="$printing/profile" --no-pdf-header-footer \
    --print-to-pdf="$printing/bericht.pdf" "file://$PWD/codes-dependence.html" >/dev/null 2>&1
  pdftotext -layout "$printing/bericht.pdf" codes-dependence.print.txt
  rm -rf "$printing"
else
  echo "chromium or pdftotext missing: codes-dependence.print.txt left as it is" >&2
fi
"$transcript" <input-31254.txt >transcript-31254.txt.new
mv transcript-31254.txt.new transcript-31254.txt
git status --short .
