#!/usr/bin/env python3
"""Conflict check of the shared COBOL-85 rules: expands the check grammar with the grammar
converter, runs Bison on it (the build fails on any conflict beyond the grammar's %expect), then
checks in Bison's report that the precedence decisions resolve as the design record says and that
the actions steering the scanner run by default reductions, before the next token is read.

usage: check_grammar.py GRAMMAR CONVERTER_DIR WORK_DIR [BISON]"""

import os
import re
import subprocess
import sys


def build(grammar, converter_dir, work, bison):
    sys.path.insert(0, converter_dir)
    from grammar_reader import read_grammar
    from cobolgram import Converter
    conv = Converter(read_grammar(grammar), 'dialect85_check')
    conv.expand()
    os.makedirs(work, exist_ok=True)
    y = os.path.join(work, 'dialect85_check.y')
    with open(y, 'w', encoding='utf-8') as f:
        f.write(conv.bison_input())
    report = os.path.join(work, 'dialect85_check.output')
    proc = subprocess.run([bison, '--report=states,solved', '--report-file=' + report, '-o',
                           os.path.join(work, 'dialect85_check.c'), y],
                          capture_output=True, text=True)
    if proc.returncode != 0:
        sys.stderr.write(proc.stderr)
        sys.stderr.write('conflicts beyond %%expect; rerun bison -Wcounterexamples on %s\n' % y)
        return None
    with open(report, encoding='utf-8') as f:
        return f.read()


def rules_of(report):
    rules = {}
    head = report.split('\nTerminals')[0]
    lhs = None
    for line in head.split('\n'):
        m = re.match(r'^\s+(\d+) (\S+): (.*)$', line)
        if m:
            lhs = m.group(2)
            rules[int(m.group(1))] = (lhs, m.group(3).split())
            continue
        m = re.match(r'^\s+(\d+)\s+\| (.*)$', line)
        if m:
            rules[int(m.group(1))] = (lhs, m.group(2).split())
    return rules


def states_of(report):
    parts = re.split(r'\nState (\d+)\n', report)
    return {int(parts[i]): parts[i + 1] for i in range(1, len(parts), 2)}


# (left-hand side, the right-hand side read or None for any, lookahead, resolution): every
# precedence resolution between such a rule and that lookahead must be the one given, and at
# least one must exist.
DECISIONS = [
    ('add_stmt', None, 'END_ADD', 'shift'),            # END-ADD closes the innermost ADD
    ('conditional_statement', None, 'END_ADD', 'shift'),
    ('if_cond', None, 'ELSE', 'shift'),                # dangling ELSE: the innermost IF
    ('conditional_statement', None, 'END_IF', 'shift'),
    ('at_end', None, 'NOT', 'shift'),                  # NOT AT END: the innermost READ
    ('on_size_error', None, 'NOT', 'shift'),
    ('evaluate_base', None, 'WHEN', 'shift'),          # WHEN: the innermost open EVALUATE
    ('statements_sequence', None, 'MOVE', 'shift'),    # a statement continues the sentence
    ('only_arithm_expr', 'arithm_expr plus_lex arithm_expr', 'mul_lex', 'shift'),
    ('only_arithm_expr', 'arithm_expr mul_lex arithm_expr', 'plus_lex', 'reduce'),
    ('only_arithm_expr', 'arithm_expr plus_lex arithm_expr', 'plus_lex', 'reduce'),
    ('only_arithm_expr', 'arithm_expr minus_lex arithm_expr', 'minus_lex', 'reduce'),
    ('only_arithm_expr', 'arithm_expr exp_lex arithm_expr', 'exp_lex', 'reduce'),
    ('only_arithm_expr', 'arithm_expr mul_lex arithm_expr', 'exp_lex', 'shift'),
    ('only_arithm_expr', 'minus_lex arithm_expr', 'exp_lex', 'reduce'),  # unary sign before **
    ('combined_cond', 'cond_expr OR cond_expr', 'AND', 'shift'),
    ('combined_cond', 'cond_expr AND cond_expr', 'OR', 'reduce'),
    ('combined_cond', 'cond_expr AND cond_expr', 'AND', 'reduce'),
    ('combined_cond', 'cond_expr OR cond_expr', 'OR', 'reduce'),
    ('not_cond', 'NOT cond_expr', 'AND', 'reduce'),
    # abbreviated relations: A = B OR > C AND > D is OR(A = B, AND(> C, > D)); a second OR
    # closes the first one, so that right_part OR (217) stays unreached outside the Siemens tails
    ('combined_cond', 'cond_expr OR right_part', 'AND', 'shift'),
    ('combined_cond', 'cond_expr OR right_part', 'OR', 'reduce'),
]


def check_decisions(report, rules, failures):
    found = {}
    for m in re.finditer(r'Conflict between rule (\d+) and token (\S+) resolved as (\w+)', report):
        lhs, rhs = rules[int(m.group(1))]
        found.setdefault((lhs, m.group(2)), []).append((rhs, m.group(3)))
    for lhs, holds, token, want in DECISIONS:
        seen = [(rhs, how) for rhs, how in found.get((lhs, token), []) if holds is None or ' '.join(rhs) == holds]
        if not seen:
            failures.append('no precedence decision between %s%s and %s'
                            % (lhs, ' (' + holds + ')' if holds else '', token))
        for rhs, how in seen:
            if how != want:
                failures.append('%s %s before %s resolves as %s, not %s'
                                % (lhs, ' '.join(rhs), token, how, want))


# Reductions that must happen without a lookahead: (rule left-hand side or marker prefix, the
# symbols read before it). The state in which the item is complete must do nothing but that
# reduction.
FEEDBACK = [
    ('exec_stmt', ['EXEC', 'identifier_lex']),                      # 243 reads the buffer after the word
    ('env_decimal_point', ['DECIMAL_POINT', 'COMMA']),              # 99 switches the number scanner
    ('env_decimal_point', ['DECIMAL_POINT', 'IS', 'COMMA']),
    ('act.nonnumeric_literal_base.', ['MACRO_lex']),                # 182 disables keywords
    ('act.nonnumeric_literal_base.', ['MACRO_lex', '*', 'LP', 'identifier_lex']),  # 183 enables them
]


def item_matches(item_rhs, before):
    if len(item_rhs) != len(before):
        return False
    return all(b == '*' or b == s for b, s in zip(before, item_rhs))


def check_feedback(states, rules, failures):
    for target, before in FEEDBACK:
        hits = 0
        for number, body in states.items():
            for m in re.finditer(r'^[ \t]+(\d+) (\S+): (.*?)[ \t]*•[ \t]*(.*)$', body, re.M):
                done, rest = m.group(3).split(), m.group(4).split()
                if not item_matches(done, before):
                    continue
                if target.endswith('.'):
                    if not rest or not rest[0].startswith(target):
                        continue
                elif m.group(2) != target or rest:
                    continue
                hits += 1
                actions = [l.strip() for l in body.split('\n')
                           if re.match(r'^\s+(\S+)\s+(shift|reduce|accept)', l)]
                if len(actions) != 1 or not actions[0].startswith('$default'):
                    failures.append('state %d: %s after %s needs a lookahead: %s'
                                    % (number, target, ' '.join(before), '; '.join(actions)))
        if hits == 0:
            failures.append('no state reduces %s after %s' % (target, ' '.join(before)))


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    bison = argv[4] if len(argv) > 4 else 'bison'
    report = build(argv[1], argv[2], argv[3], bison)
    if report is None:
        return 1
    rules = rules_of(report)
    failures = []
    check_decisions(report, rules, failures)
    check_feedback(states_of(report), rules, failures)
    for f in failures:
        sys.stderr.write('check_grammar: %s\n' % f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
