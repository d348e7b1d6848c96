#!/usr/bin/env bash
# Prints the coverage of src/ that a set of fuzz inputs reaches, per folder
# and in total, from one pass of the coverage build of the fuzz target over
# them (no fuzzing: -runs=0 runs each input once).
# Usage: scripts/lib/fuzz_coverage.sh COVERAGE_FUZZER DIR...
#   COVERAGE_FUZZER is config_fuzz of the fuzz-coverage preset (clang's
#   source-based coverage, -fprofile-instr-generate -fcoverage-mapping, no
#   sanitizers). MIN_TOTAL=70 MIN_FOLDER=50 in the environment: exit 1 when
#   the edge coverage of the total or of a folder is below (percent).
#
# Which measure is which:
# - "edges" (the one the floors apply to) is llvm-cov's branch coverage:
#   every decision of the source (an if, a loop condition, each operand of
#   && and ||, a case of a switch, ?:) has an edge for each way out of it,
#   and an edge counts when some input took it. These are the edges of the
#   control-flow graph that the source writes.
# - "regions" is llvm-cov's region coverage: the straight-line pieces of
#   source between those edges that some input ran.
# - "sancov" is SanitizerCoverage's count of the same pass (libFuzzer's own
#   -print_coverage=1, per function, summed over the functions defined in the
#   folder): the edges of the compiled code, which adds the compiler's own
#   ones, the exception cleanup paths above all (an edge for every call that
#   could throw while objects need destroying), that no input can take. In
#   the fuzz build, with ASan and UBSan, each check adds its unreached
#   handler edge too, so the figure there is lower still;
#   scripts/lib/fuzz_edges.sh counts those apart. These are neither the
#   `cov:` features libFuzzer prints while it fuzzes.
# A file counts in the folder it lies in (headers too; the standard
# library's do not count). src/platform/win32 is not compiled by the fuzz
# build (it is the mingw-only platform) and is outside the total;
# src/platform/headless, the scriptable platform the fuzzer runs on, is in it.
set -euo pipefail
fuzzer=$1
shift
root=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tool in llvm-symbolizer llvm-profdata llvm-cov jq; do
  command -v "$tool" >/dev/null || {
    echo "fuzz coverage: $tool is missing (scripts/setup installs it)" >&2
    exit 1
  }
done
LLVM_PROFILE_FILE="$work/pass.profraw" "$fuzzer" -runs=0 -print_coverage=1 -timeout=10 "$@" >"$work/pass.log" 2>&1 || {
  tail -n 30 "$work/pass.log" >&2
  echo "fuzz coverage: the pass over $* failed" >&2
  exit 1
}
inputs=$(grep -Eo '^#[0-9]+[[:space:]]+(INITED|DONE)' "$work/pass.log" | tail -n 1 | grep -Eo '[0-9]+' || echo 0)
llvm-profdata merge -sparse "$work/pass.profraw" -o "$work/pass.profdata"
# Per file: path, branches, covered branches, regions, covered regions.
llvm-cov export -summary-only -instr-profile="$work/pass.profdata" "$fuzzer" "$root/src" |
  jq -r '.data[0].files[] | [.filename, .summary.branches.count, .summary.branches.covered,
         .summary.regions.count, .summary.regions.covered] | @tsv' >"$work/files.tsv"
# Per function: the SanitizerCoverage edges covered and in all, as file lines.
awk '/^(UN)?COVERED_FUNC:/ {
       split($5, e, "/"); file = $NF; sub(/:[0-9]+$/, "", file)
       printf "%s\t%d\t%d\n", file, e[2], e[1]
     }' "$work/pass.log" >"$work/sancov.tsv"
awk -F '\t' -v root="$root/" -v inputs="$inputs" -v min_total="${MIN_TOTAL:-0}" -v min_folder="${MIN_FOLDER:-0}" '
  function folder_of(file,    rel, n, p, f) {
    if (index(file, root "src/") != 1) return ""
    rel = substr(file, length(root) + 1)
    n = split(rel, p, "/")
    f = p[1] "/" p[2]
    if (p[2] == "platform" && n > 3) f = f "/" p[3]
    return f
  }
  function pct(c, t) { return t ? 100 * c / t : 100 }
  FNR == 1 { part++ }
  part == 1 {
    f = folder_of($1); if (f == "") next
    seen[f] = 1; b[f] += $2; bc[f] += $3; r[f] += $4; rc[f] += $5
    B += $2; BC += $3; R += $4; RC += $5
  }
  part == 2 {
    f = folder_of($1); if (f == "") next
    seen[f] = 1; s[f] += $2; sc[f] += $3; S += $2; SC += $3
  }
  END {
    if (B == 0) { print "fuzz coverage: no file of src/ in the coverage report"; exit 1 }
    printf "Coverage of src/ by %d inputs (edges: llvm-cov branch coverage; see scripts/lib/fuzz_coverage.sh):\n", inputs
    printf "  %-24s %15s %8s %9s %9s\n", "folder", "edges", "%", "regions %", "sancov %"
    n = 0
    for (f in seen) names[++n] = f
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (names[j] < names[i]) { t = names[i]; names[i] = names[j]; names[j] = t }
    bad = 0
    for (i = 1; i <= n; i++) {
      f = names[i]; p = pct(bc[f], b[f])
      low = p < min_folder; if (low) bad = 1
      printf "  %-24s %7d / %5d %7.1f%% %8.1f%% %8.1f%%%s\n", f, bc[f], b[f], p, pct(rc[f], r[f]), pct(sc[f], s[f]),
             low ? "  below " min_folder "%" : ""
    }
    p = pct(BC, B); low = p < min_total; if (low) bad = 1
    printf "  %-24s %7d / %5d %7.1f%% %8.1f%% %8.1f%%%s\n", "total", BC, B, p, pct(RC, R), pct(SC, S),
           low ? "  below " min_total "%" : ""
    printf "  src/platform/win32: not compiled by the fuzz build, not counted\n"
    exit bad
  }' "$work/files.tsv" "$work/sancov.tsv"
