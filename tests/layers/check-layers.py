#!/usr/bin/env python3
"""Checks the layering of src/: only src/platform includes SDL, and no layer includes a layer
above it or a layer beside it (docs/architecture.md, "Layers", has the order).

    check-layers.py SOURCE_ROOT

Prints one line per offending include, as FILE:LINE: what, and exits 1 when there is any."""
import pathlib
import re
import sys

# What each layer may include of the others, from the bottom up.
ALLOWED = {
    "platform": set(),
    "script": {"platform"},
    "gfx": {"platform"},
    "sound": {"platform"},
    "gui": {"platform", "script", "gfx", "sound"},
    "game": {"platform", "script", "gfx", "sound", "gui"},
    "app": {"platform", "script", "gfx", "sound", "gui", "game"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def offences(path, layer):
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        name = match.group(2)
        if layer != "platform" and re.match(r"SDL2?/|SDL[_.]", name):
            yield number, f"includes {name}: only src/platform touches SDL"
        included = name.split("/", 1)[0]
        if match.group(1) == '"' and "/" in name and included in ALLOWED:
            if included != layer and included not in ALLOWED[layer]:
                yield number, f"includes {name}: {layer} may not include {included}"


def main():
    src = pathlib.Path(sys.argv[1]) / "src"
    found = 0
    for layer in ALLOWED:
        for path in sorted((src / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, what in offences(path, layer):
                print(f"{path}:{number}: {what}")
                found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
