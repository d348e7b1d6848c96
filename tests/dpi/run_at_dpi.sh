#!/usr/bin/env bash
# Runs Windows test programs with a system DPI of their own, without
# touching the wine prefix the other tests use:
#   run_at_dpi.sh DPI PROGRAM [ARGS...] [:: PROGRAM [ARGS...]]...
# The prefix in $WINEPREFIX is copied beside itself (hard links for its
# files, real copies of what Wine writes), the copy gets LogPixels = DPI, and
# the programs run there under a wine server of the copy's own, which this
# script stops again. Exits with the first failing program's status.
set -uo pipefail

dpi=$1
shift
source_prefix=${WINEPREFIX:?run_at_dpi.sh needs the WINEPREFIX of the test run}
prefix=$source_prefix-dpi$dpi

rm -rf "$prefix"
cp -al "$source_prefix" "$prefix" || exit 1
# The registry and the ini files are rewritten by Wine: they must not be
# shared with the source prefix.
for f in "$prefix"/*.reg "$prefix"/drive_c/windows/*.ini; do
  [ -e "$f" ] || continue
  rm -f "$f"
  cp -p "$source_prefix/${f#"$prefix"/}" "$f"
done

export WINEPREFIX=$prefix
cleanup() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT

wineserver -p || exit 1
# This also starts the prefix's services, away from the programs' output.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1 || exit 1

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
