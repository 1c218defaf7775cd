#!/usr/bin/env python3
"""The conflict check of a dialect grammar, and the LR driver its resolution tests use.

    dialect_check.py GRAMMAR [--bison PATH]

expands GRAMMAR with the converter, runs Bison on it and checks that Bison finds no conflict
beyond the grammar's %expect (and no reduce/reduce conflict), and that every %immediate action
is reduced without a lookahead. A dialect's own tests import `tables` and `parse` to run token
sequences through the same tables and look at what is reduced and which actions run."""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from cobolgram import Converter  # noqa: E402
from expand import KIND_HELPER, KIND_MARKER, KIND_PRODUCTION, KIND_START  # noqa: E402
from grammar_reader import read_grammar  # noqa: E402


class Tables:
    """The expanded grammar and Bison's tables for it."""

    def __init__(self, grammar, bison=None):
        bison = bison or os.environ.get('BISON', 'bison')
        name = os.path.splitext(os.path.basename(grammar))[0].lower()
        self.conv = Converter(read_grammar(grammar), name)
        self.conv.expand()
        self.work = tempfile.TemporaryDirectory()
        y = os.path.join(self.work.name, 'g.y')
        c = os.path.join(self.work.name, 'g.c')
        with open(y, 'w', encoding='utf-8') as f:
            f.write(self.conv.bison_input())
        self.bison = subprocess.run([bison, '-o', c, y], capture_output=True, text=True)
        if self.bison.returncode == 0:
            with open(c, encoding='utf-8') as f:
                text = f.read()
            self.conv.parse_tables(text)
        self.names = {n: name for name, n in self.conv.g.nonterminals.items()}

    def token(self, name):
        return self.conv.terminal_number(name, 'test')


_TABLES = {}


def tables(grammar, bison=None):
    """The tables of a grammar, made once per process."""
    if grammar not in _TABLES:
        _TABLES[grammar] = Tables(grammar, bison)
    return _TABLES[grammar]


class Trace:
    """What one parse did: ('reduce', lhs) for each real production, ('act', n) for each action
    (in-rule or final), in order; accepted tells whether the goal was reached, steps counts the
    reductions of every kind."""

    def __init__(self):
        self.events = []
        self.steps = 0
        self.accepted = False
        self.error_at = None

    def actions(self):
        return [n for kind, n in self.events if kind == 'act']

    def reduced(self, *names):
        return [n for kind, n in self.events if kind == 'reduce' and (not names or n in names)]


def parse(tb, words, start='program'):
    """Runs the words (token names; identifier_lex, integer_lex etc. by name) through the tables
    from the start symbol, with the end of input after them."""
    conv, t = tb.conv, tb.conv.t
    trace = Trace()
    pseudo = [number for _, number, symbol in conv.pseudo if symbol == start][0]
    tokens = [pseudo] + [tb.token(w) for w in words] + [0]
    states = [0]
    i = 0
    while True:
        token = tokens[i]
        kind, target = conv.action(states[-1], conv.internal(token))
        if kind == 'shift':
            if token == 0 and target == t['YYFINAL']:
                trace.accepted = True
                return trace
            states.append(target)
            i += 1
            if states[-1] == t['YYFINAL'] and tokens[i] == 0:
                trace.accepted = True
                return trace
            continue
        if kind == 'error':
            trace.error_at = i
            return trace
        rule = target
        info = conv.rule_info[rule]
        trace.steps += 1
        if info.kind == KIND_START:
            trace.accepted = tokens[i] == 0
            return trace
        if info.kind in (KIND_MARKER, KIND_HELPER) and info.action >= 0:
            trace.events.append(('act', info.action))
        elif info.kind == KIND_PRODUCTION:
            if info.action >= 0:
                trace.events.append(('act', info.action))
            trace.events.append(('reduce', tb.names[info.lhs_symbol]))
        length = t['yyr2'][rule]
        if length:
            del states[-length:]
        target = conv.goto(states[-1], t['yyr1'][rule])
        # A unit step (Converter.fold_unit_gotos) is the reduction of its production, made here.
        while target < 0:
            step = conv.rule_info[conv.unit_steps[~target][1]]
            trace.events.append(('act', step.action))
            trace.events.append(('reduce', tb.names[step.lhs_symbol]))
            target = conv.goto(states[-1], t['yyr1'][conv.unit_steps[~target][1]])
        states.append(target)


def main(argv):
    args = argv[1:]
    bison = None
    if '--bison' in args:
        k = args.index('--bison')
        bison = args[k + 1]
        del args[k:k + 2]
    if len(args) != 1:
        sys.stderr.write(__doc__)
        return 2
    tb = tables(args[0], bison)
    if tb.bison.returncode != 0:
        sys.stderr.write(tb.bison.stderr)
        sys.stderr.write('conflicts beyond %expect in %s\n' % args[0])
        return 1
    if 'reduce/reduce' in tb.bison.stderr:
        sys.stderr.write(tb.bison.stderr)
        return 1
    tb.conv.check_immediate()
    print('%s: conflicts as declared; scanner-steering actions reduced without a lookahead' % args[0])
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
