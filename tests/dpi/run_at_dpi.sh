#!/usr/bin/env bash
# Runs Windows test programs with a system DPI of their own, without
# touching the wine prefix in $WINEPREFIX that the other tests use:
#   run_at_dpi.sh DPI PROGRAM [ARGS...] [:: PROGRAM [ARGS...]]...
# Exits with the first failing program's status.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/lib/wine_dpi_prefix.sh
source "$here/../../scripts/lib/wine_dpi_prefix.sh"

dpi=$1
shift
trap wine_dpi_prefix_drop EXIT
wine_dpi_prefix_make "${WINEPREFIX:?run_at_dpi.sh needs the WINEPREFIX of the test run}" "$dpi" || exit 1

rc=0
run=()
flush() {
  [ ${#run[@]} -gt 0 ] || return 0
  echo "== ${run[*]} at $dpi DPI"
  wine "${run[@]}" </dev/null
  local status=$?
  [ "$rc" -ne 0 ] || rc=$status
  run=()
}
for arg in "$@"; do
  if [ "$arg" = "::" ]; then flush; else run+=("$arg"); fi
done
flush
exit "$rc"
