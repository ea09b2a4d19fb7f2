#!/usr/bin/env python3
"""Runs the include check on a small configured tree (tests/data/include_layers)
and checks what it finds and how it weighs the allow-list."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / 'scripts' / 'check_include_layers.py'
FIXTURE = ROOT / 'tests' / 'data' / 'include_layers'

CROSSINGS = [
    'base -> middle: base/base.cpp includes middle/middle.h',
    'base -> middle: base/base.cpp includes middle/middle_detail.h',
    'base -> top: middle/middle_detail.h includes top/top.h',
    'middle -> top: middle/middle_detail.h includes top/top.h',
    'top -> side: top/top.cpp includes side/side.h',
]
CYCLE = 'cycle: base middle side top'
FOUND = CROSSINGS + [CYCLE]


class CheckIncludeLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = Path(tempfile.mkdtemp(prefix='include_layers_'))
        cls.build = cls.work / 'build'
        # Configured without the code-model query: the check asks CMake for it.
        subprocess.run([os.environ.get('CMAKE_COMMAND', 'cmake'), '-S', str(FIXTURE), '-B', str(cls.build)], check=True,
                       stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def run_check(self, *arguments, allowed=None):
        command = [sys.executable, str(SCRIPT), str(self.build)]
        if allowed is not None:
            command += ['--allowed', str(allowed)]
        return subprocess.run(command + list(arguments), capture_output=True, text=True)

    def write_allowed(self, name, lines):
        path = self.work / f'{name}.txt'
        path.write_text('\n'.join(lines) + '\n')
        return path

    def test_lists_crossings_and_cycles(self):
        result = self.run_check('--list')
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout.splitlines(), FOUND)

    def test_weighs_the_allow_list(self):
        cases = [
            # name, allowed lines, exit status, texts in the output, texts not in it
            ('exact list', FOUND, 0, ['nothing new'], ['no longer found']),
            ('comments and spacing', ['# today\'s crossings', ''] + [line.replace(' ', '   ') for line in FOUND], 0,
             ['nothing new'], ['no longer found']),
            ('new crossing', [line for line in FOUND if not line.startswith('top')], 1,
             ['  top -> side: top/top.cpp includes side/side.h'], ['base -> middle: base/base.cpp']),
            ('crossing in a header no target lists', [line for line in FOUND if not line.startswith('middle')], 1,
             ['  middle -> top: middle/middle_detail.h includes top/top.h'], []),
            ('new cycle', CROSSINGS, 1, ['  ' + CYCLE], []),
            ('cycle within a wider allowed one', CROSSINGS + [CYCLE + ' app'], 0,
             ['no longer found', '  ' + CYCLE + ' app'], []),
            ('stale entry', FOUND + ['top -> base: top/top.cpp includes base/gone.h'], 0,
             ['1 allowed entries are no longer found', '  top -> base: top/top.cpp includes base/gone.h'], []),
            ('empty list', [], 1, ['6 includes cross'], []),
        ]
        for name, lines, status, present, absent in cases:
            with self.subTest(name):
                result = self.run_check(allowed=self.write_allowed('allowed', lines))
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                for text in present:
                    self.assertIn(text, result.stdout)
                for text in absent:
                    self.assertNotIn(text, result.stdout)

    def test_trim_drops_only_what_is_gone(self):
        lines = ['# kept comment'] + FOUND + ['top -> base: top/top.cpp includes base/gone.h']
        allowed = self.write_allowed('trim', lines)
        result = self.run_check('--trim', allowed=allowed)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(allowed.read_text().splitlines(), ['# kept comment'] + FOUND)

    def test_trim_never_adds(self):
        allowed = self.write_allowed('no_add', FOUND[1:])
        result = self.run_check('--trim', allowed=allowed)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(allowed.read_text().splitlines(), FOUND[1:])

    def test_refuses_a_tree_that_is_not_configured(self):
        empty = self.work / 'empty'
        empty.mkdir(exist_ok=True)
        result = subprocess.run([sys.executable, str(SCRIPT), str(empty)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn('not a configured build tree', result.stderr)


if __name__ == '__main__':
    unittest.main()
