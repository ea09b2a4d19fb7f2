#!/usr/bin/env python3
"""Configures this project twice in a scratch tree, as the run command does
at each run, and checks that the second configure, with nothing changed,
rewrites no file that a build step reads (a moc step reads the configure's
inputs of its folder), or the next build would run those steps again; and
that the build's revision header, once written, leaves the build nothing to
do."""

import os
import shlex
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CMAKE = os.environ.get('CMAKE_COMMAND', 'cmake')
REVISION_HEADER = 'shared/components/gorvik_core/generated/qv_build_revision.h'


def file_times(tree):
    """Every file of the tree with its modification time."""
    return {path: path.stat().st_mtime_ns for path in tree.rglob('*') if path.is_file()}


class ReconfigureTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not shutil.which('ninja'):
            raise unittest.SkipTest('no ninja')
        cls.work = Path(tempfile.mkdtemp(prefix='reconfigure_'))
        cls.tree = cls.work / 'build'
        # The run command's options: no tests, no benchmarks, in batches.
        cls.configure_command = [CMAKE, '-S', str(ROOT), '-B', str(cls.tree), '-G', 'Ninja',
                                 '-DCMAKE_BUILD_TYPE=RelWithDebInfo', '-DQV_UNITY_BUILD=ON',
                                 '-DQV_BUILD_TESTS=OFF', '-DQV_BUILD_BENCH=OFF']
        if os.environ.get('CXX'):
            cls.configure_command.append(f'-DCMAKE_CXX_COMPILER={os.environ["CXX"]}')
        cls.configure()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    @classmethod
    def configure(cls):
        subprocess.run(cls.configure_command, check=True, stdout=subprocess.DEVNULL)

    def ninja(self, *arguments):
        result = subprocess.run(['ninja', '-C', str(self.tree), *arguments], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result

    def inputs(self, target):
        """The files that building the target reads, as absolute paths."""
        return {(self.tree / name).resolve()
                for line in self.ninja('-t', 'inputs', target).stdout.splitlines() for name in shlex.split(line)}

    def test_a_second_configure_rewrites_nothing_that_is_read(self):
        before = file_times(self.tree)
        self.configure()
        after = file_times(self.tree)
        rewritten = {path.resolve() for path, time in after.items() if before.get(path) != time}
        # What the build steps read, and what the configure reads: each moc
        # step depends on the configure's inputs of its target's folder. Not
        # CMake's own cache and compiler files, which only the configure
        # reads (the cache is rewritten when an option is given again).
        tree = self.tree.resolve()
        own = {tree / 'CMakeCache.txt'}
        configure_inputs = {path for path in self.inputs('build.ninja')
                            if path not in own and not path.is_relative_to(tree / 'CMakeFiles')}
        read = self.inputs('all') | configure_inputs
        self.assertEqual(sorted(str(path.relative_to(tree)) for path in rewritten & read), [])

    def test_the_revision_header_once_written_leaves_nothing_to_do(self):
        if subprocess.run(['git', '-C', str(ROOT), 'rev-parse', 'HEAD'], capture_output=True).returncode != 0:
            self.skipTest('not a git checkout: the revision is read at every build')
        self.ninja(REVISION_HEADER)
        again = self.ninja('-d', 'explain', REVISION_HEADER)
        self.assertIn('ninja: no work to do.', again.stdout, again.stdout + again.stderr)


if __name__ == '__main__':
    unittest.main()
