"""Sorts the SanitizerCoverage edges of the fuzz target by whether an input
can take them, and prints per folder of src/ how many the inputs covered.

Usage: fuzz_edges.py ROOT IR_DIR RECORD SYMBOLS LOG

IR_DIR holds the LLVM IR of every translation unit of the target, as the
build compiles it (the optimised module, after the coverage pass; see
fuzz_edges.sh). RECORD is what config_fuzz_edges writes at exit (one line
per coverage counter: PC offset, flags, covered). SYMBOLS is `nm
--defined-only` of that program. LOG is what the pass printed with
-print_coverage=1: the edges and covered ones per function, as libFuzzer
counts them, which the counts here must equal folder by folder.

The coverage pass gives each function a table of the blocks it counts, in
counter order: the entry first, then `blockaddress(@function, %block)`
entries. The program's table lists the same entries in the same order, each
function's run of them starting at the function's address (flags 1): the
run is joined with the IR function of the name at that address with as many
counters, and a counter left unjoined fails the count. So each counter of
the program is one block of the IR, and each block is one of:
- "landing pad": not reachable from the function's entry without an
  unwind edge (the `unwind label` of an invoke): a landing pad, the
  cleanup after it (destructors, `resume`) or a catch body. Taken only
  while an exception unwinds through the function;
- "sanitizer": a block that calls an UBSan or ASan report handler
  (`__ubsan_handle_*`, `__asan_report_*`) before any other function, which
  reports the fault and stops the program (the build does not recover), or
  one whose every way on leads to such a block. Taken only by a fault;
- "uncalled": every block of a function inlined wherever it is called: the
  debug information shows it inlined somewhere, and no function of any
  module names it (calls it or takes its address) but uncalled ones. Its
  own copy stays for its linkage; its code runs, and counts, in the callers;
- "reachable": the rest, the edges of the program's own control flow.
A function counts in the folder of the file its debug information defines
it in (headers too; the standard library's do not count).
"""

import collections
import os
import re
import sys

LABEL = re.compile(r'^(?:"((?:[^"\\]|\\.)*)"|([-\w.$]+)):')
REF = re.compile(r'label %("(?:[^"\\]|\\.)*"|[-\w.$]+)')
UNWIND = re.compile(r'unwind label %("(?:[^"\\]|\\.)*"|[-\w.$]+)')
DEFINE = re.compile(r'^define [^@]*@("(?:[^"\\]|\\.)*"|[-\w.$]+)\((?:.*!dbg !(\d+))?')
NAME = re.compile(r'@("(?:[^"\\]|\\.)*"|[-\w.$]+)')
OWN = re.compile(r'^(?:@__sancov_gen_|\$)')
PC_TABLE = re.compile(r'^@__sancov_gen_[.\d]* = .*section "__sancov_pcs"')
TABLE_FUNC = re.compile(r'^@\S+ = [^@]*@("(?:[^"\\]|\\.)*"|[-\w.$]+) to ')
BLOCK_ADDR = re.compile(r'blockaddress\(@(?:"(?:[^"\\]|\\.)*"|[-\w.$]+), %("(?:[^"\\]|\\.)*"|[-\w.$]+)\)')
SUBPROGRAM = re.compile(r'^!(\d+) = distinct !DISubprogram\(')
FIELD = re.compile(r'\b(name|linkageName): "((?:[^"\\]|\\.)*)"|\b(file): !(\d+)')
LEXICAL = re.compile(r'^!(\d+) = (?:distinct )?!DILexicalBlock(?:File)?\(scope: !(\d+)')
INLINED = re.compile(r'^!\d+ = (?:distinct )?!DILocation\(.*\bscope: !(\d+), inlinedAt: ')
DIFILE = re.compile(r'^!(\d+) = !DIFile\(filename: "((?:[^"\\]|\\.)*)", directory: "((?:[^"\\]|\\.)*)"')
COVERED_FUNC = re.compile(r'^(?:UN)?COVERED_FUNC: hits: \d+ edges: (\d+)/(\d+) .* (\S+)$')
HANDLER = re.compile(r'__(?:ubsan_handle|asan_report)_')
CALL = re.compile(r'\b(?:call|invoke)\b.*?\s([@%](?:"(?:[^"\\]|\\.)*"|[-\w.$]+))\(')


def unquote(name):
    return name[1:-1] if name.startswith('"') else name


def first_call(lines):
    """The first function a block calls but the compiler's helpers that
    return (intrinsics, coverage hooks, ASan's bookkeeping): its name, '' for
    a call through a pointer, None for no call."""
    for line in lines:
        m = CALL.search(line)
        if not m:
            continue
        callee = unquote(m.group(1)[1:]) if m.group(1)[0] == '@' else ''
        if HANDLER.match(callee) or not callee.startswith(('llvm.', '__sanitizer_cov_', '__asan_')):
            return callee
    return None


def reports(lines):
    """Whether a block calls a report handler before any other function:
    one that calls a function that may not return first (a throw, with the
    check that it does not return after it) is taken by that call."""
    callee = first_call(lines)
    return callee is not None and HANDLER.match(callee) is not None


def classify(blocks, order):
    """Kind of each block of one function: reachable, landing pad or sanitizer."""
    handler = {b for b in order if reports(blocks[b])}
    normal = set()
    todo = [order[0]]
    while todo:
        b = todo.pop()
        if b in normal:
            continue
        normal.add(b)
        if b in handler:
            continue
        text = '\n'.join(blocks[b])
        unwind = {unquote(u) for u in UNWIND.findall(text)}
        for s in REF.findall(text):
            s = unquote(s)
            if s not in unwind and s in blocks:
                todo.append(s)
    # A block that calls nothing and whose every way on leads to a report
    # (a split edge into a handler) is taken only by a fault too.
    fault = set(handler)
    grew = True
    while grew:
        grew = False
        for b in normal - fault:
            if first_call(blocks[b]) is not None:
                continue
            text = '\n'.join(blocks[b])
            succ = {unquote(s) for s in REF.findall(text)} - {unquote(u) for u in UNWIND.findall(text)}
            if succ and succ <= fault:
                fault.add(b)
                grew = True
    return {b: 'sanitizer' if b in fault else 'reachable' if b in normal else 'landing pad' for b in order}


def read_ir(path, functions, users, inlined):
    """Adds {name: (file, [kind per counter], [block per counter])} of one
    module to functions,
    to users {name: the functions that name it ('' for a global)} and to
    inlined the names of the functions inlined somewhere in it."""
    tables = {}
    subprograms = {}
    parents = {}
    scopes = set()
    files = {}
    defs = []
    current = None
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            line = line.rstrip('\n')
            if current is not None:
                if line == '}':
                    defs.append(current)
                    current = None
                    continue
                for used in NAME.findall(line):
                    users[unquote(used)].add(current[0])
                m = LABEL.match(line)
                if m:
                    label = m.group(1) if m.group(1) is not None else m.group(2)
                    current[2].append(label)
                    current[3][label] = []
                elif line.strip() and not line.lstrip().startswith(';'):
                    current[3][current[2][-1]].append(line)
                continue
            m = DEFINE.match(line)
            if m:
                current = [unquote(m.group(1)), m.group(2) or '', ['%entry'], {'%entry': []}]
                for used in NAME.findall(line)[1:]:
                    users[unquote(used)].add(current[0])
                continue
            # What names a function, but the coverage tables and comdats.
            if not OWN.match(line):
                for used in NAME.findall(line):
                    users[unquote(used)].add('')
            if PC_TABLE.match(line):
                fm = TABLE_FUNC.match(line)
                if fm:
                    tables[unquote(fm.group(1))] = [unquote(b) for b in BLOCK_ADDR.findall(line)]
                continue
            m = SUBPROGRAM.match(line)
            if m:
                fields = {}
                for f in FIELD.finditer(line):
                    fields.setdefault(f.group(1) or f.group(3), f.group(2) or f.group(4))
                subprograms[m.group(1)] = (fields.get('linkageName', fields.get('name', '')), fields.get('file', ''))
                continue
            m = LEXICAL.match(line)
            if m:
                parents[m.group(1)] = m.group(2)
                continue
            m = INLINED.match(line)
            if m:
                scopes.add(m.group(1))
                continue
            m = DIFILE.match(line)
            if m:
                name, directory = m.group(2), m.group(3)
                files[m.group(1)] = os.path.normpath(os.path.join(directory, name))
    for name, dbg, order, blocks in defs:
        if name not in tables:
            continue
        # The entry block has no label of its own when it is unnamed.
        if not blocks['%entry']:
            del blocks['%entry']
            order = order[1:]
        kinds = classify(blocks, order)
        counted = [order[0]] + tables[name]
        file = files.get(subprograms.get(dbg, ('', ''))[1], '')
        functions[name].append((file, [kinds[b] for b in counted], counted))
    for scope in scopes:
        while scope in parents:
            scope = parents[scope]
        if scope in subprograms:
            inlined.add(subprograms[scope][0])


def uncalled_functions(functions, users, inlined):
    """The functions inlined wherever they are called: inlined somewhere, and
    named (called, or taken the address of) by no function but uncalled ones.
    Their own copy is kept only for its linkage; their code runs, and counts,
    in the callers. A function that is just not called (an export the fuzz
    target does not call) is not among them."""
    uncalled = set()
    grew = True
    while grew:
        grew = False
        for name in functions:
            if name in uncalled or name not in inlined:
                continue
            if users[name] <= uncalled | {name}:
                uncalled.add(name)
                grew = True
    return uncalled


def folder_of(root, file):
    rel = os.path.relpath(os.path.realpath(file), root) if file else '..'
    parts = rel.split(os.sep)
    if parts[0] != 'src' or len(parts) < 3:
        return None
    if parts[1] == 'platform' and len(parts) > 3:
        return '/'.join(parts[:3])
    return '/'.join(parts[:2])


def main():
    root, ir_dir, record, symbols, log = sys.argv[1:6]
    root = os.path.realpath(root)
    functions = collections.defaultdict(list)
    users = collections.defaultdict(set)
    inlined = set()
    for name in sorted(os.listdir(ir_dir)):
        if name.endswith('.ll'):
            read_ir(os.path.join(ir_dir, name), functions, users, inlined)
    uncalled = uncalled_functions(functions, users, inlined)
    names = collections.defaultdict(list)
    with open(symbols) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3:
                names[int(parts[0], 16)].append(parts[2])
    runs = []  # [function names at its address, [covered per counter]]
    with open(record) as f:
        for line in f:
            parts = line.split()
            if parts[0] == 'mismatch':
                sys.exit('fuzz edges: ' + line.strip())
            pc, flags, covered = int(parts[0], 16), int(parts[1]), parts[2] == '1'
            if flags & 1 or not runs:
                runs.append([names.get(pc, []), []])
            runs[-1][1].append(covered)
    # FUZZ_EDGES_LIST=FOLDER lists the reachable blocks the inputs missed
    # there, by function (mangled) and block name.
    listed = os.environ.get('FUZZ_EDGES_LIST')
    columns = ('all', 'landing pad', 'sanitizer', 'uncalled', 'reachable', 'covered', 'covered all',
               'covered unreachable')
    totals = collections.defaultdict(lambda: dict.fromkeys(columns, 0))
    unmatched = 0
    for candidates, covered in runs:
        found = [v for n in candidates for v in functions.get(n, []) if len(v[1]) == len(covered)]
        if not found:
            unmatched += len(covered)
            continue
        file, kinds, blocks = found[0]
        if candidates[0] in uncalled:
            kinds = ['uncalled'] * len(kinds)
        # A function of several modules (an inline one) or a local one of
        # the same name in several: all must agree, or the count is unsure.
        if any(k != kinds for _, k, _ in found[1:]):
            print('fuzz edges: %s compiles differently in two modules; the first is counted' % candidates[0],
                  file=sys.stderr)
        folder = folder_of(root, file)
        if folder is None or folder == 'src/platform/win32':
            continue
        t = totals[folder]
        if folder == listed:
            missed = [b for b, kind, hit in zip(blocks, kinds, covered) if kind == 'reachable' and not hit]
            if missed:
                print('  uncovered in %s: %s' % (candidates[0], ' '.join(missed)))
        for kind, hit in zip(kinds, covered):
            t['all'] += 1
            t['covered all'] += hit
            if kind == 'reachable':
                t['reachable'] += 1
                t['covered'] += hit
            else:
                t[kind] += 1
                t['covered unreachable'] += hit
    if not totals:
        sys.exit('fuzz edges: no function of src/ in the record')
    if unmatched:
        sys.exit('fuzz edges: %d counters of the program belong to no function of the IR' % unmatched)
    grand = dict.fromkeys(columns, 0)
    for t in totals.values():
        for c in columns:
            grand[c] += t[c]

    def pct(a, b):
        return 100.0 * a / b if b else 100.0

    head = ('folder', 'edges', 'landing pads', 'sanitizer', 'uncalled', 'reachable', 'covered', '% reachable',
            '% all', 'floor %')
    print('  %-24s %6s %12s %9s %8s %9s %7s %11s %6s %7s' % head)
    min_total = float(os.environ.get('MIN_TOTAL', 0))
    min_folder = float(os.environ.get('MIN_FOLDER', 0))
    low = False
    for folder in sorted(totals) + ['total']:
        t = grand if folder == 'total' else totals[folder]
        p = pct(t['covered'], t['reachable'])
        floor = min_total if folder == 'total' else min_folder
        low = low or p < floor
        print('  %-24s %6d %12d %9d %8d %9d %7d %10.1f%% %5.1f%% %6.1f%%%s' %
              (folder, t['all'], t['landing pad'], t['sanitizer'], t['uncalled'], t['reachable'], t['covered'], p,
               pct(t['covered all'], t['all']), pct(t['reachable'], t['all']),
               '  below %g%%' % floor if p < floor else ''))
    print('  of the edges no input can take the inputs covered %d' % grand['covered unreachable'])
    theirs = libfuzzer_counts(root, log)
    ours = {f: (t['all'], t['covered all']) for f, t in totals.items()}
    if theirs != ours:
        sys.exit('fuzz edges: libFuzzer counts other edges (edges, covered) per folder: %s' %
                 {f: (ours.get(f), theirs.get(f)) for f in set(ours) | set(theirs) if ours.get(f) != theirs.get(f)})
    print('  libFuzzer counts the same edges and covered ones per folder')
    if low:
        sys.exit(1)


def libfuzzer_counts(root, log):
    """{folder: (edges, covered)} from the COVERED_FUNC lines of -print_coverage=1,
    each function in the folder of the file libFuzzer gives it."""
    counts = {}
    with open(log, errors='replace') as f:
        for line in f:
            m = COVERED_FUNC.match(line)
            if not m:
                continue
            folder = folder_of(root, m.group(3).rsplit(':', 1)[0])
            if folder is None or folder == 'src/platform/win32':
                continue
            edges, covered = counts.get(folder, (0, 0))
            counts[folder] = (edges + int(m.group(2)), covered + int(m.group(1)))
    return counts

if __name__ == "__main__":
    main()
