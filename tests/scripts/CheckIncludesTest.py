#!/usr/bin/env python3
"""scripts/check-includes on small trees: each case adds one include and expects a pass or a fault."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "scripts",
                                                                   "check-includes")

# low <- middle <- high; side stands beside them; each test folder tests one of them.
TREE = {
    "CMakeLists.txt": "foreach(dir\n    low\n    side\n    middle\n    high)\nendforeach()\n",
    "low/CMakeLists.txt": "pk_library(pk_low DEPS pk_platform_core)\n",
    "low/Low.h": "#pragma once\n",
    "side/CMakeLists.txt": "# A library none of the others uses.\npk_library(pk_side DEPS pk_low)\n",
    "side/Side.h": "#pragma once\n",
    "middle/CMakeLists.txt": "pk_library(pk_middle DEPS pk_low)\n",
    "middle/Middle.h": "#pragma once\n",
    "high/CMakeLists.txt": "pk_library(pk_high UI DEPS pk_middle\n    Qt6::Widgets)\n",
    "high/High.h": "#pragma once\n",
    "tests/common/Shared.h": "#pragma once\n",
    "tests/high/CMakeLists.txt": "pk_test(high DEPS pk_high)\n",
    "tests/high/HighFixture.h": "#pragma once\n",
    "tests/middle/CMakeLists.txt": "pk_test(middle DEPS pk_middle)\n",
    "tests/middle/MiddleFixture.h": '#pragma once\n#include "high/High.h"\n',
    "fuzz/CMakeLists.txt": "pk_fuzz_target(low LowFuzz.cpp DEPS pk_low)\n",
    "fuzz/FuzzInput.h": "#pragma once\n",
}

# (file that gets the include, what it includes, the fault expected or None)
CASES = [
    ("high/High.cpp", "middle/Middle.h", None),
    ("high/High.cpp", "low/Low.h", None),  # reached through the DEPS chain
    ("high/High.cpp", "High.h", None),
    ("high/High.cpp", "tinyxml2.h", None),  # not ours
    ("high/High.cpp", "side/Side.h", "pk_side, which pk_high does not depend on"),
    ("low/Low.cpp", "high/High.h", "pk_high, which pk_low does not depend on"),
    ("middle/Middle.h", "../side/Side.h", "pk_side, which pk_middle does not depend on"),
    ("tests/high/HighTest.cpp", "tests/common/Shared.h", None),
    ("tests/high/HighTest.cpp", "HighFixture.h", None),
    ("tests/high/HighTest.cpp", "../middle/MiddleFixture.h", "test support of another folder"),
    ("tests/middle/MiddleTest.cpp", "side/Side.h", "pk_side, which test_middle does not depend on"),
    # A test folder's own header is checked in the test that includes it.
    ("tests/middle/MiddleTest.cpp", "MiddleFixture.h", "pk_high, which test_middle does not depend on"),
    ("fuzz/LowFuzz.cpp", "FuzzInput.h", None),
    ("fuzz/LowFuzz.cpp", "middle/Middle.h", "pk_middle, which fuzz_low does not depend on"),
    # Angle brackets: the standard library's and other projects' headers, never our own.
    ("high/High.cpp", "<vector>", None),
    ("high/High.cpp", "<low/Low.h>", "a header of our own"),
    ("middle/Middle.h", "<low/Low.h>", "a header of our own"),
    # Qt only where the target says UI.
    ("high/High.cpp", "<QWidget>", None),
    ("high/High.h", "<QtCore/QTimer>", None),
    ("middle/Middle.cpp", "<QWidget>", "pk_middle is neither a ui/ folder nor a UI target"),
    ("low/Low.h", "<QtGui/QColor>", "pk_low is neither a ui/ folder nor a UI target"),
]


def make_tree(root, extra_file, include):
    for path, text in TREE.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(root, extra_file), "a", encoding="utf-8") as f:
        f.write(f"#include {include}\n" if include.startswith("<") else f'#include "{include}"\n')


class CheckIncludesTest(unittest.TestCase):
    def run_checker(self, root):
        return subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)

    def test_cases(self):
        for source, include, fault in CASES:
            with self.subTest(source=source, include=include), tempfile.TemporaryDirectory() as root:
                make_tree(root, source, include)
                result = self.run_checker(root)
                if fault is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                else:
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(fault, result.stderr)
                    self.assertIn(include, result.stderr)


if __name__ == "__main__":
    unittest.main()
