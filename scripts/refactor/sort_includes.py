#!/usr/bin/env python3
"""Sorts each run of consecutive quoted includes in the given files (after an
include rewrite put moved headers out of order)."""
import sys

for path in sys.argv[1:]:
    lines = open(path).read().split('\n')
    out, run = [], []
    for line in lines + [None]:
        if line is not None and line.startswith('#include "'):
            run.append(line)
            continue
        out.extend(sorted(dict.fromkeys(run)))
        run = []
        if line is not None:
            out.append(line)
    text = '\n'.join(out)
    if text != '\n'.join(lines):
        open(path, 'w').write(text)
