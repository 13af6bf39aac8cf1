#!/usr/bin/env python3
"""tools/frames/compare.py OLD_BINARY NEW_BINARY

Plays each frame-by-frame script of this folder (*.scn) through both
binaries, headless, with the same seed and fresh data folders, and compares
their dumps frame by frame. What differs between any two installs (the
customer id and the installation id made fresh for each) is masked.
Exit 0 when every frame's dump is the same."""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
INSTALL_ID = re.compile(r"^Installations \S+$")


def dumps(binary, script, data):
    out = subprocess.run([binary, "--headless", "--seed", "7", "--data-dir", data, "--script", str(script)],
                         check=True, capture_output=True, text=True).stdout
    frames = []
    for line in out.splitlines():
        if not line.startswith("{"):
            continue
        d = json.loads(line)
        d.get("prefs", {}).pop("CustomerUserId", None)
        d["log"] = ["Installations <id>" if INSTALL_ID.match(l) else l for l in d.get("log", [])]
        frames.append(d)
    return frames


def main():
    old, new = sys.argv[1], sys.argv[2]
    status = 0
    with tempfile.TemporaryDirectory() as work:
        for script in sorted(HERE.glob("*.scn")):
            a = dumps(old, script, f"{work}/{script.stem}.old")
            b = dumps(new, script, f"{work}/{script.stem}.new")
            differing = [(x.get("frame"), sorted(k for k in set(x) | set(y) if x.get(k) != y.get(k)))
                         for x, y in zip(a, b) if x != y]
            if len(a) != len(b) or differing or not a:
                status = 1
                print(f"{script.stem}: {len(a)} and {len(b)} dumps; first differing frames {differing[:5]}")
            else:
                print(f"{script.stem}: {len(a)} dumps, frames {a[0]['frame']}-{a[-1]['frame']}, the same")
    return status


if __name__ == "__main__":
    sys.exit(main())
