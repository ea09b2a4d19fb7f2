#!/usr/bin/env python3
"""Checks that every source file of a batch build compiles on its own.

In the batch build (-DQV_UNITY_BUILD=ON) a target's .cpp files are compiled
several at a time as one translation unit, so a file that uses a class whose
header only an earlier file of its batch includes still compiles there, and
fails in the file-by-file build. This check reads the compile database of a
built batch tree (compile_commands.json), takes each batch's command, and
runs the compiler with -fsyntax-only on each file of the batch alone, in
parallel: the same flags, include folders, generated headers and
precompiled headers. The precompiled headers that only the batch build
gives a target (Qt's core and widget headers, listed by the configure step
in batch_only_precompiled_headers.txt) are kept unless
--without-batch-headers is given: leaving them out, as the file-by-file
build does, takes about twice the time, and a file that forgets one of
those Qt headers is the rarer case (the missing header is usually one of
our own, included by an earlier file of the batch). Files left out of the batches are
checked with their own commands, so the check also serves a tree built
file by file whose generated and precompiled headers are made.

With --since REVISION only the files that the changes since that revision
can affect are checked: the changed sources, every file of a batch whose
last compile read a changed file (ninja's record) or a file that a build
step makes from a changed file (a header a script writes, a form's
header), and for a changed CMakeLists.txt the files of the targets
defined in its folder and below and of every target that links them;
every file when the top CMakeLists.txt or a .cmake module that the
configure step reads changed. A .cmake script that only a build step runs,
or only a test, changes no compile command. A file that compiled on its
own at that revision and reads nothing changed still does.

Usage:
  check_each_file_compiles.py BUILD_DIR [-j JOBS] [--only REGEX] [--since REVISION]
      [--without-batch-headers]

Exit status: 0 when every file compiles on its own, 1 when one does not,
2 when the build tree cannot be read.
"""

import argparse
import functools
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_include_layers import TreeError as LayersTreeError  # noqa: E402
from check_include_layers import ensure_reply, link_closure, load_model  # noqa: E402

BATCH_INCLUDE_RE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
BATCH_ONLY_PCH_LIST = 'batch_only_precompiled_headers.txt'
# The names a compiler's error quotes as missing or incomplete.
MISSING_NAME_RES = [
    re.compile(r"incomplete type '(?:const |volatile |struct |class |enum )*([\w:]+)"),
    re.compile(r"unknown type name '([\w:]+)'"),
    re.compile(r"use of undeclared identifier '([\w:]+)'"),
    re.compile(r"no template named '([\w:]+)'"),
    re.compile(r"'([\w:]+)' was not declared in this scope"),
    re.compile(r"'([\w:]+)' does not name a type"),
    re.compile(r"invalid use of incomplete type '(?:const |struct |class )*([\w:]+)"),
    re.compile(r"forward declaration of '(?:struct |class )*([\w:]+)'"),
    re.compile(r"no (?:member|template) named '(\w+)' in namespace 'std'"),
    re.compile(r"'(\w+)' in namespace 'std' does not name a (?:template )?type"),
]
HEADER_SUFFIXES = ('.h', '.hpp', '.hh')
SOURCE_SUFFIXES = ('.cpp', '.cc', '.cxx', '.c')


class TreeError(Exception):
    pass


def load_sources(build_dir):
    """Returns (source file, folder, compile arguments, object) for every source file
    of the tree: each file of a batch with its batch's command, each file
    compiled alone with its own. Generated files (in the build tree) are
    left out."""
    database = build_dir / 'compile_commands.json'
    if not database.exists():
        raise TreeError(f'{database} not found: configure the tree first')
    entries = json.loads(database.read_text())
    files = []
    for entry in entries:
        compiled = Path(entry['file'])
        arguments = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
        output = arguments[arguments.index('-o') + 1] if '-o' in arguments else None
        if '/Unity/' not in compiled.as_posix():
            if not compiled.resolve().is_relative_to(build_dir):
                files.append((compiled, entry['directory'], arguments, output))
            continue
        if not compiled.exists():
            raise TreeError(f'{compiled} not found: configure the tree first')
        for line in compiled.read_text().splitlines():
            match = BATCH_INCLUDE_RE.match(line)
            if match:
                files.append((Path(match.group(1)), entry['directory'], arguments, output))
    return files


def batch_only_headers(build_dir):
    """The precompiled headers (cmake_pch.hxx paths) that only the batch build
    gives a target."""
    listing = build_dir / BATCH_ONLY_PCH_LIST
    if not listing.exists():
        return set()
    return {line.strip() for line in listing.read_text().splitlines() if line.strip()}


def alone_command(source, arguments, drop_pch):
    """The batch's command turned into a syntax check of one of its files."""
    result = []
    i = 0
    while i < len(arguments):
        argument = arguments[i]
        if argument in ('-o', '-c'):
            i += 2
            continue
        if argument in ('-MD', '-MMD'):
            i += 1
            continue
        if argument in ('-MF', '-MT', '-MQ'):
            i += 2
            continue
        # clang: -Xclang -include-pch -Xclang <pch> -Xclang -include -Xclang <hxx>
        if argument == '-Xclang' and i + 3 < len(arguments) and arguments[i + 1] in ('-include-pch', '-include'):
            header = arguments[i + 3]
            if Path(header.removesuffix('.pch')).as_posix() in drop_pch:
                i += 4
                continue
        # GCC: -include <hxx>
        if argument == '-include' and i + 1 < len(arguments) and arguments[i + 1] in drop_pch:
            i += 2
            continue
        result.append(argument)
        i += 1
    return result + ['-fsyntax-only', str(source)]


def header_index(source_root, build_dir):
    """Maps a class, struct, enum, alias or namespace name to the headers of the source
    tree that define it (not merely declare it)."""
    index = {}
    definition = re.compile(
        r'^\s*(?:template\s*<[^;{]*>\s*)?(?:class|struct|enum(?:\s+class)?|using|namespace)\s+(?:\w+\s+)*?(\w+)\s*'
        r'(?:final\s*)?[:{=]',
        re.M)
    for folder, dirs, names in os.walk(source_root):
        dirs[:] = [d for d in dirs if not d.startswith('.') and Path(folder, d) != build_dir and d != 'build']
        for name in names:
            if not name.endswith(HEADER_SUFFIXES):
                continue
            path = Path(folder, name)
            try:
                text = path.read_text(errors='replace')
            except OSError:
                continue
            for match in definition.finditer(text):
                index.setdefault(match.group(1), set()).add(path)
    return index


def missing_names(output):
    names = []
    for line in output.splitlines():
        if 'error:' not in line and 'note:' not in line:
            continue
        for pattern in MISSING_NAME_RES:
            for match in pattern.finditer(line):
                std = "in namespace 'std'" in line
                name = ('std::' if std else '') + match.group(1)
                if name not in names:
                    names.append(name)
    return names


def suggestion(name, index, source_root):
    """Where a missing name is defined: a header of the tree, or Qt's own."""
    if name.startswith('std::'):
        return f'{name} (a standard header)'
    short = name.split('::')[-1]
    headers = sorted(index.get(short, ()))
    if headers:
        shown = ', '.join(str(path.relative_to(source_root)) for path in headers[:3])
        return f'{short} (defined in {shown})'
    if re.match(r'^Q[A-Z]\w+$', short):
        return f'{short} (<{short}>)'
    return short


def changed_since(source_root, base):
    """The files changed between base and the working tree, or None when
    git cannot tell."""
    result = subprocess.run(['git', '-C', str(source_root), 'diff', '--name-only', base], capture_output=True,
                            text=True)
    added = subprocess.run(['git', '-C', str(source_root), 'ls-files', '--others', '--exclude-standard'],
                           capture_output=True, text=True)
    if result.returncode != 0 or added.returncode != 0:
        return None
    names = result.stdout.splitlines() + added.stdout.splitlines()
    return {(source_root / name).resolve() for name in names if name}


def object_dependencies(build_dir):
    """Maps each object file to the files its last compile read (ninja's
    record of the build)."""
    result = subprocess.run(['ninja', '-C', str(build_dir), '-t', 'deps'], capture_output=True, text=True)
    deps = {}
    current = None
    for line in result.stdout.splitlines():
        if line and not line[0].isspace():
            current = deps.setdefault(line.split(':', 1)[0], set())
        elif line.strip() and current is not None:
            current.add((build_dir / line.strip()).resolve())
    return deps


@functools.lru_cache(maxsize=None)
def build_graph_text(build_dir):
    """The text of the tree's build.ninja, read once, or None when it
    cannot be read."""
    try:
        return (build_dir / 'build.ninja').read_text(errors='replace')
    except OSError:
        return None


def configure_inputs(build_dir):
    """The files the configure step read (the inputs of ninja's step that
    reruns it), or None when build.ninja cannot be read."""
    text = build_graph_text(build_dir)
    if text is None:
        return None
    statement = re.search(r'^build build\.ninja: RERUN_CMAKE((?:[^\n]*\$\n)*[^\n]*)', text, re.M)
    if not statement:
        return None
    joined = re.sub(r'\$\n\s*', ' ', statement.group(1)).replace('$ ', '\0').replace('$:', ':')
    names = [name.replace('\0', ' ') for name in joined.split() if name not in ('|', '||')]
    return {(build_dir / name).resolve() for name in names}


def generated_from(build_dir, changed):
    """The files that build steps make from the changed files, and from
    those in turn (a header written by a changed script, a changed form's
    header): ninja's graph, which the compiles' own record does not
    reach."""
    graph = build_graph_text(build_dir)
    if graph is None:
        return set()
    made = set()
    pending = [path for path in changed if path.suffix not in SOURCE_SUFFIXES + HEADER_SUFFIXES]
    seen = set(pending)
    while pending:
        path = pending.pop()
        # Only what the graph names is worth asking ninja about.
        if str(path) not in graph and os.path.relpath(path, build_dir) not in graph:
            continue
        result = subprocess.run(['ninja', '-C', str(build_dir), '-t', 'query', str(path)], capture_output=True,
                                text=True)
        if result.returncode != 0:
            continue
        lines = result.stdout.splitlines()
        outputs = lines[lines.index('  outputs:') + 1:] if '  outputs:' in lines else []
        for line in outputs:
            output = (build_dir / line.strip()).resolve()
            if output.suffix in ('.o', '.obj') or output in seen or not output.is_file():
                continue
            seen.add(output)
            made.add(output)
            pending.append(output)
    return made


def rebuilt_by_build_changes(build_dir, source_root, changed):
    """The source files whose commands a changed build description can
    change, or None for every file. A CMakeLists.txt below the top folder
    changes the targets defined in its folder and below it, and through
    their usage requirements (include folders, definitions) every target
    that links them; the top CMakeLists.txt or a .cmake module that the
    configure step reads can change any command."""
    folders = []
    read_by_configure = None
    for path in changed:
        if path == source_root / 'CMakeLists.txt':
            return None
        if path.suffix == '.cmake':
            if read_by_configure is None:
                read_by_configure = configure_inputs(build_dir)
            if read_by_configure is None or path in read_by_configure:
                return None
        if path.name == 'CMakeLists.txt':
            folders.append(path.parent)
    if not folders:
        return set()
    try:
        reply, index_file = ensure_reply(build_dir)
        _, _, targets = load_model(reply, index_file)
    except (LayersTreeError, subprocess.CalledProcessError, OSError, ValueError, KeyError):
        return None
    closure = link_closure(targets)

    def under(target):
        folder = (source_root / target['dir']).resolve()
        return any(folder == changed_folder or folder.is_relative_to(changed_folder) for changed_folder in folders)

    touched = {name for name, target in targets.items() if under(target)}
    touched |= {name for name, reached in closure.items() if not reached.isdisjoint(touched)}
    return {path.resolve() for name in touched for path in targets[name]['files']}


def affected(files, build_dir, changed):
    """The files whose compile on their own can differ from before the
    change: those changed, every file of a batch that read a changed file,
    and every file of a target whose build description changed. A file
    that compiled on its own before and reads nothing changed still does."""
    rebuilt = rebuilt_by_build_changes(build_dir, tree_source_root(build_dir), changed)
    if rebuilt is None:
        return files
    changed = changed | generated_from(build_dir, changed)
    deps = object_dependencies(build_dir)
    return [job for job in files
            if job[0].resolve() in changed or job[0].resolve() in rebuilt
            or not deps.get(job[3], changed).isdisjoint(changed)]


def tree_source_root(build_dir):
    """The source folder the tree was configured from."""
    cache = build_dir / 'CMakeCache.txt'
    if cache.exists():
        for line in cache.read_text(errors='replace').splitlines():
            if line.startswith('CMAKE_HOME_DIRECTORY:'):
                return Path(line.split('=', 1)[1]).resolve()
    return Path(__file__).resolve().parents[1]


def check_one(job):
    source, directory, command = job
    # Plain quotes in the compiler's messages, which the reasons are read from.
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True, env=dict(os.environ, LC_ALL='C'))
    return source, result.returncode, result.stdout + result.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build_dir', type=Path)
    parser.add_argument('-j', '--jobs', type=int, default=os.cpu_count() or 1)
    parser.add_argument('--only', help='check only the files whose path matches this regular expression')
    parser.add_argument('--since', metavar='REVISION',
                        help='check only the files that the changes since this git revision can affect')
    parser.add_argument('--without-batch-headers', action='store_true',
                        help='leave out the precompiled headers that only the batch build has, as the '
                             'file-by-file build does (about twice the time)')
    args = parser.parse_args()

    build_dir = args.build_dir.resolve()
    try:
        files = load_sources(build_dir)
    except TreeError as error:
        print(f'each-file check: {error}', file=sys.stderr)
        return 2
    if args.only:
        wanted = re.compile(args.only)
        files = [job for job in files if wanted.search(str(job[0]))]
    source_root = tree_source_root(build_dir)
    if args.since:
        changed = changed_since(source_root, args.since)
        if changed is None:
            print(f'each-file check: git cannot compare with {args.since}; checking every file')
        else:
            total = len(files)
            files = affected(files, build_dir, changed)
            print(f'each-file check: {len(files)} of {total} files can be affected by the changes since {args.since}')
    drop_pch = batch_only_headers(build_dir) if args.without_batch_headers else set()
    jobs = [(source, directory, alone_command(source, arguments, drop_pch))
            for source, directory, arguments, _ in files]

    failures = []
    with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for source, status, output in pool.map(check_one, jobs):
            if status != 0:
                failures.append((source, output))

    if not failures:
        print(f'each-file check: all {len(jobs)} source files compile on their own')
        return 0

    index = header_index(source_root, build_dir)
    print(f'each-file check: {len(failures)} of {len(jobs)} files compile only inside their batch; '
          'each must include what it uses:')
    for source, output in sorted(failures):
        try:
            shown = source.relative_to(source_root)
        except ValueError:
            shown = source
        names = missing_names(output)
        if names:
            needed = '; '.join(suggestion(name, index, source_root) for name in names)
            print(f'  {shown}: misses an include for {needed}')
        else:
            print(f'  {shown}: does not compile on its own')
        errors = [line for line in output.splitlines() if 'error:' in line]
        for line in errors[:5]:
            print(f'      {line}')
    return 1


if __name__ == '__main__':
    sys.exit(main())
