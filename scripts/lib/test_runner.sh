#!/usr/bin/env bash
# Runs one test program and writes what became of each of its tests to a
# record file, which scripts/test sums:
#   test_runner.sh [--deadline SECONDS] RECORD gtest PROGRAM [ARGS...]
#   test_runner.sh [--deadline SECONDS] RECORD plain COMMAND [ARGS...]
# PROGRAM may start with its runner (wine prog.exe ...).
#
# gtest: a GoogleTest program. Its tests are read from the report it
# writes (--gtest_output=json). The failed ones run again, at most twice:
# real input through Wine and X now and then loses a click or a key (the X
# server's pointer or keyboard state lags behind SendInput). A test that
# passes on a rerun is recorded as retried; one that fails three times in a
# row as failed. A program that crashes, runs past its deadline or leaves no
# report is a failure of the program itself and is not run again.
# plain: any other command; its exit status is its one result.
#
# The record holds one line per test, "pass NAME", "retried NAME", "skip
# NAME" (the test skipped itself) or "fail NAME[: why]"; a program whose
# report holds no test is a failure, "fail PROGRAM: ran no test". Until
# the program is done it says the runner did not finish, so a runner killed from outside still leaves a failure. The exit
# status is 0 when nothing failed. Every run's output goes to stdout, less
# GoogleTest's line per started and passed test; all of it, and the
# reports, stay in reports/ next to the record.
set -uo pipefail
# Test names are split on ":" below, never globbed.
set -f

deadline=300
if [ "${1:-}" = --deadline ]; then
  deadline=$2
  shift 2
fi
record=$1 mode=$2
shift 2
# A run of the same build under another Wine keeps records of its own.
[ -n "${TAVUI_TEST_RECORDS:-}" ] && record=$TAVUI_TEST_RECORDS/$(basename "$record")
name=$(basename "$1")
[ "$name" = wine ] && [ $# -gt 1 ] && name=$(basename "$2")

# The program is given its report's path relative to the working
# directory, which a Windows program under Wine reads the same way.
reports=$(dirname "$record")/reports
mkdir -p "$reports"
echo "fail $name: the test runner did not finish" >"$record"

lines=()

# run LOG COMMAND...: runs COMMAND within the deadline, its whole output
# into LOG and to stdout without GoogleTest's line per started and passed
# test; its status is COMMAND's (124 or 137 past the deadline).
run() {
  local log=$1
  shift
  # timeout signals the whole process group, the program's children too.
  timeout -k 10 "$deadline" "$@" </dev/null 2>&1 | tee "$log" | grep --line-buffered -vE '^\[ +(RUN|OK) +\] '
  return "${PIPESTATUS[0]}"
}

# why STATUS LOG: what a program's exit status says when it left no report,
# and in which test, as the last test started and not ended in LOG.
why() {
  local in
  in=$(awk '/^\[ RUN      \] /{t=$4; sub(/\r$/, "", t)} /^\[ +(OK|FAILED|SKIPPED) +\] /{t=""} END{if(t!="")print " in " t}' "$2")
  case $1 in
    124 | 137) echo "ran past its ${deadline} s deadline$in" ;;
    0) echo "exited without a test report$in" ;;
    *) echo "crashed (exit $1) without a test report$in" ;;
  esac
}

# gtest_run REPORT FILTER: runs the program once; FILTER empty for all tests.
gtest_run() {
  local report=$1 filter=$2
  rm -f "$report"
  run "${report%.json}.log" "${program[@]}" "--gtest_output=json:$(realpath -m --relative-to=. "$report")" ${filter:+"--gtest_filter=$filter"}
}

# results REPORT: "pass NAME", "fail NAME" or "skip NAME" for every test
# that ran.
results() {
  jq -r '.testsuites[].testsuite[] | select(.status == "RUN")
         | (if ((.failures // []) | length) > 0 then "fail "
            elif .result == "SKIPPED" then "skip " else "pass " end) + .classname + "." + .name' "$1"
}

finish() {
  printf '%s\n' "${lines[@]}" >"$record.new" && mv "$record.new" "$record"
  local l
  for l in "${lines[@]}"; do
    case $l in fail*) exit 1 ;; esac
  done
  exit 0
}

if [ "$mode" = plain ]; then
  name=$(basename "$record")
  rc=0
  run "$reports/$name.log" "$@" || rc=$?
  if [ "$rc" -eq 0 ]; then
    lines+=("pass $name")
  elif [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    lines+=("fail $name: ran past its ${deadline} s deadline")
  else
    lines+=("fail $name: exit $rc")
  fi
  finish
fi

program=("$@")
filter=
for attempt in 1 2 3; do
  report=$reports/$(basename "$record").run$attempt.json
  rc=0
  gtest_run "$report" "$filter" || rc=$?
  if [ ! -s "$report" ] || ! out=$(results "$report"); then
    # The tests this run was to decide on fail with the program.
    for t in ${filter//:/ }; do lines+=("fail $t"); done
    lines+=("fail $name: $(why "$rc" "${report%.json}.log")")
    finish
  fi
  # A program (or a filter) that runs no test proves nothing.
  if [ "$attempt" -eq 1 ] && [ -z "$out" ]; then
    lines+=("fail $name: ran no test")
    finish
  fi
  if [ "$rc" -ne 0 ] && ! grep -q '^fail ' <<<"$out"; then
    lines+=("fail $name: exit $rc after its tests passed")
  fi
  failed=()
  while read -r result test; do
    [ -n "$test" ] || continue
    if [ "$result" = fail ]; then
      failed+=("$test")
    elif [ "$result" = skip ]; then
      lines+=("skip $test")
    elif [ "$attempt" -eq 1 ]; then
      lines+=("pass $test")
    else
      lines+=("retried $test")
    fi
  done <<<"$out"
  # A test named in the filter that the rerun did not run has no result.
  for t in ${filter//:/ }; do
    grep -qxF -e "pass $t" -e "fail $t" -e "skip $t" <<<"$out" || failed+=("$t")
  done
  [ ${#failed[@]} -gt 0 ] || finish
  filter=$(printf '%s\n' "${failed[@]}" | sort -u | paste -sd: -)
  [ "$attempt" -lt 3 ] && echo "test_runner: $name: run $(( attempt + 1 )) of 3 of the failed tests: $filter"
done
for t in ${filter//:/ }; do lines+=("fail $t"); done
finish
