#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The folders of src/ form layers: a file may include headers of its own folder and of the layers
below it, never of a layer above it nor of another folder on its own level. The order is written
here, once. The core layers also include no Qt header, so that they build and run without a
toolkit.

check_layers.py SRC       checks the tree, naming every include that breaks the order
check_layers.py --self-test
                          plants an upward include in a copy of a small tree and expects the
                          check to find it (and a clean tree to pass)
"""
import pathlib
import re
import shutil
import sys
import tempfile

# From the bottom up; folders on one line are on the same level and do not include each other. A
# folder not named here belongs to the first listed folder that is a prefix of it.
LAYERS = [
    ["common"],
    ["platform", "cli"],
    ["log"],
    ["schedule"],
    ["settings"],
    ["mail"],
    ["simulator", "views", "calendar"],
    ["controller"],
    ["tools"],
    ["platform/linux", "ui"],
    ["app"],
]
# Layers that link no Qt.
CORE = {
    "common", "platform", "cli", "log", "schedule", "settings", "mail", "simulator", "views", "calendar", "controller", "tools"
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z]+$|^Qt[A-Za-z]+/")


def folder_of(relative: str) -> str | None:
    """The layer folder a path below src/ belongs to: the longest listed folder it lies in."""
    best = None
    for level in LAYERS:
        for folder in level:
            if (relative == folder or relative.startswith(folder + "/")) and (best is None or len(folder) > len(best)):
                best = folder
    return best


def level_of(folder: str) -> int:
    return next(i for i, level in enumerate(LAYERS) if folder in level)


def problems(src: pathlib.Path) -> list[str]:
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        own = folder_of(relative)
        if own is None:
            found.append(f"{relative}: lies in no layer")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, header = match.groups()
            where = f"{relative}:{number}: {line.strip()}"
            if kind == "<":
                if own in CORE and QT_HEADER.match(header):
                    found.append(f"{where}: the {own} layer links no Qt")
                continue
            target = folder_of(header)
            if target is None or target == own:
                continue
            if level_of(target) > level_of(own):
                found.append(f"{where}: {own} lies below {target}")
            elif level_of(target) == level_of(own):
                found.append(f"{where}: {own} and {target} lie on one level")
    return found


def self_test() -> int:
    with tempfile.TemporaryDirectory() as temporary:
        src = pathlib.Path(temporary)
        (src / "schedule").mkdir()
        (src / "controller").mkdir()
        (src / "schedule/Table.h").write_text('#pragma once\n#include <vector>\n#include "common/Text.h"\n')
        (src / "controller/Loop.cpp").write_text('#include "controller/Loop.h"\n#include "schedule/Table.h"\n')
        if problems(src):
            print("self-test: a clean tree was refused:", problems(src))
            return 1
        planted = [
            ("schedule/Table.h", '#include "controller/Loop.h"\n', "schedule lies below controller"),
            ("schedule/Table.h", '#include "platform/linux/SystemClock.h"\n', "schedule lies below platform/linux"),
            ("schedule/Table.h", "#include <QString>\n", "the schedule layer links no Qt"),
            ("schedule/Table.h", '#include "settings/Settings.h"\n', "schedule lies below settings"),
        ]
        for file, line, expected in planted:
            copy = pathlib.Path(temporary + "-copy")
            shutil.copytree(src, copy)
            with open(copy / file, "a", encoding="utf-8") as f:
                f.write(line)
            found = problems(copy)
            shutil.rmtree(copy)
            if not any(expected in p for p in found):
                print(f"self-test: {line.strip()} in {file} was not refused ({found})")
                return 1
    return 0


def main() -> int:
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    found = problems(pathlib.Path(sys.argv[1]))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
