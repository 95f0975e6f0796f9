#!/usr/bin/env python3
"""Prints, for each source folder, the folders it includes from, and every
include from a lower layer to a higher one; exits 1 if there is any.

The layers, lowest first: palette/; core/ and profiling/; the folders of ui/;
the top of ui/ (the window and its layout table); app/; and what builds on
all of them (generators/, tests/, bench/).

Usage, from the tree's root: python3 scripts/include_graph.py
"""
import collections
import os
import re
import subprocess
import sys

files = subprocess.run(["git", "ls-files", "*.h", "*.cpp", "*.xpm"], capture_output=True, text=True,
                       check=True).stdout.split()
own_include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
folders = {os.path.dirname(f) for f in files}


def folder_included(path):
    """The source folder of an included file, or None for a generated one."""
    if path.startswith("tintora_testing/"):
        return "tests/support/include/tintora_testing"
    folder = os.path.dirname(path)
    return folder if folder in folders else None


def layer(folder):
    top = folder.split("/")[0]
    if top == "palette":
        return 0, "palette"
    if top in ("core", "profiling"):
        return 1, "core, profiling"
    if folder == "ui":
        return 3, "ui (the window and its layout table)"
    if top == "ui":
        return 2, "the folders of ui"
    if top == "app":
        return 4, "app"
    return 5, "generators, tests, bench"


graph = collections.defaultdict(collections.Counter)
upward = []
for name in files:
    source = os.path.dirname(name)
    with open(name, errors="replace") as text:
        for line in text:
            match = own_include.match(line)
            target = folder_included(match.group(1)) if match else None
            if target is None or target == source:
                continue
            graph[source][target] += 1
            if layer(target)[0] > layer(source)[0]:
                upward.append(f'  {name}: "{match.group(1)}" ({layer(source)[1]} -> {layer(target)[1]})')

for source in sorted({os.path.dirname(f) for f in files if f.endswith((".h", ".cpp"))},
                     key=lambda folder: (layer(folder)[0], folder)):
    included = sorted(graph[source].items(), key=lambda item: (layer(item[0])[0], item[0]))
    print(f"{source:38} <- " + (", ".join(f"{target} ({count})" for target, count in included) or
                                "(its own folder, the standard library and system headers only)"))
print()
if upward:
    print("includes from a lower layer to a higher one:")
    print("\n".join(upward))
    sys.exit(1)
print("no include from a lower layer to a higher one")
