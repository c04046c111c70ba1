#!/usr/bin/env python3
"""scripts/architecture-map on a small tree: the picture follows the CMake files, and --check fails once
they change under it."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "scripts",
                                                                  "architecture-map")
BEGIN = "<!-- levels: made by scripts/architecture-map from the CMake targets; do not edit -->"
END = "<!-- levels end -->"

TREE = {
    "CMakeLists.txt": "foreach(dir\n    low\n    middle\n    high)\nendforeach()\n",
    "low/CMakeLists.txt": "pk_library(pk_low DEPS pk_platform_core)\n",
    "middle/CMakeLists.txt": "pk_library(pk_middle DEPS pk_low)\n",
    "high/CMakeLists.txt": "pk_library(pk_high DEPS pk_middle pk_low)\n",
    "ARCHITECTURE.md": f"# Map\n\n{BEGIN}\nold picture\n{END}\n\n## After\nkept\n",
}


class ArchitectureMapTest(unittest.TestCase):
    def run_script(self, root, *args):
        return subprocess.run([sys.executable, SCRIPT, "--root", root, *args], capture_output=True, text=True)

    def test_draws_checks_and_notices_a_change(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in TREE.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            self.assertEqual(self.run_script(root, "--check").returncode, 1)
            self.assertEqual(self.run_script(root).returncode, 0)
            with open(os.path.join(root, "ARCHITECTURE.md"), encoding="utf-8") as f:
                text = f.read()
            self.assertIn("pk_high --> pk_middle", text)
            # Reached through the middle level, so not drawn again.
            self.assertNotIn("pk_high --> pk_low", text)
            self.assertIn("pk_middle --> pk_low", text)
            self.assertNotIn("old picture", text)
            self.assertTrue(text.startswith("# Map\n") and text.endswith("## After\nkept\n"))
            self.assertEqual(self.run_script(root, "--check").returncode, 0)

            with open(os.path.join(root, "middle/CMakeLists.txt"), "w", encoding="utf-8") as f:
                f.write("pk_library(pk_middle DEPS pk_platform_core)\n")
            result = self.run_script(root, "--check")
            self.assertEqual(result.returncode, 1)
            self.assertIn("out of date", result.stderr)


if __name__ == "__main__":
    unittest.main()
