#!/usr/bin/env bash
# A stand-in for a GoogleTest program, for the test runner's own test:
#   fake_gtest.sh BEHAVIOUR [--gtest_filter=A:B] [--gtest_output=json:PATH]
# It counts its runs in $FAKE_GTEST_STATE/runs. Behaviours:
#   pass      two tests pass
#   flaky     Fake.FailsOnce fails on the first run only
#   fail      Fake.AlwaysFails fails on every run
#   bad-exit  every test passes, the program exits 1
#   crash     ends in the middle of a test, no report
#   hang      never ends
#   silent    exits 0 with no output and no report
#   empty     exits 0 with a report that holds no test (a filter matching none)
#   skip      Fake.Skips skips itself, Fake.Passes passes
set -u
behaviour=$1
shift
filter='' report=''
for arg; do
  case $arg in
    --gtest_filter=*) filter=${arg#--gtest_filter=} ;;
    --gtest_output=json:*) report=${arg#--gtest_output=json:} ;;
  esac
done
runs=$(( $(cat "$FAKE_GTEST_STATE/runs" 2>/dev/null || echo 0) + 1 ))
echo "$runs" >"$FAKE_GTEST_STATE/runs"

case $behaviour in
  pass | bad-exit | crash | hang) tests=(Passes AlsoPasses) ;;
  flaky) tests=(Passes FailsOnce) ;;
  fail) tests=(Passes AlwaysFails) ;;
  silent) exit 0 ;;
  empty) tests=() ;;
  skip) tests=(Passes Skips) ;;
esac

results=() rc=0
for t in ${tests[@]+"${tests[@]}"}; do
  [ -z "$filter" ] || [[ :$filter: == *:Fake.$t:* ]] || continue
  echo "[ RUN      ] Fake.$t"
  case $behaviour in
    crash) exit 3 ;;
    hang) sleep 1000 ;;
  esac
  if [ "$t" = Skips ]; then
    echo "[  SKIPPED ] Fake.$t (0 ms)"
    results+=("{\"name\": \"$t\", \"status\": \"RUN\", \"result\": \"SKIPPED\", \"classname\": \"Fake\"}")
  elif [ "$t" = AlwaysFails ] || { [ "$t" = FailsOnce ] && [ "$runs" -eq 1 ]; }; then
    echo "fake_test.cpp:1: Failure"
    echo "[  FAILED  ] Fake.$t (1 ms)"
    results+=("{\"name\": \"$t\", \"status\": \"RUN\", \"result\": \"COMPLETED\", \"classname\": \"Fake\", \"failures\": [{\"failure\": \"fake_test.cpp:1\", \"type\": \"\"}]}")
    rc=1
  else
    echo "[       OK ] Fake.$t (1 ms)"
    results+=("{\"name\": \"$t\", \"status\": \"RUN\", \"result\": \"COMPLETED\", \"classname\": \"Fake\"}")
  fi
done
[ "$behaviour" = bad-exit ] && rc=1
if [ -n "$report" ]; then
  body=$(IFS=,; echo "${results[*]-}")
  echo "{\"testsuites\": [{\"name\": \"Fake\", \"testsuite\": [$body]}]}" >"$report"
fi
exit "$rc"
