"""The edge sorter (scripts/lib/fuzz_edges.py) on a fixture compiled as the
fuzz build compiles (sanitizers, coverage counters, -O1): each function's
counted blocks must come out of the kind the fixture gives it.

Usage: fuzz_edges_test.py CLANG++"""

import collections
import importlib.util
import os
import subprocess
import sys
import tempfile

# The module is read from the source tree, which keeps no compiled copy.
sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location('fuzz_edges', os.path.join(here, '../../scripts/lib/fuzz_edges.py'))
edges = importlib.util.module_from_spec(spec)
spec.loader.exec_module(edges)

with tempfile.TemporaryDirectory() as work:
    ir = os.path.join(work, 'fixture.ll')
    subprocess.run([sys.argv[1], '-std=c++20', '-g', '-O1', '-fsanitize=address,undefined,fuzzer-no-link',
                    '-fno-sanitize-recover=all', '-S', '-emit-llvm', '-o', ir,
                    os.path.join(here, 'fixture.cpp')], check=True)
    functions = collections.defaultdict(list)
    users = collections.defaultdict(set)
    inlined = set()
    edges.read_ir(ir, functions, users, inlined)
    uncalled = edges.uncalled_functions(functions, users, inlined)

# function: the kinds it must have, and those it must not.
cases = {
    '_Z3Sumii': ({'reachable', 'sanitizer'}, {'landing pad'}),
    '_Z7Cleanupi': ({'reachable', 'landing pad'}, {'sanitizer'}),
    '_Z8UsesPickj': ({'reachable'}, {'landing pad'}),
    '_Z8Branchesj': ({'reachable'}, {'landing pad', 'sanitizer'}),
}
failures = 0
for name, (must, must_not) in cases.items():
    if name not in functions:
        print('FAILED: %s has no coverage table' % name)
        failures += 1
        continue
    file, kinds, _ = functions[name][0]
    got = set(kinds)
    if not must <= got or got & must_not or name in uncalled:
        print('FAILED: %s: %s, %s' % (name, kinds, 'uncalled' if name in uncalled else 'called'))
        failures += 1
    if not file.endswith('fixture.cpp'):
        print('FAILED: %s counts in %r' % (name, file))
        failures += 1
for name, want in (('_Z4Pickj', True), ('_Z8Branchesj', False), ('_Z8UsesPickj', False)):
    if (name in uncalled) != want:
        print('FAILED: %s is %s' % (name, 'uncalled' if name in uncalled else 'called'))
        failures += 1
sys.exit(1 if failures else 0)
