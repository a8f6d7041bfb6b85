#!/usr/bin/env bash
# The Windows child-process runner under Wine: run_command_probe (driver and child in one)
# captures 20 MB of standard output, against the same child writing into a plain pipe that a
# loop of blocking reads empties (and, for scale, the child writing nowhere). Each figure is the
# median of five runs after a warm-up run.
#   bench/run_command_wine.sh [WIN64_BUILD_DIR] [WINEPREFIX]
# Defaults: build/win64 and build/wineprefix (scripts/wineprefix makes it). Without Wine, the
# probe or the prefix it says so and does nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build/win64}")
export WINEPREFIX=$(realpath -m "${2:-$root/build/wineprefix}") WINEDEBUG=-all
probe=$build/tests/support/run_command_probe.exe
if ! command -v wine >/dev/null || [ ! -f "$probe" ] || [ ! -d "$WINEPREFIX" ]; then
  echo "capture 20 MB under Wine: skipped (needs wine, $probe and the prefix $WINEPREFIX)"
  exit 0
fi
shopt -s inherit_errexit
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
winpath() { echo "Z:${1//\//\\}"; }
child="$(winpath "$probe") child spew 20000000"

# Prints the median wall time in seconds of five runs of the probe with the given arguments.
median_seconds() {
  local times=() start end result
  wine "$probe" "$@" >/dev/null
  for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    result=$(wine "$probe" "$@" | tr -d '\r')
    end=$(date +%s%N)
    [ "$result" = exit=0 ] || { echo "run_command_probe $1: $result" >&2; exit 1; }
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p | awk '{printf "%.3f", $1 / 1e6}'
}

captured=$(median_seconds capture "$(winpath "$work/out")" "$(winpath "$work/err")" - "$child")
piped=$(median_seconds pipe "$child")
plain=$(median_seconds plain - "$child")
awk -v c="$captured" -v p="$piped" -v n="$plain" 'BEGIN {
  printf "capture 20 MB under Wine: %.3f s, into a plain pipe: %.3f s, ratio %.2f (target <= 3);", c, p, c / p
  printf " without pipes: %.3f s\n", n }'
