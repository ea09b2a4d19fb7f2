#!/usr/bin/env python3
"""Runs the check that each file compiles on its own on a small batch-built
tree made here, and checks what it reports."""

import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / 'scripts' / 'check_each_file_compiles.py'
# The check is imported to ask which files it takes; no compiled copy of it is
# left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, str(SCRIPT.parent))
import check_each_file_compiles as check  # noqa: E402

# Two targets built in batches: shapes has a precompiled header that only the
# batch build gives it (listed as the configure step of the real tree lists
# them), lines (in its own folder) one that the file-by-file build has too;
# labels links lines, and its file reads a header that a build step writes
# with a script. alone.cpp is left out of the batches. The configure step
# reads one module; a test script beside it is read by no build. square.cpp
# uses std::vector, which only the batch gives it, when SQUARE_SIDES is
# defined.
PROJECT = '''cmake_minimum_required(VERSION 3.25)
project(each_file CXX)
include(cmake/flags.cmake)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_UNITY_BUILD ON)
add_library(shapes STATIC circle.cpp square.cpp alone.cpp)
set_source_files_properties(alone.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_precompile_headers(shapes PRIVATE <vector>)
target_compile_options(shapes PRIVATE -Wall -Wextra -Werror)
add_subdirectory(lines)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/stamp.h
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${CMAKE_BINARY_DIR}/stamp.h -P ${CMAKE_SOURCE_DIR}/cmake/stamp.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/cmake/stamp.cmake)
add_library(labels STATIC label.cpp ${CMAKE_BINARY_DIR}/stamp.h)
target_include_directories(labels PRIVATE ${CMAKE_BINARY_DIR})
target_link_libraries(labels PRIVATE lines)
file(WRITE ${CMAKE_BINARY_DIR}/batch_only_precompiled_headers.txt
  "${CMAKE_BINARY_DIR}/CMakeFiles/shapes.dir/cmake_pch.hxx\\n")
'''
SOURCES = {
    'circle.h': '#pragma once\nclass Circle {\npublic:\n    int radius() const { return 1; }\n};\n',
    'circle.cpp': '#include "circle.h"\n#include <vector>\nint circleRadius() { return Circle().radius(); }\n'
                  'std::vector<int> circleRadii() { return {1}; }\n',
    'square.cpp': '#include "circle.h"\nint squareSide() { return Circle().radius() * 2; }\n'
                  '#ifdef SQUARE_SIDES\n#include <cstddef>\nstd::vector<int> squareSides() { return {4}; }\n#endif\n',
    'alone.cpp': 'int aloneValue() { return 3; }\n',
    'lines/CMakeLists.txt': 'add_library(lines STATIC line.cpp ruler.cpp)\n'
                            'target_precompile_headers(lines PRIVATE <string>)\n',
    'lines/line.cpp': '#include <string>\nstd::string lineName() { return "line"; }\n',
    'lines/ruler.cpp': '#include <string>\nstd::string rulerName() { return "ruler"; }\n',
    'label.cpp': '#include "stamp.h"\n#include <string>\nstd::string labelName() { return STAMP; }\n',
    'cmake/flags.cmake': 'set(CMAKE_CXX_STANDARD 17)\n',
    'cmake/stamp.cmake': 'file(WRITE ${OUTPUT} "#define STAMP \\"label\\"\\n")\n',
    'cmake/stamp_test.cmake': 'message(STATUS "a test of the stamp script")\n',
}


class CheckEachFileCompilesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = Path(tempfile.mkdtemp(prefix='each_file_'))
        cls.source = cls.work / 'source'
        cls.build = cls.work / 'build'
        cls.source.mkdir()
        (cls.source / 'CMakeLists.txt').write_text(PROJECT)
        cls.write_sources({})
        # Ninja: the check reads ninja's record of what each compile read.
        subprocess.run([os.environ.get('CMAKE_COMMAND', 'cmake'), '-S', str(cls.source), '-B', str(cls.build), '-G', 'Ninja'],
                       check=True, stdout=subprocess.DEVNULL)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    @classmethod
    def write_sources(cls, changed):
        for name, text in dict(SOURCES, **changed).items():
            path = cls.source / name
            path.parent.mkdir(parents=True, exist_ok=True)
            if not path.exists() or path.read_text() != text:
                path.write_text(text)

    def run_check(self, *arguments, build=None):
        return subprocess.run([sys.executable, str(SCRIPT), str(build or self.build), '-j', '2',
                               '--without-batch-headers'] + list(arguments),
                              capture_output=True, text=True)

    def test_reports_each_file_that_compiles_only_in_its_batch(self):
        cases = [
            # name, changed sources, exit status, texts in the output
            ('every file includes what it uses', {}, 0,
             ['all 6 source files compile on their own']),
            ('a class only an earlier file of the batch includes',
             {'square.cpp': 'int squareSide() { return Circle().radius() * 2; }\n'}, 1,
             ['1 of 6 files compile only inside their batch',
              'square.cpp: misses an include for Circle (defined in circle.h)', 'square.cpp:1:']),
            ('a header only the batch build precompiles',
             {'square.cpp': '#include <cstddef>\nstd::vector<int> squareSides() { return std::vector<int>(1, 2); }\n'}, 1,
             ['square.cpp: misses an include for std::vector (a standard header)']),
            ('a header the file-by-file build precompiles too',
             {'lines/ruler.cpp': 'std::string rulerName() { return "ruler"; }\n'}, 0,
             ['all 6 source files']),
        ]
        for name, changed, status, texts in cases:
            with self.subTest(name):
                self.write_sources(changed)
                build = subprocess.run([os.environ.get('CMAKE_COMMAND', 'cmake'), '--build', str(self.build)],
                                       capture_output=True, text=True)
                self.assertEqual(build.returncode, 0, build.stdout + build.stderr)
                result = self.run_check()
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                for text in texts:
                    self.assertIn(text, result.stdout)

    def commit(self, message):
        subprocess.run(self.git + ['add', '-A'], check=True)
        subprocess.run(self.git + ['commit', '-qm', message], check=True)
        return subprocess.run(self.git + ['rev-parse', 'HEAD'], check=True, capture_output=True,
                              text=True).stdout.strip()

    def checked_since(self, base):
        """The files the check takes for the changes since base."""
        changed = check.changed_since(self.source, base)
        with contextlib.redirect_stdout(io.StringIO()):
            chosen = check.affected(check.load_sources(self.build), self.build, changed, base)
        return sorted(job[0].relative_to(self.source).as_posix() for job in chosen)

    def test_checks_what_the_changes_since_a_revision_reach(self):
        self.write_sources({})
        self.git = ['git', '-C', str(self.source), '-c', 'user.name=t', '-c', 'user.email=t@t']
        subprocess.run(self.git + ['init', '-q'], check=True)
        # A revision whose configure step fails, and the one compared with.
        (self.source / 'CMakeLists.txt').write_text(PROJECT + 'message(FATAL_ERROR "broken")\n')
        broken = self.commit('broken')
        (self.source / 'CMakeLists.txt').write_text(PROJECT)
        base = self.commit('base')
        every = ['alone.cpp', 'circle.cpp', 'label.cpp', 'lines/line.cpp', 'lines/ruler.cpp', 'square.cpp']
        lines = SOURCES['lines/CMakeLists.txt']
        flags = SOURCES['cmake/flags.cmake']
        cases = [
            # name, changed files, files checked, exit status, texts in the output
            ('nothing changed', {}, [], 0, ['0 of 6 files can be affected']),
            ('a source changed', {'square.cpp': 'int squareSide() { return Circle().radius() * 2; }\n'},
             ['square.cpp'], 1, ['1 of 6 files can be affected', 'square.cpp: misses an include for Circle']),
            ('a header changed', {'circle.h': SOURCES['circle.h'] + '// changed\n'},
             ['circle.cpp', 'square.cpp'], 0, []),
            # square.cpp, unchanged, now finds Circle only through circle.cpp.
            ('a header changed so that a file compiles only inside its batch',
             {'round.h': SOURCES['circle.h'], 'circle.h': '#pragma once\n',
              'circle.cpp': SOURCES['circle.cpp'].replace('circle.h', 'round.h')},
             ['circle.cpp', 'square.cpp'], 1, ['square.cpp: misses an include for Circle']),
            # label.cpp, whose target links lines, keeps its command.
            ('a source added to a component that others link',
             {'lines/CMakeLists.txt': lines.replace('ruler.cpp', 'ruler.cpp gauge.cpp'),
              'lines/gauge.cpp': 'int gaugeWidth() { return 2; }\n'},
             ['lines/gauge.cpp'], 0, []),
            ('a target added',
             {'CMakeLists.txt': PROJECT + 'add_library(extra STATIC extra.cpp)\n',
              'extra.cpp': 'int extraValue() { return 4; }\n'},
             ['extra.cpp'], 0, []),
            ('a module that changes every command\'s flags',
             {'cmake/flags.cmake': flags + 'add_compile_definitions(SQUARE_SIDES)\n'},
             every, 1,
             ['6 of 6 files can be affected', 'square.cpp: misses an include for std::vector (a standard header)']),
            ('a module that changes no command', {'cmake/flags.cmake': flags + 'set(EACH_FILE_UNUSED ON)\n'},
             [], 0, []),
            ('a folder\'s build description changed, no command', {'lines/CMakeLists.txt': lines + '# changed\n'},
             [], 0, []),
            ('the top build description changed, no command', {'CMakeLists.txt': PROJECT + '# changed\n'},
             [], 0, []),
            # The users of lines get its public definition too.
            ('a component\'s flags that its users get',
             {'lines/CMakeLists.txt': lines + 'target_compile_definitions(lines PUBLIC LINES_WIDE)\n'},
             ['label.cpp', 'lines/line.cpp', 'lines/ruler.cpp'], 0, []),
            # The same command, another precompiled header.
            ('a component\'s precompiled headers',
             {'lines/CMakeLists.txt': lines.replace('<string>', '<string> <map>')},
             ['lines/line.cpp', 'lines/ruler.cpp'], 0, []),
            # label.cpp reads the header the script writes.
            ('a script a build step runs changed',
             {'cmake/stamp.cmake': SOURCES['cmake/stamp.cmake'] + '# changed\n'}, ['label.cpp'], 0, []),
            ('the command of a build step changed',
             {'CMakeLists.txt': PROJECT.replace('-DOUTPUT=', '-DKIND=label -DOUTPUT=')}, ['label.cpp'], 0, []),
            ('a script no build reads changed',
             {'cmake/stamp_test.cmake': SOURCES['cmake/stamp_test.cmake'] + '# changed\n'}, [], 0, []),
        ]
        for name, changed, checked, status, texts in cases:
            with self.subTest(name):
                subprocess.run(self.git + ['checkout', '-q', '.'], check=True)
                subprocess.run(self.git + ['clean', '-qfd'], check=True)
                self.write_sources(changed)
                build = subprocess.run([os.environ.get('CMAKE_COMMAND', 'cmake'), '--build', str(self.build)],
                                       capture_output=True, text=True)
                self.assertEqual(build.returncode, 0, build.stdout + build.stderr)
                self.assertEqual(self.checked_since(base), checked)
                if status or texts:
                    result = self.run_check('--since', base)
                    self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                    for text in texts:
                        self.assertIn(text, result.stdout)
        with self.subTest('a revision that cannot be configured'):
            self.assertEqual(self.checked_since(broken), every)
        subprocess.run(self.git + ['checkout', '-q', '.'], check=True)
        subprocess.run(self.git + ['clean', '-qfd'], check=True)
        with self.subTest('a revision named as a folder is'):
            subprocess.run(self.git + ['branch', 'lines', base], check=True)
            result = self.run_check('--since', 'lines')
            self.assertIn('0 of 6 files can be affected', result.stdout)

    @unittest.skipUnless(shutil.which('g++') and shutil.which('clang++'), 'no GCC and clang')
    def test_compiles_the_changed_files_with_another_compiler(self):
        # GCC is the other compiler beside a clang tree, as the suite's
        # script runs it: the tree itself is clang's, whatever compiler this
        # build has, or its own build would stop on what only GCC warns on.
        build = self.work / 'clang_build'
        subprocess.run([os.environ.get('CMAKE_COMMAND', 'cmake'), '-S', str(self.source), '-B', str(build), '-G',
                        'Ninja', '-DCMAKE_CXX_COMPILER=clang++'], check=True, stdout=subprocess.DEVNULL)
        self.write_sources({})
        self.git = ['git', '-C', str(self.source), '-c', 'user.name=t', '-c', 'user.email=t@t']
        subprocess.run(self.git + ['init', '-q'], check=True)
        subprocess.run(self.git + ['add', '-A'], check=True)
        subprocess.run(self.git + ['commit', '-q', '--allow-empty', '-m', 'base'], check=True)
        base = subprocess.run(self.git + ['rev-parse', 'HEAD'], check=True, capture_output=True,
                              text=True).stdout.strip()
        # GCC warns on an else that a macro brings after an if without
        # braces (a test's expectation under an if); clang, as GoogleTest's
        # macros are written, does not.
        checked = ('#define CHECK_SIDE(x) switch (0) case 0: default: if (x) ; else (void)0\n'
                   'inline int checkedSide(int s) { if (s > 0) CHECK_SIDE(s < 9); return s; }\n')
        cases = [
            # name, changed sources, exit status, texts in the output
            ('a changed file both compilers take', {'alone.cpp': 'int aloneValue() { return 4; }\n'}, 0,
             ['1 changed files compile without warnings under g++', 'all 1 source files compile on their own']),
            ('a changed file GCC warns on', {'alone.cpp': checked + 'int aloneValue() { return checkedSide(3); }\n'},
             1, ['1 of 1 changed files do not compile without warnings under g++', '  alone.cpp',
                 'dangling-else', 'all 1 source files compile on their own']),
            # square.cpp, unchanged, includes it; circle.cpp, which does too, comes first.
            ('a changed header GCC warns on', {'circle.h': SOURCES['circle.h'] + checked}, 1,
             ['1 of 1 changed files do not compile without warnings under g++', '  circle.cpp', 'circle.h:']),
            # The list of a precompiled header that the file-by-file build has
            # too is read as a plain header.
            ('a changed file that leans on a precompiled header',
             {'lines/ruler.cpp': 'std::string rulerName() { return "ruler"; }\n'}, 0,
             ['1 changed files compile without warnings under g++']),
        ]
        for name, changed, status, texts in cases:
            with self.subTest(name):
                subprocess.run(self.git + ['checkout', '-q', '.'], check=True)
                subprocess.run(self.git + ['clean', '-qfd'], check=True)
                self.write_sources(changed)
                built = subprocess.run([os.environ.get('CMAKE_COMMAND', 'cmake'), '--build', str(build)],
                                       capture_output=True, text=True)
                self.assertEqual(built.returncode, 0, built.stdout + built.stderr)
                result = self.run_check('--since', base, '--also-with', 'g++', build=build)
                self.assertEqual(result.returncode, status, result.stdout + result.stderr)
                for text in texts:
                    self.assertIn(text, result.stdout)
        subprocess.run(self.git + ['checkout', '-q', '.'], check=True)

    def test_refuses_a_tree_that_is_not_configured(self):
        empty = self.work / 'empty'
        empty.mkdir(exist_ok=True)
        result = subprocess.run([sys.executable, str(SCRIPT), str(empty)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)
        self.assertIn('configure the tree first', result.stderr)


if __name__ == '__main__':
    unittest.main()
