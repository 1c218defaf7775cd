#!/usr/bin/env python3
"""The generated programs of the scaling runs: exact size, the same bytes for the same size and
seed, and read without an error by every dialect plug-in that has a grammar. The COBOL-74 form
(--cobol74) has no EVALUATE and is read by every dialect, OSVS included; OSVS, whose COBOL-74
has no EVALUATE, reads only that form.

    generated_program_test.py GENERATOR COBOL-SYNTAX DIALECT...
"""

import os
import subprocess
import sys
import tempfile


COBOL74_ONLY = {"osvs"}


def generate(generator, lines, seed, cobol74=False):
    return subprocess.run([sys.executable, generator, "--lines", str(lines), "--seed", str(seed)]
                          + (["--cobol74"] if cobol74 else []),
                          check=True, capture_output=True, text=True).stdout


def main():
    generator, host, dialects = sys.argv[1], sys.argv[2], sys.argv[3:]
    failures = []
    # 40 is the smallest size; 41 leaves a line over after the last whole paragraph; 3000 nests.
    for lines, seed, cobol74 in [(40, 1, False), (41, 1, False), (3000, 1, False), (3000, 7, False),
                                 (40, 1, True), (41, 1, True), (3000, 1, True), (3000, 7, True)]:
        form = "%d lines, seed %d%s" % (lines, seed, ", --cobol74" if cobol74 else "")
        text = generate(generator, lines, seed, cobol74)
        rows = text.splitlines()
        if len(rows) != lines:
            failures.append("%d lines written (%s)" % (len(rows), form))
        if any(len(r) > 72 for r in rows):
            failures.append("a line past column 72 (%s)" % form)
        if generate(generator, lines, seed, cobol74) != text:
            failures.append("two runs differ (%s)" % form)
        if cobol74 and "EVALUATE" in text:
            failures.append("an EVALUATE (%s)" % form)
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "generated.cbl")
            with open(path, "w", encoding="ascii") as f:
                f.write(text)
            for dialect in dialects:
                if dialect in COBOL74_ONLY and not cobol74:
                    continue
                run = subprocess.run([host, "--dialect", dialect, path], capture_output=True, text=True)
                # The COBOL-74 form is to be read without any diagnostic, warnings included.
                marks = [": error: "] + ([": warning: "] if cobol74 else [])
                errors = [l for l in run.stderr.splitlines() if any(m in l for m in marks)]
                if run.returncode != 0 or errors:
                    failures.append("%s, %s: exit %d, %s" % (dialect, form, run.returncode,
                                                            errors[:3]))
    if generate(generator, 3000, 1) == generate(generator, 3000, 7):
        failures.append("the seed changes nothing")
    if generate(generator, 3000, 1) == generate(generator, 3000, 1, True):
        failures.append("--cobol74 changes nothing")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
