#!/usr/bin/env python3
"""The resource check (scripts/check_resource_paths.py) on a small tree made
here: which names it reads, how it resolves built ones and how it reports
those that do not resolve."""

import shutil
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / 'scripts'))
from check_resource_paths import Values, check  # noqa: E402

QRC = '''<!DOCTYPE RCC><RCC version="1.0">
<qresource prefix="/"><file>icons/plain_16x16.png</file><file>images/osd/on.png</file></qresource>
<qresource prefix="/icons"><file alias="32x32/open.png">pictures/open.png</file></qresource>
</RCC>
'''

CODE = '''#include "a.h"
QIcon a() { return QIcon(QStringLiteral(":/icons/plain_16x16.png")); }
QIcon b() { return QIcon(QStringLiteral(":/icons/32x32/open.png")); }
QIcon c() { return QIcon(QStringLiteral(":/icons/gone_16x16.png")); }
char const* const names[] = {"on", "off"};
QString d(int i) { return QStringLiteral(":/images/osd/%1.png").arg(QLatin1String(names[i])); }
QString e(int i) { return QStringLiteral(":/images/%1_unknown.png").arg(i); }
bool f(QString const& url) { return url.contains("://"); }
'''


class CheckResourcePathsTest(unittest.TestCase):
    def setUp(self):
        self.tree = Path(tempfile.mkdtemp(prefix='resource_paths_'))
        (self.tree / 'lib').mkdir()
        (self.tree / 'lib' / 'a.cpp').write_text(CODE)
        (self.tree / 'lib' / 'a.qrc').write_text(QRC)
        # Tests may name what is not there (a missing picture is a case).
        (self.tree / 'tests').mkdir()
        (self.tree / 'tests' / 't.cpp').write_text('auto x = ":/icons/none.png";\n')
        self.built = {('lib/a.cpp', ':/images/osd/%1.png'): Values(r'"(\w+)"', within=r'names\[\] = \{.*?\};')}

    def tearDown(self):
        shutil.rmtree(self.tree, ignore_errors=True)

    def test_reports_each_name_that_does_not_resolve_by_file_and_line(self):
        problems, names = check(self.tree, [self.tree / 'lib' / 'a.qrc'], self.built)
        self.assertEqual(problems, [
            'lib/a.cpp:4: :/icons/gone_16x16.png is no compiled resource',
            'lib/a.cpp:6: :/images/osd/off.png (built from :/images/osd/%1.png) is no compiled resource',
            'lib/a.cpp:7: :/images/%1_unknown.png is built from values the check cannot find '
            '(give it an entry in BUILT_NAMES)',
        ])
        self.assertIn(('lib/a.cpp:3', ':/icons/32x32/open.png'), names)
        self.assertIn(('lib/a.cpp:6', ':/images/osd/on.png'), names)
        self.assertNotIn(':/icons/none.png', [name for _, name in names])

    def test_passes_when_every_name_resolves(self):
        code = self.tree / 'lib' / 'a.cpp'
        code.write_text('\n'.join(line for line in CODE.splitlines() if 'gone' not in line and 'unknown' not in line))
        (self.tree / 'lib' / 'a.qrc').write_text(QRC.replace('<file>images/osd/on.png</file>',
                                                             '<file>images/osd/on.png</file><file>images/osd/off.png</file>'))
        problems, _ = check(self.tree, [self.tree / 'lib' / 'a.qrc'], self.built)
        self.assertEqual(problems, [])


if __name__ == '__main__':
    unittest.main()
