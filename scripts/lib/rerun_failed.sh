#!/usr/bin/env bash
# Runs a GoogleTest program and, when some of its tests fail, runs just
# those again, at most twice:
#   rerun_failed.sh RUNNER PROGRAM [ARGS...]      (RUNNER: wine)
# Real input through Wine and X now and then loses a click or a key (the X
# server's pointer or keyboard state lags behind SendInput); a test that
# fails three times in a row is a real fault. Every run's output stays in
# the log. A program that ends without naming a failed test (a crash) is
# not run again here.
set -uo pipefail

runner=$1
shift
log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$runner" "$@" </dev/null 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
for attempt in 1 2; do
  [ "$rc" -ne 0 ] || break
  # A failed test's result line: "[  FAILED  ] Suite.Name (12 ms)", or
  # "[  FAILED  ] Suite/Name/0, where GetParam() = ... (12 ms)".
  failed=$(sed -nE 's/^\[  FAILED  \] ([^ ,]+)[ ,].*\([0-9]+ ms\)\r?$/\1/p' "$log" | sort -u | paste -sd: -)
  [ -n "$failed" ] || break
  echo "rerun_failed: run $(( attempt + 1 )) of the failed tests: $failed"
  "$runner" "$@" --gtest_filter="$failed" </dev/null 2>&1 | tee "$log"
  rc=${PIPESTATUS[0]}
done
exit "$rc"
