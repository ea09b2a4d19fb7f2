#!/usr/bin/env python3
"""Every CTest entry of this build runs in user folders of its own
(tests/support/run_in_own_home.sh, registered by qv_add_test): a folder made
for the run holds HOME and the XDG base folders and goes after it, and the
command's status and output pass through. So no test or benchmark reads or
writes the user's settings, data or caches."""

import json
import os
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LAUNCHER = ROOT / 'tests' / 'support' / 'run_in_own_home.sh'
FOLDERS = ['HOME', 'XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_STATE_HOME', 'XDG_CACHE_HOME', 'XDG_RUNTIME_DIR']
# Prints each folder as name=path, whether it is there, and its mode.
SHOW = 'for n in ' + ' '.join(FOLDERS) + '; do eval p=\\$$n; ' \
       'echo "$n=$p $(test -d "$p" && echo there) $(stat -c %a "$p")"; done; touch "$HOME/left"; exit 7'


class OwnHomeTest(unittest.TestCase):
    def run_launcher(self, env):
        return subprocess.run(['/bin/sh', str(LAUNCHER), '/bin/sh', '-c', SHOW], env=env, capture_output=True,
                              text=True)

    def test_each_run_has_fresh_folders_that_go_after_it(self):
        with tempfile.TemporaryDirectory() as scratch:
            user = Path(scratch) / 'user'
            user.mkdir()
            env = dict(os.environ, TMPDIR=scratch, HOME=str(user), XDG_CONFIG_HOME=str(user / '.config'),
                       XDG_DATA_HOME=str(user / '.local/share'), XDG_CACHE_HOME=str(user / '.cache'))
            homes = []
            for _ in range(2):
                done = self.run_launcher(env)
                self.assertEqual(done.returncode, 7, done.stderr)
                folders = dict(line.split('=', 1) for line in done.stdout.splitlines())
                self.assertEqual(sorted(folders), sorted(FOLDERS))
                home = folders['HOME'].split()[0]
                self.assertTrue(home.startswith(scratch + '/qv-test-home.'), home)
                for name, shown in folders.items():
                    path, there, mode = shown.split()
                    self.assertEqual(there, 'there', name)
                    self.assertTrue(path == home or path.startswith(home + '/'), f'{name}={path}')
                self.assertEqual(folders['XDG_RUNTIME_DIR'].split()[2], '700')
                self.assertFalse(Path(home).exists(), 'the run\'s folder stays')
                homes.append(home)
            self.assertNotEqual(homes[0], homes[1])
            self.assertEqual(list(user.iterdir()), [], 'the user\'s folder was written')
            self.assertEqual(sorted(p.name for p in Path(scratch).iterdir()), ['user'])

    def test_every_entry_of_this_build_runs_through_it(self):
        build = os.environ.get('QV_BUILD_DIR')
        if not build:
            self.skipTest('QV_BUILD_DIR names no build')
        listed = subprocess.run([os.environ.get('CTEST_COMMAND', 'ctest'), '--test-dir', build, '--show-only=json-v1'],
                                check=True, capture_output=True, text=True).stdout
        tests = json.loads(listed)['tests']
        self.assertGreater(len(tests), 1)
        outside = [test['name'] for test in tests
                   if test.get('command', [])[1:2] != [str(LAUNCHER)]]
        self.assertEqual(outside, [])


if __name__ == '__main__':
    unittest.main()
