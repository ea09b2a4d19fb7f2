#!/usr/bin/env python3
"""Checks that every resource path the program's code names is compiled in.

Reads the resource collections (.qrc) that the build compiles into its
targets from CMake's code model of a configured build tree (the file API,
as the include check does), and the program's C++ sources (everything
under the source tree but the tests, benchmarks and scripts). Each string
literal that names a resource (":/...") must be a file of one of those
collections. A name built with "%1" (and further place markers) is resolved
with the values the code puts in, which BUILT_NAMES tells how to find in
the file that builds it; a built name the table does not know fails too, so
that a new one gets its entry.

Usage:
  check_resource_paths.py BUILD_DIR [--list]

Exit status: 0 when every name resolves, 1 when one does not (each is
reported as "file:line: path"), 2 when the build tree cannot be read.
"""

import argparse
import json
import os
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path, PurePosixPath

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_include_layers import TreeError, ensure_reply, read_code_model  # noqa: E402

# A resource path in a string literal: ":/" not followed by another "/"
# (which "://" in a URL test would be).
LITERAL_RE = re.compile(r'"(:/(?!/)[^"\\\n]*)"')
MARKER_RE = re.compile(r'%\d')
SOURCE_SUFFIXES = ('.cpp', '.h')
# Folders that hold no code of the program.
SKIPPED_FOLDERS = {'tests', 'bench', 'scripts', '.git'}


class Values:
    """Where the values of a built name are in its file: `pattern` is a
    regular expression whose first group, over every match in the file
    (or in the first match of `within`, when given), gives one value;
    `count` gives instead the numbers 1 to the count of matches. The code
    adds each suffix to the name it built (none: the name is used as built)."""

    def __init__(self, pattern, within=None, count=False, suffixes=('',)):
        self.pattern = re.compile(pattern)
        self.within = re.compile(within, re.S) if within else None
        self.count = count
        self.suffixes = suffixes

    def values(self, text):
        if self.within:
            block = self.within.search(text)
            text = block.group(0) if block else ''
        found = [m.group(1) if self.pattern.groups else m.group(0) for m in self.pattern.finditer(text)]
        if self.count:
            return [str(n + 1) for n in range(len(found))]
        return found


PNG_PAIR = ('.png', '@2x.png')

# The names the code builds, by file (relative to the source tree) and the
# literal with its place marker.
BUILT_NAMES = {
    ('models/test_patterns/test_pattern_model.cpp', ':/images/test_patterns/test_pattern_%1.png'):
        Values(r'QT_TRANSLATE_NOOP\([^)]*\), "(\w+)"\}'),
    ('widgets/solvenor/profile_table_widget.cpp', ':/icons/%1'):
        Values(r'profileTableIcon\("(\w+)"\)', suffixes=PNG_PAIR),
    ('widgets/fixture_library/fixture_packs_widget.cpp', ':/icons/%1_22x22'):
        Values(r'makePackAction\(this, "(\w+)"\)', suffixes=PNG_PAIR),
    ('widgets/controls/panel_osd_control_widget.cpp', ':/images/osd/%1.png'):
        Values(r'"(\w+)"', within=r'panelOsdImageNames\[\] = \{.*?\};'),
    ('widgets/settings/settings_widget_stack.cpp', ':/icons/%1_22x22'):
        Values(r'\), "(\w+)"\}', within=r'settingsPageInfo\{\{.*?\}\};', suffixes=PNG_PAIR),
    ('widgets/property_view/pin_widget.cpp', ':/icons/%1_16x16'):
        Values(r'makePinIcon\("(\w+)"\)', suffixes=PNG_PAIR),
    ('widgets/properties/group_properties_widget.cpp', ':/icons/origin_%1_32x32.png'):
        Values(r'\{snap\w+Button, \d+\}', count=True),
}


def qrc_files_of(build_dir):
    """Every .qrc file a target of the configured tree compiles, generated
    ones included."""
    reply, index_file = ensure_reply(build_dir)
    model = read_code_model(reply, index_file)
    source_dir = Path(model['paths']['source'])
    files = set()
    for entry in model['configurations'][0]['targets']:
        data = json.loads((reply / entry['jsonFile']).read_text())
        for source in data.get('sources', []):
            path = Path(source['path'])
            if path.suffix != '.qrc':
                continue
            if not path.is_absolute():
                path = (build_dir if source.get('isGenerated') else source_dir) / path
            files.add(path)
    return source_dir, sorted(files)


def compiled_resources(qrc_files):
    """The resource paths (":/prefix/name") the collections hold."""
    paths = set()
    for qrc in qrc_files:
        root = ElementTree.parse(qrc).getroot()
        for resource in root.iter('qresource'):
            prefix = resource.get('prefix', '/')
            for entry in resource.iter('file'):
                name = entry.get('alias') or entry.text.strip()
                paths.add(':' + str(PurePosixPath('/') / prefix.lstrip('/') / name))
    return paths


def program_sources(source_dir):
    for folder, subfolders, names in os.walk(source_dir):
        here = Path(folder)
        if here == source_dir:
            subfolders[:] = [s for s in subfolders if s not in SKIPPED_FOLDERS and not s.startswith('build')]
        subfolders.sort()
        for name in sorted(names):
            if name.endswith(SOURCE_SUFFIXES):
                yield here / name


def named_paths(path, text, built_names):
    """(line, path) for every resource path the file names, built names
    resolved; a built name without an entry gives (line, None, literal)."""
    relative = None
    for number, line in enumerate(text.splitlines(), 1):
        for match in LITERAL_RE.finditer(line):
            literal = match.group(1)
            if not MARKER_RE.search(literal):
                yield number, literal, None
                continue
            relative = relative or path
            values = built_names.get((relative, literal))
            if values is None:
                yield number, None, literal
                continue
            resolved = values.values(text)
            if not resolved:
                yield number, None, literal
            for value in resolved:
                for suffix in values.suffixes:
                    yield number, MARKER_RE.sub(value, literal) + suffix, literal


def check(source_dir, qrc_files, built_names=None):
    """Returns (problems, names): the lines "file:line: ..." of the names
    that do not resolve, and every (file:line, path) resolved."""
    built_names = BUILT_NAMES if built_names is None else built_names
    resources = compiled_resources(qrc_files)
    problems = []
    names = []
    for path in program_sources(source_dir):
        text = path.read_text(errors='replace')
        if ':/' not in text:
            continue
        relative = path.relative_to(source_dir).as_posix()
        for number, resolved, literal in named_paths(relative, text, built_names):
            where = f'{relative}:{number}'
            if resolved is None:
                problems.append(f'{where}: {literal} is built from values the check cannot find '
                                f'(give it an entry in BUILT_NAMES)')
                continue
            names.append((where, resolved))
            if resolved not in resources:
                via = f' (built from {literal})' if literal else ''
                problems.append(f'{where}: {resolved}{via} is no compiled resource')
    return problems, names


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('build_dir', type=Path)
    parser.add_argument('--list', action='store_true', help='print every name and where it is named')
    args = parser.parse_args()
    try:
        source_dir, qrc_files = qrc_files_of(args.build_dir.resolve())
    except (TreeError, OSError, ValueError) as error:
        print(f'check_resource_paths: {error}', file=sys.stderr)
        return 2
    problems, names = check(source_dir, qrc_files)
    if args.list:
        for where, name in names:
            print(f'{where}: {name}')
    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} resource path(s) named by the code do not resolve', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
