#!/usr/bin/env bash
# Builds and runs every test on Debian: natively, under the sanitizers, the Windows build
# under Wine, and the fuzzers. What the tests need and the machine lacks is installed
# first with apt-get (through sudo when not run as root).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest python3 tmux strace
          groff-base util-linux g++-mingw-w64-x86-64 wine wine64 chromium poppler-utils clang
          libclang-rt-14-dev pspp r-base-core locales libreoffice-calc-nogui clang-format)
needed=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    needed+=("$package")
done
if [ ${#needed[@]} -gt 0 ]; then
  echo "installing: ${needed[*]}" >&2
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${needed[@]}"
fi

cmake --workflow --preset default
cmake --workflow --preset sanitize
cmake --workflow --preset windows
cmake --workflow --preset fuzz
