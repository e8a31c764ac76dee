#!/usr/bin/env python3
"""Checks that every #include of the engine and the game follows the declared folder order.

The order is the list KESTRUNE_GAME_FOLDERS in the top CMakeLists.txt, lowest first, with engine/ below
all of it: a file may include the engine and its own folder and the folders before its own, never one
after it, and the engine includes no game header at all. Only quoted includes that name a top folder
("units/Character.h") are checked; system headers and includes relative to the file are left alone.
tests/, bench/ and tools/ stand outside the order.

  tools/check_includes.py [ROOT]     check the tree at ROOT (default: this repository); exit 1 on a breach
  tools/check_includes.py --self-test  show on a scratch tree that a backward include is caught
"""
import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z_][A-Za-z0-9_]*)/[^"]*"')
ORDER = re.compile(r"set\(\s*KESTRUNE_GAME_FOLDERS\s+([^)]*)\)")
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def declared_order(root):
    """engine first, then the game folders as CMakeLists.txt lists them."""
    with open(os.path.join(root, "CMakeLists.txt"), encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    m = ORDER.search(text)
    if not m:
        raise SystemExit("check_includes: no set(KESTRUNE_GAME_FOLDERS ...) in CMakeLists.txt")
    return ["engine"] + m.group(1).split()


def breaches(root):
    order = declared_order(root)
    rank = {folder: i for i, folder in enumerate(order)}
    found = []
    for folder in order:
        base = os.path.join(root, folder)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m or m.group(1) not in rank:
                            continue
                        target = m.group(1)
                        if rank[target] > rank[folder]:
                            rel = os.path.relpath(path, root)
                            found.append(f"{rel}:{number}: {folder}/ includes {target}/ "
                                         f"({line.strip()}), which comes after it in {' -> '.join(order)}")
    return found


def check(root):
    found = breaches(root)
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"check_includes: {len(found)} include(s) against the folder order", file=sys.stderr)
        return 1
    return 0


def self_test():
    """A scratch tree: the clean one passes; one backward include, and one engine include of the game, fail."""
    def write(root, rel, text):
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    with tempfile.TemporaryDirectory() as root:
        write(root, "CMakeLists.txt", "# the game\nset(KESTRUNE_GAME_FOLDERS model units battle)\n")
        write(root, "engine/core/A.h", '#include "engine/core/B.h"\n#include <vector>\n')
        write(root, "model/M.h", '#include "engine/core/A.h"\n')
        write(root, "units/U.cpp", '#include "model/M.h"\n#include "units/U.h"\n#include "Local.h"\n')
        write(root, "battle/B.cpp", '#include "units/U.h"\n#include "model/M.h"\n')
        if breaches(root):
            print("self-test: a clean tree was refused", file=sys.stderr)
            return 1
        write(root, "units/Back.cpp", '#include "battle/B.h"\n')
        write(root, "engine/core/C.cpp", '  #  include "model/M.h"\n')
        found = breaches(root)
        if len(found) != 2 or not any("units/Back.cpp:1" in f for f in found) or \
                not any("engine/core/C.cpp:1" in f for f in found):
            print("self-test: the backward includes were not both caught: " + repr(found), file=sys.stderr)
            return 1
    print("self-test: a backward include fails the check")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    root = argv[1] if len(argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    return check(root)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
