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

# The byte E4 of the texts as it is, whatever the caller's locale; the reports' date as
# tests/evaluation_test.py has it.
export LC_ALL=C SOURCE_DATE_EPOCH=1798000000
cd testdata
golden() {  # golden FILE OPTION...: the evaluation of codes.txt with these options
  local file=$1
  shift
  "$auswertung" "$@" codes.txt >"$file.new"
  mv "$file.new" "$file"
}
golden codes.table
golden codes.list --list
golden codes.csv --csv
golden codes.html --html --crosstab 1,2
golden codes-crosstab.table --crosstab 1,2 --crosstab=4,5
# As a UTF-8 locale (and Windows) writes it, its sentences wrapped by letters.
LC_ALL=C.UTF-8 "$auswertung" --crosstab 1,2 --crosstab=4,5 codes.txt >codes-crosstab.utf-8.table.new
mv codes-crosstab.utf-8.table.new codes-crosstab.utf-8.table
golden codes-crosstab.csv --csv --delimiter ';' --crosstab 1,2
golden codes.sps --spss
golden codes.R --r
# A survey with a dependence planted between questions 1 and 2, with a subgroup.
"$auswertung" --html --crosstab 1,2 --crosstab 3,4 codes-dependence.txt >codes-dependence.html.new
mv codes-dependence.html.new codes-dependence.html
"$auswertung" --crosstab 1,2 --filter 3=1,2 codes-dependence.txt >codes-dependence.table.new
mv codes-dependence.table.new codes-dependence.table
# Three classes compared, one of a single code; the first renamed.
groups=(--gruppen --gruppe 9a=klasse-9a.txt klasse-9a.txt klasse-9b.txt klasse-9c.txt)
"$auswertung" "${groups[@]}" >klassen.table.new
mv klassen.table.new klassen.table
LC_ALL=C.UTF-8 "$auswertung" "${groups[@]}" >klassen.utf-8.table.new
mv klassen.utf-8.table.new klassen.utf-8.table
"$auswertung" --csv "${groups[@]}" >klassen.csv.new
mv klassen.csv.new klassen.csv
# Every pair at a glance, and one CSV row per pair.
"$auswertung" --crosstab alle codes-dependence.txt >codes-dependence-pairs.table.new
mv codes-dependence-pairs.table.new codes-dependence-pairs.table
LC_ALL=C.UTF-8 "$auswertung" --crosstab alle codes-dependence.txt >codes-dependence-pairs.utf-8.table.new
mv codes-dependence-pairs.utf-8.table.new codes-dependence-pairs.utf-8.table
"$auswertung" --csv --crosstab alle codes-dependence.txt >codes-dependence-pairs.csv.new
mv codes-dependence-pairs.csv.new codes-dependence-pairs.csv
# The same as a UTF-8 locale writes it (and, in code page 1252, a Windows console): the
# evaluator's words with their umlauts, its sentences wrapped by letters.
LC_ALL=C.UTF-8 "$auswertung" --crosstab 1,2 --filter 3=1,2 codes-dependence.txt \
  >codes-dependence.utf-8.table.new
mv codes-dependence.utf-8.table.new codes-dependence.utf-8.table
# Two typings with a changed, a skipped and an extra code; the status 1 says they differ.
"$auswertung" --vergleichen typing-erste.txt typing-zweite.txt >typings.vergleich.new || [ $? -eq 1 ]
mv typings.vergleich.new typings.vergleich
# A third typing with a slip typed twice and two neighbouring slips in the other order.
"$auswertung" --vergleichen typing-erste.txt typing-dritte.txt >typings-dritte.vergleich.new || [ $? -eq 1 ]
mv typings-dritte.vergleich.new typings-dritte.vergleich
# The text of that report printed to A4 (tests/browser_test.py), where Chromium and
# pdftotext are installed.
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
