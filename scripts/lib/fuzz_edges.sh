#!/usr/bin/env bash
# Prints, per folder of src/ and in total, the SanitizerCoverage edges of a
# fuzz build, which of them no input can take, and how many a set of inputs
# covers: one pass of config_fuzz_edges (the fuzz target with a record of
# its coverage counters, fuzz/edge_record.cpp) over them, -runs=0.
# Usage: scripts/lib/fuzz_edges.sh BUILD_DIR DIR...
#   BUILD_DIR is the build of the preset fuzz (ASan and UBSan: the edges
#   libFuzzer's -print_coverage=1 counts there; scripts/fuzz passes it), or
#   of fuzz-coverage for the same code without sanitizers. MIN_TOTAL=70
#   MIN_FOLDER=50 in the environment: exit 1 when the covered share of the
#   reachable edges, of the total or of a folder, is below (percent).
#
# The edges are the counters the coverage pass puts in the compiled code,
# one per block it keeps (libFuzzer's default: inline 8-bit counters with a
# PC table). Each is sorted on the LLVM IR of its translation unit, the
# optimised module after the coverage pass: every translation unit of the
# target is compiled again with its own command of compile_commands.json,
# with -S -emit-llvm for -o FILE.o (kept in BUILD_DIR/edges-ir, made again
# when the object is newer). fuzz_edges.py says how a counter of the
# program is found in the IR. Columns:
# - edges: all of them, as libFuzzer counts them per function;
# - landing pads: blocks reachable from their function's entry only through
#   an unwind edge (landing pads, the cleanups after them, catch bodies): an
#   edge for every call that may throw while objects need destroying. They
#   are taken only while an exception unwinds, and the fuzz target stops at
#   any throw (its __cxa_throw), as a finding: the module throws only on a
#   fault;
# - sanitizer: blocks that call an UBSan or ASan report handler, or lead
#   only to one, taken only when a check fails (the build stops there: a
#   finding);
# - uncalled: the blocks of functions inlined wherever they are called,
#   whose own copy no function names (their code counts in the callers);
# - reachable: the rest, the program's own control flow; covered: those of
#   them the inputs took;
# - % reachable: covered / reachable; % all: covered / edges, the measure
#   libFuzzer prints; floor %: reachable / edges, the most % all can reach.
# The last lines count the edges of the first three kinds the inputs took
# (0 in a pass without findings), and check the edges and the covered ones
# per folder against what libFuzzer's own -print_coverage=1 of the same pass
# counts.
set -euo pipefail
build=$(cd "$1" && pwd -P)
shift
root=$(cd "$(dirname "$0")/../.." && pwd -P)
lib=$root/scripts/lib
for tool in nm python3; do
  command -v "$tool" >/dev/null || {
    echo "fuzz edges: $tool is missing" >&2
    exit 1
  }
done
[ -f "$build/compile_commands.json" ] || {
  echo "fuzz edges: $build has no compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS)" >&2
  exit 1
}
cmake --build "$build" -j"${JOBS:-4}" --target config_fuzz_edges >/dev/null
fuzzer=$build/fuzz/config_fuzz_edges
ir=$build/edges-ir
mkdir -p "$ir"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line per translation unit of the target: its object, its IR and the
# command that makes the IR.
python3 - "$build/compile_commands.json" "$root" "$ir" >"$work/units" <<'PY'
import json, os, shlex, sys
db, root, ir = sys.argv[1:4]
seen = set()
for e in json.load(open(db)):
    f = os.path.realpath(e['file'])
    rel = os.path.relpath(f, root)
    args = shlex.split(e['command'])
    o = args.index('-o')
    # The target's own units: the core, the headless platform and the fuzz
    # target (as config_fuzz_edges compiles it); the recorder has no coverage.
    own = rel == 'fuzz/config_fuzz.cpp' and '/config_fuzz_edges.dir/' in args[o + 1]
    if not (own or rel.startswith('src/') and not rel.startswith('src/platform/win32/')) or rel in seen:
        continue
    seen.add(rel)
    obj = os.path.join(e['directory'], args[o + 1])
    ll = os.path.join(ir, rel.replace('/', '_') + '.ll')
    args[o:o + 2] = ['-S', '-emit-llvm', '-o', ll + '.tmp']
    print('\t'.join([obj, ll, 'cd %s && %s && mv %s %s' % (shlex.quote(e['directory']), shlex.join(args),
                                                           shlex.quote(ll + '.tmp'), shlex.quote(ll))]))
PY
while IFS=$'\t' read -r obj ll cmd; do
  [ "$ll" -nt "$obj" ] && continue
  printf '%s\0' "$cmd"
done <"$work/units" | xargs -0 -r -P "${JOBS:-4}" -n 1 bash -c
# The coverage build writes a profile too: into the scratch folder.
LLVM_PROFILE_FILE="$work/pass.profraw" TAVUI_EDGE_RECORD="$work/record" \
  "$fuzzer" -runs=0 -print_coverage=1 -timeout=10 "$@" >"$work/pass.log" 2>&1 || {
  tail -n 30 "$work/pass.log" >&2
  echo "fuzz edges: the pass over $* failed" >&2
  exit 1
}
inputs=$(grep -Eo '^#[0-9]+[[:space:]]+(INITED|DONE)' "$work/pass.log" | tail -n 1 | grep -Eo '[0-9]+' || echo 0)
nm --defined-only "$fuzzer" >"$work/symbols"
echo "SanitizerCoverage edges of src/ in ${build#"$root"/} by $inputs inputs (see scripts/lib/fuzz_edges.sh):"
python3 "$lib/fuzz_edges.py" "$root" "$ir" "$work/record" "$work/symbols" "$work/pass.log"
