#!/usr/bin/env bash
# Makes or removes a throwaway Wine prefix (a drive C of its own) for one test run.
#   wine-prefix.sh create DIR [participant]   participant: owned by an unprivileged
#                                             account when run as root, as a participant's is
#   wine-prefix.sh remove DIR
set -euo pipefail
action=$1 dir=$2 owner=${3:-}
nobody=65534

as_owner=()
if [ "$owner" = participant ] && [ "$(id -u)" -eq 0 ]; then
  as_owner=(setpriv --reuid=$nobody --regid=$nobody --clear-groups)
fi

case $action in
  create)
    rm -rf "$dir"
    mkdir -p "$dir"
    [ ${#as_owner[@]} -eq 0 ] || chown $nobody:$nobody "$dir"
    "${as_owner[@]}" env HOME="$dir" WINEPREFIX="$dir/prefix" wineboot --init
    "${as_owner[@]}" env HOME="$dir" WINEPREFIX="$dir/prefix" wineserver --wait
    # One server and its background services for the whole run, on no inherited pipe: had
    # a test's own wine started them, they would hold that test's output open after it ends.
    "${as_owner[@]}" env HOME="$dir" WINEPREFIX="$dir/prefix" wineserver --persistent \
      </dev/null >/dev/null 2>&1
    "${as_owner[@]}" env HOME="$dir" WINEPREFIX="$dir/prefix" wineboot </dev/null >/dev/null 2>&1
    ;;
  remove)
    if [ -d "$dir/prefix" ]; then
      "${as_owner[@]}" env HOME="$dir" WINEPREFIX="$dir/prefix" wineserver --kill || true
    fi
    rm -rf "$dir"
    ;;
esac
