#!/usr/bin/env python3
"""Prints, for each source folder, the folders it includes from, and every
include that breaks the layers; exits 1 if there is any.

The layers, lowest first (RANKS): a file includes from its own folder and
from folders of a lower rank only: an include from a folder of the same
rank (sideways) or of a higher one (upward) breaks them. What builds on
everything (generators/, tests/, bench/) may include from anything. Within
ui/, the index of Qt's faults comes first, then the folders that know no
other part of the window, then each guard against a fault of Qt
(ui/qt_faults/<guard>/), then widgets, binding, screen reader and the window
itself. A guard is reached from outside its folder through its entry alone
(the entry of its row in ui/qt_faults/qt_faults.json), except by its own
tests. A folder that no rank names breaks the layers too, so that a new one
is placed on purpose.

Usage, from the tree's root: python3 scripts/include_graph.py [--root TREE]
(TREE: another tree to check, its files found by walking it rather than by
git)
"""
import collections
import json
import os
import re
import subprocess
import sys

# Each rank and the folders in it, lowest first. "ui/qt_faults/*" stands for
# each guard's folder.
RANKS = [
    ["palette"],
    ["core", "profiling"],
    ["ui/qt_faults"],
    ["ui/fonts", "ui/icon", "ui/scaling", "ui/session", "ui/style", "ui/x11"],
    ["ui/qt_faults/*"],
    ["ui/widgets"],
    ["ui/binding"],
    ["ui/screen_reader"],
    ["ui"],
    ["app"],
]
ABOVE_ALL = ("generators", "tests", "bench")
GUARDS = "ui/qt_faults/"
own_include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def source_files(root):
    """Git's files of the tree, or where it is no git tree (a copy of one),
    the files found by walking it, less its builds."""
    if root is None:
        try:
            listed = subprocess.run(["git", "ls-files", "*.h", "*.cpp", "*.xpm"], capture_output=True, text=True)
            if listed.returncode == 0:
                return listed.stdout.split()
        except FileNotFoundError:  # no git on the machine
            pass
    found = []
    for folder, subfolders, names in os.walk(root or "."):
        subfolders[:] = [name for name in subfolders if name != "build" and not name.startswith(".")]
        found += [os.path.relpath(os.path.join(folder, name), root or ".") for name in names
                  if name.endswith((".h", ".cpp", ".xpm"))]
    return sorted(found)


def guard_of(folder):
    """The guard whose folder this is, or None."""
    if folder.startswith(GUARDS) and "/" not in folder[len(GUARDS):]:
        return folder[len(GUARDS):]
    return None


def rank(folder):
    """The folder's rank and its name in messages; None for one that no rank names."""
    if folder.split("/")[0] in ABOVE_ALL:
        return len(RANKS), "generators, tests, bench"
    for number, folders in enumerate(RANKS):
        if folder in folders or (guard_of(folder) and "ui/qt_faults/*" in folders):
            return number, folder
    return None


def guard_entries(root):
    index = os.path.join(root or ".", "ui/qt_faults/qt_faults.json")
    if not os.path.exists(index):
        return {}
    with open(index) as text:
        return {row["name"]: row["entry"] for row in json.load(text)["faults"] if row["kind"] == "guard"}


def broken(source, target, path, entries):
    """Why an include of path (in folder target) from folder source breaks the layers, or None."""
    source_rank, target_rank = rank(source), rank(target)
    if source_rank is None:
        return f"{source} has no rank (scripts/include_graph.py, RANKS)"
    if target_rank is None:
        return f"{target} has no rank (scripts/include_graph.py, RANKS)"
    guard = guard_of(target)
    if guard and source != f"tests/{target}" and path != entries.get(guard):
        return f"{guard} is reached through its entry alone ({entries.get(guard, 'none in the index')})"
    if source_rank[0] == len(RANKS):
        return None
    if target_rank[0] > source_rank[0]:
        return f"upward: {source_rank[1]} -> {target_rank[1]}"
    if target_rank[0] == source_rank[0]:
        return f"sideways: {source_rank[1]} -> {target_rank[1]}"
    return None


def main():
    root = None
    if sys.argv[1:2] == ["--root"] and len(sys.argv) == 3:
        root = sys.argv[2]
    elif sys.argv[1:]:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    files = source_files(root)
    folders = {os.path.dirname(f) for f in files}
    entries = guard_entries(root)

    def folder_included(path):
        """The source folder of an included file, or None for a generated one."""
        if path.startswith("tintora_testing/"):
            return "tests/support/include/tintora_testing"
        folder = os.path.dirname(path)
        return folder if folder in folders else None

    graph = collections.defaultdict(collections.Counter)
    breaks = []
    for name in files:
        source = os.path.dirname(name)
        with open(os.path.join(root or ".", name), errors="replace") as text:
            for line in text:
                match = own_include.match(line)
                target = folder_included(match.group(1)) if match else None
                if target is None or target == source:
                    continue
                graph[source][target] += 1
                reason = broken(source, target, match.group(1), entries)
                if reason:
                    breaks.append(f'  {name}: "{match.group(1)}" ({reason})')

    def order(folder):
        return (rank(folder) or (len(RANKS) + 1, ""))[0], folder

    for source in sorted({os.path.dirname(f) for f in files if f.endswith((".h", ".cpp"))}, key=order):
        included = sorted(graph[source].items(), key=lambda item: order(item[0]))
        print(f"{source:38} <- " + (", ".join(f"{target} ({count})" for target, count in included) or
                                    "(its own folder, the standard library and system headers only)"))
    print()
    if breaks:
        print("includes that break the layers:")
        print("\n".join(breaks))
        return 1
    print("every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
