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
golden codes-crosstab.csv --csv --delimiter ';' --crosstab 1,2
golden codes.sps --spss
golden codes.R --r
# A survey with a dependence planted between questions 1 and 2, with a subgroup.
"$auswertung" --html --crosstab 1,2 --crosstab 3,4 codes-dependence.txt >codes-dependence.html.new
mv codes-dependence.html.new codes-dependence.html
"$auswertung" --crosstab 1,2 --filter 3=1,2 codes-dependence.txt >codes-dependence.table.new
mv codes-dependence.table.new codes-dependence.table
# Two typings with a changed, a skipped and an extra code; the status 1 says they differ.
"$auswertung" --vergleichen typing-erste.txt typing-zweite.txt >typings.vergleich.new || [ $? -eq 1 ]
mv typings.vergleich.new typings.vergleich
"$transcript" <input-31254.txt >transcript-31254.txt.new
mv transcript-31254.txt.new transcript-31254.txt
git status --short .
