#!/usr/bin/env python3
"""Prints the README's table of Qt's faults from their index
(ui/qt_faults/qt_faults.json), or with --check, checks that the README has
that table and that each row names what is there: a guard's folder, target,
option and entry all bear its name, its folder builds that target, and a
workaround's file names its row.

Usage, from the tree's root: python3 scripts/qt_fault_table.py [--check]
"""
import json
import pathlib
import re
import sys

INDEX = pathlib.Path("ui/qt_faults/qt_faults.json")
README = pathlib.Path("README.md")
BEGIN = "<!-- the table of Qt's faults: python3 scripts/qt_fault_table.py -->"
END = "<!-- end of the table of Qt's faults -->"


def table(index):
    latest = index["latest_measured"]
    lines = ["| name | what goes wrong | Qt's reference | first measured | mended in | target | option | chosen by |",
             "| --- | --- | --- | --- | --- | --- | --- | --- |"]
    for row in index["faults"]:
        mended = row["mended_in"] or f"still in {latest}"
        option = f"`{row['option']}`" if row["option"] else "none"
        lines.append(f"| `{row['name']}` | {row['summary']} | {row['reference'] or 'none found'} "
                     f"| {row['first_measured']} | {mended} | `{row['target']}` | {option} | {row['chosen_by']} |")
    return "\n".join(lines)


def row_faults(row, root):
    """What in the tree disagrees with one row."""
    name = row["name"]
    entry = root / row["entry"]
    if not entry.is_file():
        return [f"{name}: its entry {row['entry']} does not exist"]
    if row["kind"] == "workaround":
        return [] if name in entry.read_text() else [f"{name}: {row['entry']} does not name its row"]
    faults = []
    folder = pathlib.Path("ui/qt_faults") / name
    expected = {"target": f"tintora_{name}", "option": f"TINTORA_{name.upper()}"}
    for field, value in expected.items():
        if row[field] != value:
            faults.append(f"{name}: its {field} is {row[field]}, not {value}")
    if entry.parent != root / folder:
        faults.append(f"{name}: its entry is not in {folder}/")
    cmake = root / folder / "CMakeLists.txt"
    if not cmake.is_file() or f"add_library({expected['target']} " not in cmake.read_text():
        faults.append(f"{name}: {folder}/CMakeLists.txt does not make {expected['target']}")
    squashed = name.replace("_", "")
    declared = re.findall(r"^(?:class|void|bool)\s+(\w+)", entry.read_text(), re.MULTILINE)
    if not any(squashed in declared_name.lower() for declared_name in declared):
        faults.append(f"{name}: {row['entry']} declares no entry named after the guard")
    return faults


def check(index, root):
    faults = [fault for row in index["faults"] for fault in row_faults(row, root)]
    names = [row["name"] for row in index["faults"]]
    faults += [f"{name}: named by two rows" for name in set(names) if names.count(name) > 1]
    guard_folders = {path.name for path in (root / "ui/qt_faults").iterdir() if path.is_dir()}
    faults += [f"ui/qt_faults/{folder}/ has no row" for folder in sorted(guard_folders - set(names))]
    text = (root / README).read_text()
    if BEGIN not in text or END not in text:
        faults.append(f"{README} has no table of Qt's faults between its markers")
    elif text.split(BEGIN, 1)[1].split(END, 1)[0].strip() != table(index):
        faults.append(f"{README}'s table of Qt's faults is not the index's: write it again with "
                      "python3 scripts/qt_fault_table.py")
    return faults


def main():
    root = pathlib.Path(".")
    index = json.loads((root / INDEX).read_text())
    if sys.argv[1:] == ["--check"]:
        faults = check(index, root)
        print("\n".join(faults) or "the index, the tree and the README agree")
        return 1 if faults else 0
    if sys.argv[1:]:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    print(table(index))
    return 0


if __name__ == "__main__":
    sys.exit(main())
