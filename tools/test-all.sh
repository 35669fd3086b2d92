#!/usr/bin/env bash
# Builds and runs every test: native, under the sanitizers, and the Windows build under
# Wine. Without MinGW-w64 and Wine the Windows tests are skipped, and the run says so;
# with CI=true they are required.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --workflow --preset default
cmake --workflow --preset sanitize

missing=()
command -v x86_64-w64-mingw32-g++ >/dev/null || missing+=("x86_64-w64-mingw32-g++ (g++-mingw-w64-x86-64)")
command -v wine >/dev/null || missing+=("wine (wine, wine64)")
if [ ${#missing[@]} -eq 0 ]; then
  cmake --workflow --preset windows
elif [ "${CI:-}" = true ]; then
  echo "error: the Windows tests must run in CI, but these are missing: ${missing[*]}" >&2
  exit 1
else
  echo "SKIPPED: the Windows build and its Wine tests; not installed: ${missing[*]}" >&2
fi
