#!/usr/bin/env python3
"""The layer check (scripts/include_graph.py) on small trees of its own:
it passes a tree that keeps to the layers and fails each way of breaking
them, naming the include."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/include_graph.py")

# A tree that keeps to the layers: each file with the includes it has.
SOUND = {
    "core/form.h": [],
    "ui/qt_faults/qt_fault.h": [],
    "ui/style/style.cpp": ["core/form.h", "ui/qt_faults/qt_fault.h"],
    "ui/x11/connection.h": [],
    "ui/qt_faults/x11_client_guard/x11_client_guard.h": ["ui/x11/connection.h"],
    "ui/qt_faults/x11_client_guard/rules.h": [],
    "ui/widgets/box.cpp": ["ui/style/style.cpp"],
    "ui/binding/bind.cpp": ["ui/widgets/box.cpp"],
    "ui/main_window.cpp": ["ui/binding/bind.cpp"],
    "app/main.cpp": ["ui/main_window.cpp", "ui/qt_faults/x11_client_guard/x11_client_guard.h"],
    "tests/ui/qt_faults/x11_client_guard/rules_test.cpp": ["ui/qt_faults/x11_client_guard/rules.h"],
}
INDEX = {"faults": [{"name": "x11_client_guard", "kind": "guard",
                     "entry": "ui/qt_faults/x11_client_guard/x11_client_guard.h"}]}


def check(extra):
    """The checker's exit status and output on SOUND with extra includes (file: [includes])."""
    with tempfile.TemporaryDirectory() as root:
        files = {name: list(includes) for name, includes in SOUND.items()}
        for name, includes in extra.items():
            files.setdefault(name, []).extend(includes)
        for name, includes in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w") as text:
                text.writelines(f'#include "{include}"\n' for include in includes)
        with open(os.path.join(root, "ui/qt_faults/qt_faults.json"), "w") as text:
            json.dump(INDEX, text)
        run = subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True)
        return run.returncode, run.stdout


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_keeps_to_the_layers_passes(self):
        status, output = check({})
        self.assertEqual(status, 0, output)

    def test_each_break_of_the_layers_fails_naming_the_include(self):
        cases = [
            ("sideways between two ui folders of one rank", "ui/style/style.cpp", "ui/x11/connection.h",
             "sideways"),
            ("from a lower folder of ui", "ui/widgets/box.cpp", "ui/binding/bind.cpp", "upward"),
            ("from core into ui", "core/form.h", "ui/widgets/box.cpp", "upward"),
            ("into a guard past its entry", "app/main.cpp", "ui/qt_faults/x11_client_guard/rules.h",
             "through its entry alone"),
            ("to a guard's entry from a lower folder", "ui/x11/connection.h",
             "ui/qt_faults/x11_client_guard/x11_client_guard.h", "upward"),
            ("from a folder no rank names", "ui/fresh/new.cpp", "ui/style/style.cpp", "has no rank"),
        ]
        for description, source, include, reason in cases:
            with self.subTest(description):
                status, output = check({source: [include]})
                self.assertEqual(status, 1, output)
                self.assertIn(f'{source}: "{include}" (', output)
                self.assertIn(reason, output)


if __name__ == "__main__":
    unittest.main()
