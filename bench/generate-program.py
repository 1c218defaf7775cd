#!/usr/bin/env python3
"""Writes a COBOL program of a given number of lines, for measuring memory and time against size.

    bench/generate-program.py --lines N [--seed S] [--cobol74] [--output FILE]

The program is in reference format (sequence numbers in columns 1-6, code from column 8, nothing
past column 72) and reads like an ordinary batch program: a working-storage section of record
groups with OCCURS tables and PIC clauses of every common kind, and a procedure division of
paragraphs holding MOVE, IF/ELSE, PERFORM (out of line and inline VARYING), COMPUTE, ADD,
EVALUATE and DISPLAY, nested a few levels deep. The same N and seed always give the same bytes,
and the program has exactly N lines (N at least 40). Every dialect's plug-in accepts it without
an error. With --cobol74 the program keeps to COBOL-74 (the OSVS dialect): each EVALUATE is
written as the chain of IF ... ELSE IF ... ELSE it stands for, from the same choices as without
the option.
"""

import argparse
import random
import sys

MIN_LINES = 40
# About one line in six is a data description, as in the programs of the NIST suite.
DATA_SHARE = 6


class Writer:
    """Numbers the lines. Lines go to a pending paragraph first, so that one which would run past
    the requested size can be dropped whole."""

    def __init__(self, out, cobol74=False):
        self.out = out
        self.cobol74 = cobol74  # no EVALUATE
        self.count = 0
        self.pending = []
        self.depth = 0  # nesting of the statement being written, for its indentation

    def line(self, text, area_b=True):
        code = ("    " * (1 + self.depth) if area_b else "") + text
        assert len(code) <= 65, code
        self.pending.append(code)

    def commit(self):
        for code in self.pending:
            self.count += 1
            self.out.write("%06d %s\n" % (self.count % 1000000, code))
        self.pending = []

    def drop(self):
        self.pending = []


class Group:
    """One 01-level record: an alphanumeric, a counter, an amount and a table of OCCURS rows."""

    def __init__(self, index, rnd):
        self.name = "REC-%05d" % index
        self.text = "R%05d-TEXT" % index
        self.count = "R%05d-COUNT" % index
        self.amount = "R%05d-AMOUNT" % index
        self.flag = "R%05d-FLAG" % index
        self.ready = "R%05d-READY" % index
        self.table = "R%05d-ROW" % index
        self.cell = "R%05d-CELL" % index
        self.code = "R%05d-CODE" % index
        self.rows = rnd.randint(2, 20)
        self.width = rnd.randint(4, 30)

    def describe(self, w, rnd):
        w.line("01  %s." % self.name, area_b=False)
        w.line("    05  %s PIC X(%d) VALUE SPACES." % (self.text, self.width))
        w.line("    05  %s PIC 9(%d) VALUE ZERO." % (self.count, rnd.randint(3, 7)))
        w.line("    05  %s PIC S9(%d)V99 COMP-3." % (self.amount, rnd.randint(5, 9)))
        w.line("    05  %s PIC X VALUE \"N\"." % self.flag)
        w.line("        88  %s VALUE \"Y\"." % self.ready)
        w.line("    05  %s OCCURS %d TIMES." % (self.table, self.rows))
        w.line("        10  %s PIC 9(4) COMP." % self.cell)
        w.line("        10  %s PIC XX." % self.code)

    LINES = 9


def statement(w, groups, paragraphs, rnd, depth):
    """Writes one statement (more than one line when it nests). Only the forms that every dialect
    has: no END-IF and no in-line PERFORM, which the ICL dialect lacks. An IF therefore stands
    only at the head of the nesting and ends its sentence with a period; EVALUATE nests below it."""
    g = rnd.choice(groups)
    h = rnd.choice(groups)
    kind = rnd.randrange(10 if depth == 1 else 9 if depth < 3 else 7)
    if kind == 0:
        w.line("MOVE %s TO %s" % (g.text, h.text))
    elif kind == 1:
        w.line("MOVE %d TO %s (%d)" % (rnd.randint(0, 9999), g.cell, rnd.randint(1, g.rows)))
    elif kind == 2:
        w.line("COMPUTE %s =" % g.amount)
        w.line("    %s * %d + %s / 2" % (h.amount, rnd.randint(2, 99), g.count))
    elif kind == 3:
        w.line("ADD %d TO %s" % (rnd.randint(1, 50), g.count))
    elif kind == 4:
        w.line("DISPLAY \"STEP %d \" %s" % (rnd.randint(1, 9999), g.text))
    elif kind == 5:
        w.line("PERFORM %s" % rnd.choice(paragraphs))
    elif kind == 6:
        w.line("PERFORM %s" % rnd.choice(paragraphs))
        w.line("    VARYING WS-INDEX FROM 1 BY 1")
        w.line("    UNTIL WS-INDEX > %d" % g.rows)
    elif kind == 7 and w.cobol74:
        # Each IF of the chain has its ELSE, so that an ELSE after the chain pairs with the IF
        # that holds it; at the head of the nesting the period ends the chain as it ends an IF.
        for i in range(rnd.randint(1, 3)):
            w.line("%sIF %s = %d" % ("ELSE " if i else "", rnd.choice(groups).count,
                                     rnd.randint(0, 99)))
            block(w, groups, paragraphs, rnd, depth + 1)
        w.line("ELSE")
        block(w, groups, paragraphs, rnd, depth + 1)
        if depth == 1:
            w.pending[-1] += "."
    elif kind == 7:
        w.line("EVALUATE TRUE")
        for _ in range(rnd.randint(1, 3)):
            w.line("WHEN %s = %d" % (rnd.choice(groups).count, rnd.randint(0, 99)))
            block(w, groups, paragraphs, rnd, depth + 1)
        w.line("WHEN OTHER")
        block(w, groups, paragraphs, rnd, depth + 1)
        w.line("END-EVALUATE")
    elif kind == 8:
        w.line("ADD %s (%d)" % (g.cell, rnd.randint(1, g.rows)))
        w.line("    TO WS-TOTAL")
    else:
        if rnd.randrange(3) == 0:
            w.line("IF %s = SPACES" % g.text)
            w.line("    MOVE \"Y\" TO %s" % g.flag)
        else:
            w.line("IF %s > %d AND %s" % (g.count, rnd.randint(0, 999), h.ready))
            block(w, groups, paragraphs, rnd, depth + 1)
            w.line("ELSE")
            block(w, groups, paragraphs, rnd, depth + 1)
        w.pending[-1] += "."


def block(w, groups, paragraphs, rnd, depth):
    w.depth += 1
    for _ in range(rnd.randint(1, 2)):
        statement(w, groups, paragraphs, rnd, depth)
    w.depth -= 1


def generate(lines, seed, out, cobol74=False):
    rnd = random.Random(seed)
    w = Writer(out, cobol74)
    w.line("IDENTIFICATION DIVISION.", area_b=False)
    w.line("PROGRAM-ID. GENPROG.", area_b=False)
    w.line("ENVIRONMENT DIVISION.", area_b=False)
    w.line("DATA DIVISION.", area_b=False)
    w.line("WORKING-STORAGE SECTION.", area_b=False)
    w.line("77  WS-INDEX PIC 9(4) COMP VALUE ZERO.", area_b=False)
    w.line("77  WS-TOTAL PIC S9(9) COMP VALUE ZERO.", area_b=False)
    groups = [Group(i + 1, rnd) for i in range(max(2, lines // DATA_SHARE // Group.LINES))]
    for g in groups:
        g.describe(w, rnd)
    w.line("PROCEDURE DIVISION.", area_b=False)
    w.line("PARA-000000.", area_b=False)
    w.commit()
    # Room for the last paragraph: its name, a statement of one line and STOP RUN.
    body_end = lines - 3
    # A PERFORM names a paragraph already written, so that every name it uses exists.
    paragraphs = ["PARA-000000"]
    while True:
        name = "PARA-%06d" % len(paragraphs)
        w.line("%s." % name, area_b=False)
        for _ in range(rnd.randint(2, 6)):
            statement(w, groups, paragraphs, rnd, 1)
        w.line("ADD 1 TO WS-TOTAL.")
        if w.count + len(w.pending) > body_end:
            w.drop()
            break
        w.commit()
        paragraphs.append(name)
    # Fill the remaining lines with one-line statements so that the count is exact.
    while w.count + len(w.pending) < lines - 1:
        g = rnd.choice(groups)
        w.line("ADD %d TO %s" % (rnd.randint(1, 50), g.count))
    w.line("STOP RUN.")
    w.commit()
    assert w.count == lines, (w.count, lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--lines", type=int, required=True, help="number of lines (at least %d)" % MIN_LINES)
    parser.add_argument("--seed", type=int, default=1, help="seed of the choices (default 1)")
    parser.add_argument("--cobol74", action="store_true",
                        help="no EVALUATE: nested IF ... ELSE, which COBOL-74 (OSVS) reads")
    parser.add_argument("--output", help="file to write (default standard output)")
    args = parser.parse_args()
    if args.lines < MIN_LINES:
        parser.error("--lines must be at least %d" % MIN_LINES)
    if args.output:
        with open(args.output, "w", encoding="ascii") as out:
            generate(args.lines, args.seed, out, args.cobol74)
    else:
        generate(args.lines, args.seed, sys.stdout, args.cobol74)


if __name__ == "__main__":
    main()
