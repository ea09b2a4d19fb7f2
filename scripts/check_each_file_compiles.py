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

With --since REVISION only the files whose check can have a different
outcome than at that revision are checked. The revision is configured too
(its configure step only, from git's copy of it, in each_file_base/ inside
the build folder; nothing of it is built), with the options the tree was
configured with (--configure-args; else the tree's own cache values, which
hide a changed default of a setting the tree was not given), and each
file's compile command is compared in the two compile databases, with
the source and build folders of each tree taken out. A file is checked when
its own content changed, when its batch's last compile read a changed file
(ninja's record, other than the batch's own sources) or a file that a build
step makes from a changed file or with a changed command (a header a
script writes, a form's header), when a file of the build tree that both
configure steps wrote and its compile reads differs (a precompiled header's
list), when its command differs, and when the revision did not compile it.
A file whose content, inputs and command are those it had at that revision
compiled on its own then and still does. When the revision cannot be
configured, every file is checked.

With --also-with COMPILER (GCC, beside a clang tree) the sources whose own
content changed since --since (every file checked, without it), and for each
changed header one checked source that includes it, are compiled once more
by that compiler, syntax-only, with the batch's flags and warnings as
errors: the two compilers warn on different things (GCC on a dangling
else, clang not), and both must build the code without warnings. The clang
precompiled headers are left out of those runs; their lists
(cmake_pch.hxx) are read as plain headers instead, so that a file sees the
same headers under both compilers.

Usage:
  check_each_file_compiles.py BUILD_DIR [-j JOBS] [--only REGEX] [--since REVISION]
      [--configure-args ARGS] [--without-batch-headers] [--also-with COMPILER]

Exit status: 0 when every file compiles on its own (and without warnings
under the other compiler), 1 when one does not, 2 when the build tree
cannot be read.
"""

import argparse
import functools
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

BATCH_INCLUDE_RE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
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
# Where the base revision of --since is configured, inside the build folder.
BASE_FOLDER = 'each_file_base'
# The dependency files CMake names for custom commands: a hash of the tree's
# own paths, so the same command has another name in another tree.
DEPFILE_NAME_RE = re.compile(r'CMakeFiles/d/[0-9a-f]+\.d\b')
# A custom command's statement in build.ninja: its explicit outputs, and its
# command line.
CUSTOM_COMMAND_RE = re.compile(r'^build ((?:[^:$\n]|\$.)*?)(?: \|[^\n]*)?: CUSTOM_COMMAND[^\n]*\n  COMMAND = ([^\n]*)',
                               re.M)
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


def other_compiler_command(source, arguments, compiler, drop_pch, headers):
    """The batch's command turned into a syntax check of one of its files by
    another compiler (GCC): clang's own options and its precompiled headers
    are left out, and each precompiled header's list is included as the
    plain header that headers(list) gives."""
    result = [compiler]
    i = 1
    while i < len(arguments):
        argument = arguments[i]
        if argument in ('-o', '-c', '-MF', '-MT', '-MQ'):
            i += 2
            continue
        if argument in ('-MD', '-MMD'):
            i += 1
            continue
        if argument == '-Xclang' and i + 3 < len(arguments) and arguments[i + 1] in ('-include-pch', '-include'):
            header = arguments[i + 3]
            if arguments[i + 1] == '-include' and Path(header).as_posix() not in drop_pch:
                result += ['-include', headers(header)]
            i += 4
            continue
        if argument == '-Xclang':
            i += 2
            continue
        # A GCC tree's own: its precompiled header is read beside the list.
        if argument == '-include' and i + 1 < len(arguments):
            if arguments[i + 1] not in drop_pch:
                result += ['-include', arguments[i + 1]]
            i += 2
            continue
        result.append(argument)
        i += 1
    return result + ['-Werror', '-fsyntax-only', str(source)]


class PlainHeaders:
    """Copies of the precompiled headers' lists that another compiler reads
    as plain headers: clang's lists mark themselves as system headers with a
    pragma GCC does not know (and warns on), GCC's own pragma stands there
    instead. Made in a folder of their own, removed with it."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.made = {}

    def __call__(self, header):
        made = self.made.get(header)
        if made is None:
            try:
                text = Path(header).read_text(errors='replace')
            except OSError:
                return header
            made = self.folder / f'{len(self.made)}_{Path(header).name}'
            made.write_text(text.replace('#pragma clang system_header', '#pragma GCC system_header'))
            self.made[header] = made = str(made)
        return made


def including_sources(files, headers):
    """For each header, the first source among files (by path) whose
    #include lines name it, resolved as the compiler would: beside the
    source, then in the command's include folders."""
    chosen = {}
    pending = {header.resolve() for header in headers}
    names = {header.name for header in pending}
    for job in sorted(files, key=lambda job: str(job[0])):
        if not pending:
            break
        source, directory, arguments, _ = job
        try:
            text = source.read_text(errors='replace')
        except OSError:
            continue
        folders = None
        for line in text.splitlines():
            match = INCLUDE_RE.match(line)
            if not match or Path(match.group(1)).name not in names:
                continue
            if folders is None:
                folders = [source.parent] + [Path(directory, folder) for folder in include_folders(arguments)]
            for folder in folders:
                found = folder / match.group(1)
                if found.is_file():
                    found = found.resolve()
                    if found in pending:
                        chosen[found] = job
                        pending.discard(found)
                    break
    return chosen


def include_folders(arguments):
    """The include folders a compile command names, in its order."""
    folders = []
    for i, argument in enumerate(arguments):
        if argument in ('-I', '-isystem', '-iquote') and i + 1 < len(arguments):
            folders.append(arguments[i + 1])
        elif argument.startswith('-I') and len(argument) > 2:
            folders.append(argument[2:])
    return folders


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
    result = subprocess.run(['git', '-C', str(source_root), 'diff', '--name-only', base, '--'], capture_output=True,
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
    # Most files (Qt's headers, our own common ones) are read by most
    # compiles: each name is resolved once.
    resolved = {}
    current = None
    for line in result.stdout.splitlines():
        if line and not line[0].isspace():
            current = deps.setdefault(line.split(':', 1)[0], set())
        elif line.strip() and current is not None:
            name = line.strip()
            path = resolved.get(name)
            if path is None:
                path = resolved[name] = (build_dir / name).resolve()
            current.add(path)
    return deps


@functools.lru_cache(maxsize=None)
def build_graph_text(build_dir):
    """The text of the tree's build.ninja, read once, or None when it
    cannot be read."""
    try:
        return (build_dir / 'build.ninja').read_text(errors='replace')
    except OSError:
        return None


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


class BaseError(Exception):
    pass


def cache_entries(build_dir):
    """The tree's CMake cache: name to (type, value)."""
    entries = {}
    cache = build_dir / 'CMakeCache.txt'
    if cache.exists():
        for line in cache.read_text(errors='replace').splitlines():
            match = re.match(r'^([^#/][^:=]*):([A-Z]+)=(.*)$', line)
            if match:
                entries[match.group(1)] = (match.group(2), match.group(3))
    return entries


def configure_base(build_dir, source_root, base, configure_args):
    """Configures revision base (the configure step only: nothing is built)
    in a folder of its own inside the build folder, with configure_args, or
    without them with the tree's own settings; a folder configured before
    from the same revision with the same options is kept. Returns the base's
    source and build folders and whether they were kept; raises BaseError
    when it cannot be configured."""
    folder = build_dir / BASE_FOLDER
    base_source = folder / 'source'
    base_build = folder / 'build'
    revision = subprocess.run(['git', '-C', str(source_root), 'rev-parse', '--verify', '-q', f'{base}^{{commit}}'],
                              capture_output=True, text=True).stdout.strip()
    if not revision:
        raise BaseError(f'git does not know {base}')
    entries = cache_entries(build_dir)
    cmake = entries.get('CMAKE_COMMAND', ('', 'cmake'))[1]
    generator = entries.get('CMAKE_GENERATOR', ('', 'Ninja'))[1]
    if configure_args is not None:
        options = shlex.split(configure_args)
    else:
        # The tree's settings, its own folders swapped for the base's.
        tree_build = entries.get('CMAKE_CACHEFILE_DIR', ('', str(build_dir)))[1]
        tree_source = entries.get('CMAKE_HOME_DIRECTORY', ('', str(source_root)))[1]
        options = []
        for name, (kind, value) in entries.items():
            if kind in ('INTERNAL', 'STATIC'):
                continue
            value = value.replace(tree_build, str(base_build)).replace(tree_source, str(base_source))
            options.append(f'-D{name}={value}' if kind == 'UNINITIALIZED' else f'-D{name}:{kind}={value}')
    command = [cmake, '-S', str(base_source), '-B', str(base_build), '-G', generator] + options
    stamp = folder / 'configured.json'
    made = json.dumps({'revision': revision, 'command': command})
    if stamp.exists() and stamp.read_text() == made and (base_build / 'compile_commands.json').exists():
        return base_source, base_build, True
    shutil.rmtree(folder, ignore_errors=True)
    base_source.mkdir(parents=True)
    with subprocess.Popen(['git', '-C', str(source_root), 'archive', '--format=tar', revision],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL) as archive:
        unpack = subprocess.run(['tar', '-x', '-C', str(base_source)], stdin=archive.stdout, capture_output=True)
    if archive.returncode != 0 or unpack.returncode != 0:
        raise BaseError(f'git cannot give {base}: {unpack.stderr.decode(errors="replace").strip()}')
    result = subprocess.run(command, capture_output=True, text=True)
    log = folder / 'configure.log'
    log.write_text(result.stdout + result.stderr)
    if result.returncode != 0:
        raise BaseError(f'the configure step of {base} failed (see {log})')
    stamp.write_text(made)
    return base_source, base_build, False


def normaliser(build_dir, source_root):
    """Takes a tree's own folders out of a text, so that the same command in
    two trees reads the same (the build folder first: it may lie inside the
    source folder)."""
    build, source = str(build_dir), str(source_root)

    def normal(text):
        return DEPFILE_NAME_RE.sub('<depfile>', text.replace(build, '<build>').replace(source, '<source>'))
    return normal


@functools.lru_cache(maxsize=None)
def normal_content(path, build_dir, source_root):
    """A file's text with its tree's folders taken out, or None when there
    is no such file."""
    try:
        return normaliser(build_dir, source_root)(path.read_text(errors='replace'))
    except OSError:
        return None


def relative_source(path, source_root):
    path = path.resolve()
    return path.relative_to(source_root).as_posix() if path.is_relative_to(source_root) else path.as_posix()


def command_key(job, build_dir, source_root):
    """What decides a file's check besides its content and what it reads:
    its command, with the tree's folders taken out, and the text of the build
    tree's files that the command names (the precompiled headers' lists)."""
    _, directory, arguments, _ = job
    normal = normaliser(build_dir, source_root)
    command = alone_command(Path(), arguments, set())[:-1]
    named = tuple(normal_content(Path(argument), build_dir, source_root) for argument in command
                  if argument.startswith(str(build_dir)) and not argument.endswith('.pch'))
    return normal(directory), tuple(normal(argument) for argument in command), named


def custom_commands(build_dir, source_root):
    """Maps each output of a custom command of the tree (relative to its
    build folder) to the command's line, the tree's folders taken out."""
    text = build_graph_text(build_dir) or ''
    text = re.sub(r'\$\n\s*', ' ', text)
    normal = normaliser(build_dir, source_root)
    commands = {}
    for match in CUSTOM_COMMAND_RE.finditer(text):
        outputs = match.group(1).replace('$ ', '\0').replace('$:', ':').split()
        for output in outputs:
            commands[output.replace('\0', ' ')] = normal(match.group(2))
    return commands


def changed_build_files(build_dir, source_root, base_build, base_source, read):
    """The files of the build tree that differ from the base's: those that
    the compiles read and both configure steps wrote, with another text, and
    the outputs of custom commands that are new or run another command."""
    changed = set()
    for path in read:
        if not path.is_relative_to(build_dir) or path.is_relative_to(build_dir / BASE_FOLDER):
            continue
        # The batch files are not read by the check, which compiles each
        # file alone; a precompiled header is made from its list.
        if '/Unity/' in path.as_posix() or path.suffix == '.pch':
            continue
        before = normal_content(base_build / path.relative_to(build_dir), base_build, base_source)
        if before is not None and before != normal_content(path, build_dir, source_root):
            changed.add(path)
    before = custom_commands(base_build, base_source)
    for output, command in custom_commands(build_dir, source_root).items():
        if before.get(output) != command:
            changed.add((build_dir / output).resolve())
    return changed


def affected(files, build_dir, changed, base, configure_args=None):
    """The files whose check on their own can have another outcome than at
    revision base: see the module's description. Every file when base
    cannot be configured."""
    source_root = tree_source_root(build_dir)
    # Both trees read afresh: a caller may ask again after a build.
    build_graph_text.cache_clear()
    normal_content.cache_clear()
    started = time.monotonic()
    try:
        base_source, base_build, kept = configure_base(build_dir, source_root, base, configure_args)
        base_files = load_sources(base_build)
    except (BaseError, TreeError) as error:
        print(f'each-file check: {error}; checking every file')
        return files
    done = 'kept from the last check' if kept else f'configured in {time.monotonic() - started:.0f} s'
    print(f'each-file check: {base} {done} to compare compile commands')
    before = {}
    for job in base_files:
        before.setdefault(relative_source(job[0], base_source), set()).add(
            command_key(job, base_build, base_source))
    deps = object_dependencies(build_dir)
    changed = set(changed)
    changed |= changed_build_files(build_dir, source_root, base_build, base_source,
                                   set().union(*deps.values()) if deps else set())
    changed |= generated_from(build_dir, changed)
    # A batch's record holds its own sources, each of which its check
    # reads alone.
    members = {}
    for job in files:
        members.setdefault(job[3], set()).add(job[0].resolve())
    selected = []
    for job in files:
        path = job[0].resolve()
        read = deps.get(job[3])
        if (path in changed or read is None or not (read - members[job[3]]).isdisjoint(changed)
                or command_key(job, build_dir, source_root) not in before.get(relative_source(path, source_root), ())):
            selected.append(job)
    return selected


def tree_source_root(build_dir):
    """The source folder the tree was configured from."""
    cache = build_dir / 'CMakeCache.txt'
    if cache.exists():
        for line in cache.read_text(errors='replace').splitlines():
            if line.startswith('CMAKE_HOME_DIRECTORY:'):
                return Path(line.split('=', 1)[1]).resolve()
    return Path(__file__).resolve().parents[1]


def check_one(job):
    source, directory, command, other = job
    # Plain quotes in the compiler's messages, which the reasons are read from.
    result = subprocess.run(command, cwd=directory, capture_output=True, text=True, env=dict(os.environ, LC_ALL='C'))
    return source, other, result.returncode, result.stdout + result.stderr


def other_compiler_files(files, changed, source_root):
    """What the other compiler compiles: the files whose own content
    changed (every file when nothing tells what changed), and for each
    changed header of the source tree that none of them includes, one file
    that does."""
    if changed is None:
        return list(files)
    chosen = [job for job in files if job[0].resolve() in changed]
    headers = [path for path in changed
               if path.suffix in HEADER_SUFFIXES and path.is_file() and path.is_relative_to(source_root)]
    covered = including_sources(chosen, headers)
    rest = [header for header in headers if header not in covered]
    taken = {id(job) for job in chosen}
    for job in including_sources(files, rest).values():
        if id(job) not in taken:
            taken.add(id(job))
            chosen.append(job)
    return chosen


def shown_path(source, source_root):
    try:
        return source.relative_to(source_root)
    except ValueError:
        return source


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build_dir', type=Path)
    parser.add_argument('-j', '--jobs', type=int, default=os.cpu_count() or 1)
    parser.add_argument('--only', help='check only the files whose path matches this regular expression')
    parser.add_argument('--since', metavar='REVISION',
                        help='check only the files that the changes since this git revision can affect')
    parser.add_argument('--configure-args', metavar='ARGS',
                        help='the options the tree was configured with (one string, quoted as for a shell), for '
                             'the configure step of the --since revision; without them it gets the tree\'s own '
                             'cache values')
    parser.add_argument('--without-batch-headers', action='store_true',
                        help='leave out the precompiled headers that only the batch build has, as the '
                             'file-by-file build does (about twice the time)')
    parser.add_argument('--also-with', metavar='COMPILER',
                        help='also compile the sources whose content changed since --since (every file checked, '
                             'without it) and a source for each changed header with this compiler (GCC beside a '
                             'clang tree), syntax-only, warnings as errors')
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
    changed = None
    if args.since:
        changed = changed_since(source_root, args.since)
        if changed is None:
            print(f'each-file check: git cannot compare with {args.since}; checking every file')
        else:
            total = len(files)
            files = affected(files, build_dir, changed, args.since, args.configure_args)
            print(f'each-file check: {len(files)} of {total} files can be affected by the changes since {args.since}')
    drop_pch = batch_only_headers(build_dir) if args.without_batch_headers else set()
    jobs = [(source, directory, alone_command(source, arguments, drop_pch), False)
            for source, directory, arguments, _ in files]
    others = other_compiler_files(files, changed, source_root) if args.also_with else []

    failures = []
    warned = []
    with tempfile.TemporaryDirectory(prefix='each_file_headers_') as folder:
        headers = PlainHeaders(folder)
        jobs += [(source, directory, other_compiler_command(source, arguments, args.also_with, drop_pch, headers), True)
                 for source, directory, arguments, _ in others]
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for source, other, status, output in pool.map(check_one, jobs):
                if status != 0:
                    (warned if other else failures).append((source, output))

    if args.also_with:
        if warned:
            print(f'each-file check: {len(warned)} of {len(others)} changed files do not compile without warnings '
                  f'under {args.also_with}:')
            for source, output in sorted(warned):
                print(f'  {shown_path(source, source_root)}')
                errors = [line for line in output.splitlines() if 'error' in line]
                for line in (errors or output.splitlines())[:5]:
                    print(f'      {line}')
        else:
            print(f'each-file check: {len(others)} changed files compile without warnings under {args.also_with}')
    checked = len(jobs) - len(others)
    if not failures:
        print(f'each-file check: all {checked} source files compile on their own')
        return 1 if warned else 0

    index = header_index(source_root, build_dir)
    print(f'each-file check: {len(failures)} of {checked} files compile only inside their batch; '
          'each must include what it uses:')
    for source, output in sorted(failures):
        shown = shown_path(source, source_root)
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
