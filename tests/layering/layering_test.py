#!/usr/bin/env python3
"""The layering check against small trees: a tree that keeps the rules
passes, and each broken rule, put into that tree alone, is found and named."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check-layers')

# A tree that keeps every rule: each layer includes the one below it, Qt
# headers as each layer may use them, relative includes within a folder.
GOOD_TREE = {
    'core/platform/Canvas.h': '#include <QPainter>\n#include <QtGui/QColor>\n#include <vector>\n',
    'core/data/Element.h': '#include "core/platform/Canvas.h"\n',
    'core/table/Table.h': '#include "core/data/Element.h"\n#include "Layout.h"\n',
    'core/table/Layout.h': '',
    'core/settings/Settings.cpp': '#include "core/table/Table.h"\n#include "../data/Element.h"\n',
    'gui/widgets/Box.h': '#include <QWidget>\n#include "core/settings/Settings.h"\n',
    'gui/views/Popup.h': '#include "gui/widgets/Box.h"\n',
    'gui/settings/Dialog.h': '#include "gui/views/Popup.h"\n',
    'gui/app/Main.cpp': '#include "gui/settings/Dialog.h"\n#include "core/platform/Version.h"\n',
    'web/Page.cpp': '#include <QWebEngineView>\n#include "gui/views/Popup.h"\n',
    'output/Printer.cpp': '#include <QPrinter>\n#include <QtSvg/QSvgGenerator>\n#include "gui/app/Main.h"\n',
    'tools/Tool.cpp': '#include "core/settings/Settings.h"\n#include "Support.h"\n',
    'tools/Support.h': '',
}

# A fake Qt include folder: the check tells modules apart by its folders.
QT_HEADERS = ['QtGui/QPainter', 'QtGui/QColor', 'QtWidgets/QWidget', 'QtWidgets/QLabel',
              'QtPrintSupport/QPrinter', 'QtSvg/QSvgGenerator', 'QtWebEngineWidgets/QWebEngineView', 'QtWebEngineCore/QWebEnginePage']

# One broken rule each: the file it is put in, the line, and what the report must say.
BROKEN = [
    ('core/table/Table.cpp', '#include "core/settings/Settings.h"', 'higher layer core/settings'),
    ('core/data/Element.cpp', '#include "gui/views/Popup.h"', 'higher layer gui/views'),
    ('core/data/Element.cpp', '#include "../table/Table.h"', 'higher layer core/table'),
    ('gui/widgets/Box.cpp', '#include "gui/app/Main.h"', 'higher layer gui/app'),
    ('gui/app/Window.cpp', '#include "web/Page.h"', 'higher layer web'),
    ('gui/app/Window.cpp', '#include "output/Printer.h"', 'higher layer output'),
    ('gui/app/Window.cpp', '#include <QPrinter>', 'only output prints and writes SVG'),
    ('core/table/Picture.cpp', '#include <QSvgGenerator>', 'only output prints and writes SVG'),
    ('core/table/Table.cpp', '#include "tools/Support.h"', 'higher layer tools'),
    ('tools/Export.cpp', '#include "gui/widgets/Box.h"', 'higher layer gui/widgets'),
    ('core/platform/Canvas.cpp', '#include <QWidget>', 'the core links no widgets'),
    ('core/data/Element.cpp', '#include <QtWidgets/QLabel>', 'the core links no widgets'),
    ('core/settings/Print.cpp', '#include <QPrinter>', 'the core links no widgets'),
    ('gui/views/Browser.cpp', '#include <QWebEngineView>', 'only web uses the web engine'),
    ('core/data/Element.cpp', '#include <QtWebEngineCore/QWebEnginePage>', 'only web uses the web engine'),
    ('views/Old.cpp', '', 'lies in no layer'),
]


def write_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'a', encoding='utf-8') as f:
            f.write(text)


def run_check(src, qt):
    result = subprocess.run([sys.executable, CHECK, '--qt-include', qt, src],
                            capture_output=True, text=True, check=False)
    return result.returncode, result.stdout.splitlines()


class LayeringCheck(unittest.TestCase):
    def check_tree(self, extra):
        """@return the check's exit status and report on the good tree with extra files added."""
        with tempfile.TemporaryDirectory() as root:
            src, qt = os.path.join(root, 'src'), os.path.join(root, 'qt')
            write_tree(src, GOOD_TREE)
            write_tree(src, extra)
            write_tree(qt, {header: '' for header in QT_HEADERS})
            return run_check(src, qt)

    def test_a_tree_that_keeps_the_rules_passes(self):
        self.assertEqual(self.check_tree({}), (0, []))

    def test_each_broken_rule_is_found_and_named(self):
        for path, line, message in BROKEN:
            with self.subTest(path=path, line=line):
                self.assertNotIn(path, GOOD_TREE)
                code, problems = self.check_tree({path: '// a file of its own\n' + line + '\n'})
                self.assertEqual(code, 1)
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f'{path}:{2 if line else 1}:'), problems[0])
                self.assertIn(message, problems[0])

    def test_a_missing_folder_is_a_usage_error(self):
        with tempfile.TemporaryDirectory() as root:
            code, _ = run_check(os.path.join(root, 'nowhere'), root)
        self.assertEqual(code, 2)


if __name__ == '__main__':
    unittest.main()
