#!/usr/bin/env python3
"""Checks that every target includes only headers of targets it links.

Reads CMake's own view of the build (the file API's code model of a configured
build tree: each target's files, include folders and link dependencies), so it
needs the configure step only, no compiler run. Each header belongs to the
target(s) whose sources list it (one that no target lists, to the libraries
that list the files beside it); each source or header is read for its
#include lines, which are resolved as the compiler would (a quoted include
first beside the file, then the target's include folders), and a header
that no target lists is read as part of the targets that include it. An include whose
header belongs to a target that the including target neither is nor links,
directly or through its links, crosses a layer the build cannot see. Cycles
among targets in the include graph are reported too.

Today's crossings and cycles are kept in an allow-list that may only shrink:
the check fails on a crossing or cycle that the list does not hold, and names
the entries that are gone so that the list is trimmed (--trim does it).

Usage:
  check_include_layers.py BUILD_DIR [--allowed FILE] [--list] [--trim]

Exit status: 0 when nothing new was found, 1 on a new crossing or cycle,
2 when the build tree cannot be read.
"""

import argparse
import json
import os
import re
import subprocess
import sys
from pathlib import Path

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
HEADER_SUFFIXES = ('.h', '.hpp', '.hh', '.hxx', '.inl')
SOURCE_SUFFIXES = ('.c', '.cc', '.cpp', '.cxx', '.mm') + HEADER_SUFFIXES
LIBRARY_TYPES = ('SHARED_LIBRARY', 'STATIC_LIBRARY', 'MODULE_LIBRARY', 'OBJECT_LIBRARY', 'INTERFACE_LIBRARY')
CODE_TYPES = LIBRARY_TYPES + ('EXECUTABLE',)


class TreeError(Exception):
    pass


def ensure_reply(build_dir):
    """Returns the file API reply folder, asking CMake for it once if the tree
    was configured without the code-model query."""
    query = build_dir / '.cmake' / 'api' / 'v1' / 'query' / 'codemodel-v2'
    reply = build_dir / '.cmake' / 'api' / 'v1' / 'reply'
    if not list(reply.glob('index-*.json')) or not query.exists():
        if not (build_dir / 'CMakeCache.txt').exists():
            raise TreeError(f'{build_dir} is not a configured build tree')
        query.parent.mkdir(parents=True, exist_ok=True)
        query.touch()
        subprocess.run([os.environ.get('CMAKE_COMMAND', 'cmake'), str(build_dir)], check=True, stdout=subprocess.DEVNULL)
    indexes = sorted(reply.glob('index-*.json'))
    if not indexes:
        raise TreeError(f'CMake wrote no code model into {reply}')
    return reply, indexes[-1]


def read_code_model(reply, index_file):
    """The code model (version 2) that the file API reply's index names."""
    index = json.loads(index_file.read_text())
    model_file = None
    for obj in index.get('objects', []):
        if obj.get('kind') == 'codemodel' and obj.get('version', {}).get('major') == 2:
            model_file = obj['jsonFile']
    if model_file is None:
        raise TreeError('the file API reply holds no code model')
    return json.loads((reply / model_file).read_text())


def load_model(reply, index_file):
    """Returns (source_dir, build_dir, targets) where targets maps a name to
    {'type', 'dir', 'files', 'includes', 'deps'} with absolute paths."""
    model = read_code_model(reply, index_file)
    source_dir = Path(model['paths']['source'])
    build_dir = Path(model['paths']['build'])
    configuration = model['configurations'][0]
    by_id = {}
    targets = {}
    for entry in configuration['targets']:
        data = json.loads((reply / entry['jsonFile']).read_text())
        by_id[data['id']] = data['name']
        if data['type'] not in CODE_TYPES:
            continue
        files = []
        for source in data.get('sources', []):
            if source.get('isGenerated'):
                continue
            path = Path(source['path'])
            if not path.is_absolute():
                path = source_dir / path
            files.append(path)
        includes = []
        for group in data.get('compileGroups', []):
            for include in group.get('includes', []):
                path = Path(include['path'])
                if path not in includes:
                    includes.append(path)
        targets[data['name']] = {
            'type': data['type'],
            'dir': data.get('paths', {}).get('source', '.'),
            'files': files,
            'includes': includes,
            'deps': [d['id'] for d in data.get('dependencies', [])],
        }
    for target in targets.values():
        target['deps'] = [by_id[d] for d in target['deps'] if by_id.get(d) in targets]
    return source_dir, build_dir, targets


def link_closure(targets):
    closure = {}

    def visit(name, stack):
        if name in closure:
            return closure[name]
        if name in stack:  # a link cycle: CMake reports it; do not loop here
            return set()
        stack.add(name)
        reached = set()
        for dep in targets[name]['deps']:
            reached.add(dep)
            reached |= visit(dep, stack)
        stack.discard(name)
        closure[name] = reached
        return reached

    for name in targets:
        visit(name, set())
    return closure


def read_includes(path):
    try:
        text = path.read_text(errors='replace')
    except OSError:
        return []
    found = []
    for line in text.splitlines():
        match = INCLUDE_RE.match(line)
        if match:
            found.append((match.group(1) == '"', match.group(2)))
    return found


def inside(path, folder):
    try:
        path.relative_to(folder)
        return True
    except ValueError:
        return False


def analyse(source_dir, build_dir, targets):
    """Returns (crossings, include_edges): crossings as a sorted list of
    (from_target, to_target, file, header) with paths relative to the source
    folder, include_edges as {from_target: {to_target}}."""
    # Only libraries own headers: a program's headers are its own helpers,
    # never linked by anything else. A header that no library lists belongs
    # to the libraries that list the files beside it.
    owners = {}
    folder_owners = {}
    for name, target in targets.items():
        if target['type'] not in LIBRARY_TYPES:
            continue
        for path in target['files']:
            owners.setdefault(path, set()).add(name)
            folder_owners.setdefault(path.parent, set()).add(name)

    def owners_of(header):
        return owners.get(header) or folder_owners.get(header.parent)

    closure = link_closure(targets)

    # The include folders a file is compiled with: those of every target that
    # lists it. A header's own includes are read once, as its owners see them.
    file_includes = {}
    file_targets = {}
    for name, target in targets.items():
        for path in target['files']:
            if path.suffix not in SOURCE_SUFFIXES or inside(path, build_dir):
                continue
            file_targets.setdefault(path, set()).add(name)
            folders = file_includes.setdefault(path, [])
            for folder in target['includes']:
                if folder not in folders and inside(folder, source_dir) and not inside(folder, build_dir):
                    folders.append(folder)

    resolved_cache = {}

    def resolve(path, quoted, name, folders):
        key = (path.parent if quoted else None, name, tuple(folders))
        if key in resolved_cache:
            return resolved_cache[key]
        candidates = ([path.parent] if quoted else []) + folders
        result = None
        for folder in candidates:
            candidate = Path(os.path.normpath(folder / name))
            if candidate.is_file():
                result = candidate
                break
        resolved_cache[key] = result
        return result

    crossings = set()
    edges = {}
    # A header that no target lists is read where it is included, as part of
    # the targets that include it.
    work = [(path, frozenset(file_targets[path]), tuple(folders)) for path, folders in file_includes.items()]
    seen = set(work)
    while work:
        path, including, folders = work.pop()
        for quoted, name in read_includes(path):
            header = resolve(path, quoted, name, list(folders))
            if header is None or header == path:
                continue
            if header not in file_targets and inside(header, source_dir) and not inside(header, build_dir):
                item = (header, including, folders)
                if item not in seen:
                    seen.add(item)
                    work.append(item)
            owning = owners_of(header)
            if not owning:
                continue
            for source_target in including:
                if source_target in owning:
                    continue
                for header_target in owning:
                    edges.setdefault(source_target, set()).add(header_target)
                reachable = closure[source_target]
                if owning & reachable:
                    continue
                rel_file = path.relative_to(source_dir).as_posix()
                rel_header = header.relative_to(source_dir).as_posix()
                crossings.add((source_target, ' '.join(sorted(owning)), rel_file, rel_header))
    return sorted(crossings), edges


def cycles(edges):
    """Strongly connected components of more than one target (Tarjan)."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    found = []
    counter = [0]

    def connect(node):
        # Iterative, so that a deep graph does not reach Python's recursion limit.
        work = [(node, iter(sorted(edges.get(node, ()))))]
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        while work:
            current, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[current] = min(low[current], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[current])
            if low[current] == index[current]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == current:
                        break
                if len(component) > 1:
                    found.append(tuple(sorted(component)))

    nodes = set(edges)
    for targets in edges.values():
        nodes |= targets
    for node in sorted(nodes):
        if node not in index:
            connect(node)
    return sorted(found)


def crossing_line(crossing):
    source_target, header_targets, rel_file, rel_header = crossing
    return f'{source_target} -> {header_targets}: {rel_file} includes {rel_header}'


def cycle_line(component):
    return 'cycle: ' + ' '.join(component)


def read_allowed(path):
    lines = []
    if path.exists():
        for line in path.read_text().splitlines():
            line = ' '.join(line.split())
            if line and not line.startswith('#'):
                lines.append(line)
    return lines


def compare(current_crossings, current_cycles, allowed_lines):
    """Returns (new, gone): lines found but not allowed, and allowed lines no
    longer found. A cycle is allowed when an allowed cycle holds all of its
    targets; an allowed cycle is gone unless it is found exactly."""
    allowed = set(allowed_lines)
    allowed_cycles = [set(line[len('cycle: '):].split()) for line in allowed_lines if line.startswith('cycle: ')]
    found_lines = set()
    new = []
    for crossing in current_crossings:
        line = crossing_line(crossing)
        found_lines.add(line)
        if line not in allowed:
            new.append(line)
    for component in current_cycles:
        line = cycle_line(component)
        found_lines.add(line)
        if not any(set(component) <= members for members in allowed_cycles):
            new.append(line)
    gone = [line for line in allowed_lines if line not in found_lines]
    return new, gone


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('build_dir', type=Path)
    parser.add_argument('--allowed', type=Path,
                        default=Path(__file__).resolve().parent / 'include_layers_allowed.txt',
                        help='the allow-list (default: include_layers_allowed.txt beside this script)')
    parser.add_argument('--list', action='store_true', help='print every crossing and cycle found, in the allow-list form')
    parser.add_argument('--trim', action='store_true', help='remove from the allow-list the entries no longer found')
    args = parser.parse_args(argv)

    try:
        reply, index_file = ensure_reply(args.build_dir.resolve())
        source_dir, build_dir, targets = load_model(reply, index_file)
    except (TreeError, OSError, ValueError, KeyError, subprocess.CalledProcessError) as error:
        print(f'include check: cannot read the build tree: {error}', file=sys.stderr)
        return 2

    found_crossings, edges = analyse(source_dir, build_dir, targets)
    found_cycles = cycles(edges)

    if args.list:
        for crossing in found_crossings:
            print(crossing_line(crossing))
        for component in found_cycles:
            print(cycle_line(component))
        return 0

    allowed_lines = read_allowed(args.allowed)
    new, gone = compare(found_crossings, found_cycles, allowed_lines)

    if gone and args.trim:
        kept = []
        gone_set = set(gone)
        for line in args.allowed.read_text().splitlines():
            if ' '.join(line.split()) not in gone_set:
                kept.append(line)
        args.allowed.write_text('\n'.join(kept) + '\n')
        print(f'include check: removed {len(gone)} entries no longer found from {args.allowed}')
    elif gone:
        print(f'include check: {len(gone)} allowed entries are no longer found; remove them from '
              f'{args.allowed} (or run with --trim):')
        for line in gone:
            print(f'  {line}')

    if new:
        print(f'include check: {len(new)} includes cross into targets that the including target does not link, '
              'or close a cycle among targets:')
        for line in new:
            print(f'  {line}')
        print('Link the target, move the code to the layer it belongs to, or let the lower layer own an interface '
              'that the higher one implements.')
        return 1

    print(f'include check: {len(found_crossings)} allowed crossings, {len(found_cycles)} allowed cycles, nothing new')
    return 0


if __name__ == '__main__':
    sys.exit(main())
