#!/usr/bin/env python3
"""Runs scripts/run.sh in a scratch copy of the repository whose install
script, cmake and program are stand-ins, and checks that a failed step ends
the script with a line naming the step and its log, and that the program of
an older tree is never started."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

# The stand-in cmake: fails the step named by FAIL_STEP after printing a line,
# and records the arguments of each call.
FAKE_CMAKE = '''#!/usr/bin/env bash
echo "cmake $*" >> "$CALLS"
if [ "$1" = --build ]; then step=build; else step=configure; fi
echo "$step output"
[ "$FAIL_STEP" = "$step" ] && exit 3
exit 0
'''
FAKE_INSTALL = '''#!/usr/bin/env bash
echo "install output"
[ "$FAIL_STEP" = install ] && exit 4
exit 0
'''
# The program of a tree built before: records that it was started.
FAKE_PROGRAM = '''#!/usr/bin/env bash
echo "started $*" >> "$CALLS"
'''


def write_script(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(path.stat().st_mode | stat.S_IXUSR)


class RunScriptTest(unittest.TestCase):
    def setUp(self):
        self.work = Path(tempfile.mkdtemp(prefix='run_script_'))
        self.repo = self.work / 'repo'
        (self.repo / 'scripts').mkdir(parents=True)
        shutil.copy(ROOT / 'scripts' / 'run.sh', self.repo / 'scripts' / 'run.sh')
        write_script(self.repo / 'scripts' / 'install-deps.sh', FAKE_INSTALL)
        write_script(self.work / 'bin' / 'cmake', FAKE_CMAKE)
        write_script(self.repo / 'build' / 'release' / 'bin' / 'quorvel', FAKE_PROGRAM)
        self.calls = self.work / 'calls.txt'
        self.calls.touch()

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def run_script(self, fail_step):
        env = dict(os.environ, PATH=f'{self.work / "bin"}:{os.environ["PATH"]}', CALLS=str(self.calls),
                   FAIL_STEP=fail_step, DISPLAY=':99')
        return subprocess.run(['bash', str(self.repo / 'scripts' / 'run.sh'), '--offline'], env=env,
                              capture_output=True, text=True)

    def test_a_failed_step_names_itself_and_its_log(self):
        cases = [
            # failing step, exit status
            ('install', 4),
            ('configure', 3),
            ('build', 3),
        ]
        logs = self.repo / 'build' / 'release' / 'logs'
        for step, status in cases:
            with self.subTest(step):
                self.calls.write_text('')
                result = self.run_script(step)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                self.assertEqual(result.stderr.splitlines()[-1],
                                 f'run.sh: the {step} step failed (exit status {status}); its log: {logs / (step + ".log")}')
                self.assertIn(f'{step} output', (logs / f'{step}.log').read_text())
                self.assertNotIn('started', self.calls.read_text())

    def test_builds_without_tests_and_benchmarks_then_starts_the_program(self):
        result = self.run_script('')
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        calls = self.calls.read_text().splitlines()
        self.assertEqual(len(calls), 3, calls)
        for option in ('-DQV_UNITY_BUILD=ON', '-DQV_BUILD_TESTS=OFF', '-DQV_BUILD_BENCH=OFF'):
            self.assertIn(option, calls[0].split())
        self.assertTrue(calls[1].startswith('cmake --build '), calls[1])
        self.assertEqual(calls[2], 'started --offline')

    def test_configures_afresh_a_tree_of_another_compiler(self):
        # The compiler the script picks, by name.
        chosen = 'clang++' if shutil.which('clang++') else 'c++'
        cases = [
            # name, compiler entry in the tree's cache, configured afresh
            ('another compiler', 'FILEPATH=/usr/bin/g++', True),
            ('the same compiler', f'FILEPATH={shutil.which(chosen)}', False),
            # A configure given the compiler by name keeps the name.
            ('the same compiler by name', f'UNINITIALIZED={chosen}', False),
            ('another compiler by name', 'UNINITIALIZED=g++', True),
        ]
        cache = self.repo / 'build' / 'release' / 'CMakeCache.txt'
        for name, entry, fresh in cases:
            with self.subTest(name):
                self.calls.write_text('')
                cache.write_text(f'CMAKE_CXX_COMPILER:{entry}\n')
                result = self.run_script('')
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertEqual('--fresh' in self.calls.read_text().splitlines()[0].split(), fresh)


if __name__ == '__main__':
    unittest.main()
