#!/usr/bin/env bash
# The test runner (scripts/lib/test_runner.sh) against fake GoogleTest
# programs: what it records, how often it runs each, what it exits with.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
runner=$here/../../scripts/lib/test_runner.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# check BEHAVIOUR EXIT RUNS RECORD_LINE...: runs the fake program with
# BEHAVIOUR under the runner and compares the exit status, the number of
# runs and the record (in any order).
check() {
  local behaviour=$1 want_rc=$2 want_runs=$3 rc=0 runs start took
  shift 3
  export FAKE_GTEST_STATE=$work/$behaviour
  mkdir -p "$FAKE_GTEST_STATE"
  start=$(date +%s)
  bash "$runner" --deadline 2 "$work/$behaviour.record" gtest "$here/fake_gtest.sh" "$behaviour" \
    >"$work/$behaviour.log" 2>&1 || rc=$?
  took=$(( $(date +%s) - start ))
  runs=$(cat "$FAKE_GTEST_STATE/runs" 2>/dev/null || echo 0)
  local got want
  got=$(sort "$work/$behaviour.record")
  want=$(printf '%s\n' "$@" | sort)
  if [ "$rc" -ne "$want_rc" ] || [ "$runs" -ne "$want_runs" ] || [ "$got" != "$want" ] || [ "$took" -gt 15 ]; then
    echo "FAILED: $behaviour: exit $rc (want $want_rc), $runs runs (want $want_runs), ${took} s"
    echo "  record:"; sed 's/^/    /' <<<"$got"
    echo "  wanted:"; sed 's/^/    /' <<<"$want"
    echo "  output:"; sed 's/^/    /' "$work/$behaviour.log"
    failures=$(( failures + 1 ))
  else
    echo "ok: $behaviour"
  fi
}

check pass 0 1 "pass Fake.Passes" "pass Fake.AlsoPasses"
check flaky 0 2 "pass Fake.Passes" "retried Fake.FailsOnce"
check fail 1 3 "pass Fake.Passes" "fail Fake.AlwaysFails"
check bad-exit 1 1 "pass Fake.Passes" "pass Fake.AlsoPasses" "fail fake_gtest.sh: exit 1 after its tests passed"
check crash 1 1 "fail fake_gtest.sh: crashed (exit 3) without a test report in Fake.Passes"
check hang 1 1 "fail fake_gtest.sh: ran past its 2 s deadline in Fake.Passes"
check silent 1 1 "fail fake_gtest.sh: exited without a test report"
check empty 1 1 "fail fake_gtest.sh: ran no test"
check skip 0 1 "pass Fake.Passes" "skip Fake.Skips"

# A command that is not a GoogleTest program has its exit status as result.
for want in 0 1; do
  rc=0
  bash "$runner" "$work/plain$want" plain bash -c "exit $want" >/dev/null 2>&1 || rc=$?
  if [ "$want" -eq 0 ]; then line="pass plain0"; else line="fail plain1: exit 1"; fi
  if [ "$rc" -ne "$want" ] || [ "$(cat "$work/plain$want")" != "$line" ]; then
    echo "FAILED: plain command exiting $want: exit $rc, record: $(cat "$work/plain$want")"
    failures=$(( failures + 1 ))
  else
    echo "ok: plain command exiting $want"
  fi
done

[ "$failures" -eq 0 ]
