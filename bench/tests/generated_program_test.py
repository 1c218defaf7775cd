#!/usr/bin/env python3
"""The generated programs of the scaling runs: exact size, the same bytes for the same size and
seed, and read without an error by every dialect plug-in that has a grammar.

    generated_program_test.py GENERATOR COBOL-SYNTAX DIALECT...
"""

import os
import subprocess
import sys
import tempfile


def generate(generator, lines, seed):
    return subprocess.run([sys.executable, generator, "--lines", str(lines), "--seed", str(seed)],
                          check=True, capture_output=True, text=True).stdout


def main():
    generator, host, dialects = sys.argv[1], sys.argv[2], sys.argv[3:]
    failures = []
    # 40 is the smallest size; 41 leaves a line over after the last whole paragraph; 3000 nests.
    for lines, seed in [(40, 1), (41, 1), (3000, 1), (3000, 7)]:
        text = generate(generator, lines, seed)
        rows = text.splitlines()
        if len(rows) != lines:
            failures.append("%d lines asked, %d written (seed %d)" % (lines, len(rows), seed))
        if any(len(r) > 72 for r in rows):
            failures.append("a line past column 72 (%d lines, seed %d)" % (lines, seed))
        if generate(generator, lines, seed) != text:
            failures.append("two runs differ (%d lines, seed %d)" % (lines, seed))
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "generated.cbl")
            with open(path, "w", encoding="ascii") as f:
                f.write(text)
            for dialect in dialects:
                run = subprocess.run([host, "--dialect", dialect, path], capture_output=True, text=True)
                errors = [l for l in run.stderr.splitlines() if ": error: " in l]
                if run.returncode != 0 or errors:
                    failures.append("%s, %d lines, seed %d: exit %d, %s" % (
                        dialect, lines, seed, run.returncode, errors[:3]))
    if generate(generator, 3000, 1) == generate(generator, 3000, 7):
        failures.append("the seed changes nothing")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
