#!/usr/bin/env python3
"""Grammar converter: a *.grammar file -> Bison input, Bison's tables, side tables and the
generated C++ sources of one grammar bundle. See README.md in this folder."""

import argparse
import copy
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from expand import (KIND_HELPER, KIND_MARKER, KIND_PRODUCTION, KIND_START, Expander,  # noqa: E402
                    Rule)
import keyword_image  # noqa: E402
from grammar_reader import (DEFAULT_ACTION_CLASS, VALUE_PASS_FORMS, Act, Choice, GrammarError,  # noqa: E402
                            Hook, Opt, Range, Repeat, Seq, Sym, acts_of, leaves, read_grammar)

# Tokens the frame tests by number, and the names they have in the COBOL grammars.
ROLE_DEFAULTS = [
    ('identifier', 'identifier_lex'),
    ('dot_separator', 'dot_separator_lex'),
    ('dbcs', 'DBCS_lex'),
    ('macro', 'MACRO_lex'),
    ('extension_start', 'extension_start_lex'),
    ('extension_end', 'extension_end_lex'),
    ('extension', 'extension_lex'),
    ('para_name', 'para_name_lex'),
    ('integer', 'integer_lex'),
    ('proc_name', 'proc_name_lex'),
]

# Names that C or C++ headers define as macros; the symbols header adds _tok to them.
MACRO_NAMES = {'NULL', 'EOF', 'TRUE', 'FALSE', 'stdin', 'stdout', 'stderr', 'errno', 'assert',
               'EXIT_SUCCESS', 'EXIT_FAILURE', 'BUFSIZ', 'SEEK_SET', 'SEEK_END', 'SEEK_CUR'}

TABLE_MIN, TABLE_MAX = -(1 << 31), (1 << 31) - 1
# The comb's entries (symbols, states, negated rules, unit steps and the error entry) are 16 bits
# wide: the largest grammar's probes then touch half the pages and cache lines.
COMB_MIN, COMB_MAX = -(1 << 15), (1 << 15) - 1
# The bases tried for a goto row among the table's holes before it goes to the table's end.
PLACEMENT_TRIES = 20000


def default_goto_landings(t):
    """The (state, entry) pairs where a goto row without entries (its base YYPACT_NINF) would
    find an entry of the table checked for that state, and so not take its default."""
    ninf, last, check = t['YYPACT_NINF'], t['YYLAST'], t['yycheck']
    if ninf not in t['yypgoto']:
        return []
    return [(n - ninf, n) for n in range(max(0, ninf), min(last, ninf + t['YYNSTATES'] - 1) + 1)
            if check[n] == n - ninf]


def states_without_moves(t):
    """The states other than the final one whose row has no entries (base YYPACT_NINF) and whose
    default is the error: a state with no entries is one that reduces by default to the engine."""
    ninf, pact, defact = t['YYPACT_NINF'], t['yypact'], t['yydefact']
    return [s for s in range(t['YYNSTATES']) if pact[s] == ninf and defact[s] == 0 and s != t['YYFINAL']]


def uncovered(pred, state, length):
    """The states that popping length entries from state can uncover, over pred (transitions)."""
    found = {state}
    for _ in range(length):
        found = set().union(*(pred[w] for w in found))
    return found


class Converter:
    def __init__(self, grammar, name):
        self.g = grammar
        self.name = name
        self.unit_steps = []  # (state, rule) of each unit step a goto gives (fold_unit_gotos)
        # state -> the index in unit_steps of its step on some lookaheads (fold_unit_gotos)
        self.lookahead_steps = {}
        self.number_nonterminals()

    # -- symbols ------------------------------------------------------------------------------

    def number_nonterminals(self):
        g = self.g
        if not g.terminals:
            raise GrammarError("the grammar declares no tokens")
        self.highest_terminal = max(g.terminals.values())
        self.number_tail()
        owner = {number: '%s (a token)' % key for key, number in g.terminals.items()}
        for name, number in sorted(g.nonterminals.items(), key=lambda e: (e[1] is None, e[1] or 0, e[0])):
            if number is None:
                continue
            if number in owner:
                raise GrammarError("%s: number %d given to %s and to %s"
                                   % (g.numbered_at.get(name, '?'), number, owner[number], name))
            owner[number] = name
        self.owner = owner
        taken = set(owner)
        for name, number in g.nonterminals.items():
            if name in g.terminals:
                raise GrammarError("%s is declared both as a token and as a nonterminal" % name)
            if number is not None and number <= self.highest_terminal:
                raise GrammarError("%s: nonterminal %s numbered %d, not above the highest token %d"
                                   % (g.numbered_at.get(name, '?'), name, number, self.highest_terminal))
        self.expand_nonterminal_ranges()
        self.leave_out_unnumbered()
        self.highest_symbol = max(g.nonterminals.values()) if g.nonterminals else self.highest_terminal
        self.name_bison_symbols()
        with_rules = {p.lhs for p in g.productions}
        for name in g.nonterminals:
            if name not in with_rules:
                g.no_production.add(name)

    def range_bound(self, bound, where):
        g = self.g
        if isinstance(bound, int):
            return bound
        if g.nonterminals.get(bound) is not None:
            return g.nonterminals[bound]
        return self.terminal_number(bound, where)

    def expand_nonterminal_ranges(self):
        """lo..hi over nonterminals (numbers above the highest token, or their names) stands for
        the choice of the nonterminals numbered lo to hi that have productions, in number order;
        a range named by tokens becomes the range of their numbers."""
        g = self.g
        with_rules = {p.lhs for p in g.productions}
        by_number = {number: name for name, number in g.nonterminals.items() if number is not None}

        def rewrite(node):
            if isinstance(node, Range):
                lo = self.range_bound(node.lo, node.where)
                hi = self.range_bound(node.hi, node.where)
                if lo > hi:
                    raise GrammarError("%s: range %s..%s is empty" % (node.where, node.lo, node.hi))
                if lo <= self.highest_terminal and hi <= self.highest_terminal:
                    return Range(lo, hi, node.where)
                if lo <= self.highest_terminal or hi <= self.highest_terminal:
                    raise GrammarError("%s: range %s..%s runs from tokens to nonterminals" % (node.where, node.lo, node.hi))
                names = [by_number[n] for n in sorted(by_number) if lo <= n <= hi and by_number[n] in with_rules]
                if not names:
                    raise GrammarError("%s: range %s..%s holds no nonterminal with a production"
                                       % (node.where, node.lo, node.hi))
                return Choice([Seq([Sym(name, node.where)]) for name in names])
            if isinstance(node, Seq):
                node.items = [rewrite(i) for i in node.items]
            elif isinstance(node, Choice):
                node.alternatives = [rewrite(a) for a in node.alternatives]
            elif isinstance(node, (Opt, Repeat)):
                node.body = rewrite(node.body)
            return node

        for p in g.productions:
            p.rhs = rewrite(p.rhs)

    def leave_out_unnumbered(self):
        """Every grammar numbers its symbols as its tables are specified, so a nonterminal that a
        kept production uses without a number is an error, not a free number; one that nothing
        uses any more (its productions replaced or dropped) is no symbol of the grammar."""
        g = self.g
        unnumbered = {n for n, v in g.nonterminals.items() if v is None}
        if not unnumbered:
            return
        problems = []
        for p in g.productions:
            used = {item.name for item in leaves(p.rhs) if isinstance(item, Sym)}
            for name in sorted(({p.lhs} | used) & unnumbered):
                problems.append("%s: %s uses the nonterminal %s, which has no number (%%nonterm %s N)"
                                % (p.where, p.lhs, name, name))
        if problems:
            raise GrammarError("\n  ".join(dict.fromkeys(problems)))
        for name in unnumbered:
            del g.nonterminals[name]

    def number_tail(self):
        # The tail is numbered in its written order from the dialect's base, so that every
        # grammar that shares it keeps one relative order (and ranges over it stay valid).
        g = self.g
        if not g.tail:
            if g.tail_base is not None:
                raise GrammarError("%s: %%tail-base without a %%tail" % g.tail_base[1])
            return
        if g.tail_base is None:
            raise GrammarError("%s: the %%tail has no %%tail-base" % g.tail[0][1])
        base, _ = g.tail_base
        for offset, (name, where) in enumerate(g.tail):
            number = base + offset
            old = g.nonterminals.get(name)
            if name in g.terminals:
                raise GrammarError("%s: %%tail names the token %s" % (where, name))
            if old is not None and old != number:
                raise GrammarError("%s: nonterminal %s numbered %d and, in the %%tail from %d, %d"
                                   % (g.numbered_at.get(name, where), name, old, base, number))
            g.nonterminals[name] = number
            g.numbered_at.setdefault(name, where)

    def name_bison_symbols(self):
        # Bison sees the grammar's own names where they are plain identifiers, so that its
        # counterexamples read like the grammar; others get a number-based name.
        g = self.g
        plain = re.compile(r'[A-Za-z_][A-Za-z0-9_]*$')

        def usable(name):
            return plain.match(name) and name != 'error' and not name.lower().startswith('yy')

        self.token_names = {}
        for key, number in g.terminals.items():
            if number == 0:
                continue
            self.token_names[number] = key if usable(key) else 't_%d' % number
        taken = set(self.token_names.values())
        self.nonterminal_names = {}
        for name in g.nonterminals:
            self.nonterminal_names[name] = name if usable(name) and name not in taken else 'n_' + name

    def nt_bname(self, name):
        return self.nonterminal_names[name]

    def terminal_number(self, name, where):
        g = self.g
        if name == 'yy_error':
            return -2
        if name in g.terminals:
            return g.terminals[name]
        mapped = name.replace('-', '_')
        if mapped in g.terminals:
            return g.terminals[mapped]
        raise GrammarError("%s: unknown symbol %s" % (where, name))

    def bison_name(self, sym):
        name = sym.name
        if name in self.g.nonterminals:
            if name in self.g.no_production:
                raise GrammarError("%s: %s has no production" % (sym.where, name))
            return self.nt_bname(name)
        number = self.terminal_number(name, sym.where)
        return self.token_bison_name(number)

    def token_bison_name(self, number):
        if number == -2:
            return 'error'
        if number == 0:
            return 'YYEOF'
        return self.token_names[number]

    def range_names(self, lo, hi):
        numbers = sorted(n for n in self.g.terminals.values() if lo <= n <= hi)
        if not numbers:
            raise GrammarError("range %d..%d holds no token" % (lo, hi))
        return [self.token_bison_name(n) for n in numbers]

    # -- expansion ----------------------------------------------------------------------------

    def expand(self):
        g = self.g
        if not g.starts:
            raise GrammarError("the grammar has no %start")
        exp = Expander(self.bison_name)
        exp.resolve_range = self.range_names
        for index, p in enumerate(g.productions):
            p.index = index
            p.number = g.nonterminals[p.lhs]
        self.bind_hooks()
        self.check_kept_actions()
        self.reachable = self.reachable_nonterminals()
        for p in g.productions:
            if p.lhs in self.reachable:
                exp.expand(p, self.nt_bname(p.lhs))
        exp.fold_trailing_markers()
        self.expander = exp
        self.rules = exp.rules
        # Pseudo-tokens of the synthetic start rule, and precedence-only tokens, take numbers
        # above every real token so that they can never be scanned.
        following = self.highest_terminal + 1
        self.pseudo = []
        for s in g.starts:
            if s not in g.nonterminals or s in g.no_production:
                raise GrammarError("start symbol %s has no production" % s)
            self.pseudo.append(('yy_goal_%d' % len(self.pseudo), following, s))
            following += 1
        self.prec_only = {}
        for _, names, where in g.precedence:
            for n in names:
                if not self.is_terminal(n) and n not in self.prec_only:
                    self.prec_only[n] = ('p_' + re.sub(r'\W', '_', n), following)
                    following += 1

    def bind_hooks(self):
        """Each hook in a kept production becomes the action its grammar binds it to, or no
        action at all; an unbound hook fails the build, since the shared production would
        otherwise run some other grammar's action at that place."""
        g = self.g
        for name, (_, where) in sorted(g.hooks.items()):
            if name not in g.hooks_named:
                raise GrammarError("%s: hook %s is bound, but no production names it" % (where, name))
        problems = []

        def bind(node, lhs):
            if isinstance(node, Choice):
                for a in node.alternatives:
                    bind(a, lhs)
            elif isinstance(node, Seq):
                items = []
                for item in node.items:
                    if isinstance(item, Hook):
                        if item.name not in g.hooks:
                            problems.append("%s: hook {%s} of %s is not bound in this grammar (%%hook %s N|none)"
                                            % (item.where, item.name, lhs, item.name))
                        elif g.hooks[item.name][0] is not None:
                            items.append(Act(g.hooks[item.name][0]))
                        continue
                    bind(item, lhs)
                    items.append(item)
                node.items = items
            elif isinstance(node, (Opt, Repeat)):
                bind(node.body, lhs)

        for p in g.productions:
            bind(p.rhs, p.lhs)
        if problems:
            raise GrammarError("\n  ".join(problems))

    def check_kept_actions(self):
        """A production that the grammar keeps (not replaced or dropped) must not run an action
        number of an included rule set that the include left without a number of its own."""
        problems = []
        for p in self.g.productions:
            for act in acts_of(p.rhs):
                if act.unmapped:
                    problems.append("%s: %s runs action %d of its rule set, which %s leaves unmapped"
                                    % (p.where, p.lhs, act.number, act.unmapped))
        if problems:
            raise GrammarError("\n  ".join(problems))

    def is_terminal(self, name):
        try:
            self.terminal_number(name, '')
            return True
        except GrammarError:
            return False

    def reachable_nonterminals(self):
        by_lhs = {}
        for p in self.g.productions:
            by_lhs.setdefault(p.lhs, []).append(p)
        seen = set()
        todo = [s for s in self.g.starts]
        while todo:
            n = todo.pop()
            if n in seen:
                continue
            seen.add(n)
            for p in by_lhs.get(n, []):
                todo.extend(item.name for item in leaves(p.rhs)
                            if isinstance(item, Sym) and item.name in self.g.nonterminals and item.name not in seen)
        return seen

    def check_actions(self):
        self.check_mapped_actions()
        self.check_symbol_names()
        g = self.g
        used = self.expander.used_actions
        if g.unused_actions is None:
            return
        declared, where = g.unused_actions
        # Every action a rule set owns counts, with a function or without one: the list says
        # which of them this grammar's tables never run.
        computed = (set(g.actions) | g.home_numbers) - used
        if declared != computed:
            missing = sorted(computed - declared)
            extra = sorted(declared - computed)
            msg = "%s: %%unused-actions does not match the tables" % where
            if missing:
                msg += "; never run but not listed: %s" % ' '.join(map(str, missing))
            if extra:
                msg += "; listed but run (or not mapped): %s" % ' '.join(map(str, extra))
            raise GrammarError(msg)

    def check_mapped_actions(self):
        """Every action that a reachable production runs has a function, unless the grammar
        lists it in %unmapped-actions (a test of the engine's report for such a number) or runs
        only part of a rule set's functions (%unmapped-actions any, test grammars)."""
        g = self.g
        where_used = {}
        for p in g.productions:
            if p.lhs in self.reachable:
                for act in acts_of(p.rhs):
                    where_used.setdefault(act.number, p.where)
        unmapped = {n: w for n, w in where_used.items() if n not in g.actions}
        allowed, where = g.unmapped_actions if g.unmapped_actions is not None else (set(), None)
        if allowed == 'any':
            return
        problems = ["%s: action %d has no function (%%action %d F)" % (w, n, n)
                    for n, w in sorted(unmapped.items()) if n not in allowed]
        problems += ["%s: %%unmapped-actions lists %d, which %s" % (
            where, n, 'has a function' if n in g.actions else 'no reachable production runs')
            for n in sorted(allowed - set(unmapped))]
        if problems:
            raise GrammarError("\n  ".join(problems))

    def symbol_name_rows(self):
        """The symbol-name table by symbol number, as the tables write it."""
        g = self.g
        names = {-2: b'yy_error', -1: b'yy_eof', 0: b'yy_eof'}
        for number, shown in g.terminal_names.items():
            if number != 0:
                names[number] = shown
        for name, number in g.nonterminals.items():
            names[number] = name.encode()
        return names

    def check_symbol_names(self):
        """The shared action code finds symbols by name in the grammar it runs under; a name
        the grammar lacks would stand for no symbol and the test quietly fail. Every `"X"_sym`
        of the action sources the grammar names (%action_sources) must be a symbol here, unless
        the grammar lists it in %absent."""
        g = self.g
        if not g.action_sources:
            return
        known = {v.decode('latin-1') for v in self.symbol_name_rows().values()}
        problems = []
        used = set()
        for path, _ in g.action_sources:
            with open(path, encoding='utf-8') as f:
                for line_no, line in enumerate(f, 1):
                    code = line.split('//', 1)[0]
                    for m in re.finditer(r'"([^"\\]+)"_sym\b', code):
                        name = m.group(1)
                        used.add(name)
                        if name not in known and name not in g.absent:
                            problems.append('%s:%d: "%s"_sym names no symbol of this grammar (%%absent %s '
                                            'if it lacks the symbol by design)' % (path, line_no, name, name))
        for name, where in sorted(g.absent.items()):
            if name in known:
                problems.append("%s: %%absent %s, but the grammar has that symbol" % (where, name))
            elif name not in used:
                problems.append("%s: %%absent %s, which no action source names" % (where, name))
        if problems:
            raise GrammarError("\n  ".join(dict.fromkeys(problems)))

    # -- Bison --------------------------------------------------------------------------------

    def bison_input(self):
        g = self.g
        out = ['/* Generated from %s; do not edit. */' % os.path.basename(g.inputs[0]),
               '%define lr.type ielr',
               '%define lr.default-reduction consistent',
               '%%expect %d' % g.expect]
        for number in sorted(set(g.terminals.values())):
            if number > 0:
                out.append('%%token %s %d' % (self.token_names[number], number))
        for name, number, _ in self.pseudo:
            out.append('%%token %s %d' % (name, number))
        for name, number in self.prec_only.values():
            out.append('%%token %s %d' % (name, number))
        for assoc, names, where in g.precedence:
            bnames = []
            for n in names:
                if n in self.prec_only:
                    bnames.append(self.prec_only[n][0])
                else:
                    bnames.append(self.token_bison_name(self.terminal_number(n, where)))
            out.append('%%%s %s' % (assoc, ' '.join(bnames)))
        out.append('%start yy_goal')
        out.append('%%')
        self.rule_lines = {}
        start_rules = []
        for name, number, symbol in self.pseudo:
            start_rules.append(Rule('yy_goal', [name, self.nt_bname(symbol)], KIND_START, -1))
        self.all_rules = start_rules + self.rules
        for rule in self.all_rules:
            rhs = ' '.join(rule.rhs) if rule.rhs else '%empty'
            if rule.prec:
                if rule.prec in self.prec_only:
                    rhs += ' %prec ' + self.prec_only[rule.prec][0]
                else:
                    rhs += ' %prec ' + self.token_bison_name(self.terminal_number(rule.prec, rule.where))
            self.rule_lines[len(out) + 1] = rule
            out.append('%s: %s ;' % (rule.lhs, rhs))
        out.append('%%')
        return '\n'.join(out) + '\n'

    def run_bison(self, bison, workdir):
        y = os.path.join(workdir, self.name + '.y')
        c = os.path.join(workdir, self.name + '.bison.c')
        with open(y, 'w', encoding='utf-8') as f:
            f.write(self.bison_input())
        proc = subprocess.run([bison, '-o', c, y], capture_output=True, text=True)
        if proc.returncode != 0:
            # The counterexample search is slow on a large grammar: only a failing one pays it.
            cex = subprocess.run([bison, '-Wcounterexamples', '-o', c, y], capture_output=True, text=True)
            sys.stderr.write(cex.stderr or proc.stderr)
            raise GrammarError("bison rejected the grammar %s (see the conflicts and "
                               "counterexamples above; %%expect %d, %%expect-rr %d)"
                               % (self.name, self.g.expect, self.g.expect_rr))
        if proc.stderr.strip():
            sys.stderr.write(proc.stderr)
        # A deterministic parser takes no %expect-rr, so the reduce/reduce count is checked here.
        m = re.search(r'(\d+) reduce/reduce conflicts?', proc.stderr)
        found = int(m.group(1)) if m else 0
        if found != self.g.expect_rr:
            raise GrammarError("grammar %s has %d reduce/reduce conflicts, %%expect-rr %d"
                               % (self.name, found, self.g.expect_rr))
        with open(c, encoding='utf-8') as f:
            self.parse_tables(f.read())

    def parse_tables(self, text):
        def array(name):
            m = re.search(r'static const \w+ %s\[\] =\s*\{([^}]*)\};' % name, text)
            if not m:
                raise GrammarError("bison output has no table %s" % name)
            return [int(v) for v in m.group(1).replace('\n', ' ').split(',') if v.strip()]

        def define(name):
            m = re.search(r'#define %s\s+\(?(-?\d+)\)?' % name, text)
            if not m:
                raise GrammarError("bison output has no %s" % name)
            return int(m.group(1))

        t = {}
        for name in ('yypact', 'yydefact', 'yypgoto', 'yydefgoto', 'yytable', 'yycheck', 'yyr1',
                     'yyr2', 'yytranslate', 'yyrline'):
            t[name] = array(name)
        for name in ('YYFINAL', 'YYLAST', 'YYNTOKENS', 'YYNSTATES', 'YYNRULES', 'YYPACT_NINF',
                     'YYTABLE_NINF', 'YYMAXUTOK'):
            t[name] = define(name)
        self.t = t
        # Rule 0 is unused and rule 1 is $accept; the others map back through their line.
        self.rule_info = [None, None]
        for r in range(2, t['YYNRULES'] + 1):
            rule = self.rule_lines.get(t['yyrline'][r])
            if rule is None:
                raise GrammarError("internal: bison rule %d has no source line" % r)
            self.rule_info.append(rule)
        for name in ('yypact', 'yydefact', 'yypgoto', 'yydefgoto', 'yytable', 'yycheck', 'yyr1',
                     'yyr2'):
            if t[name] and (min(t[name]) < TABLE_MIN or max(t[name]) > TABLE_MAX):
                raise GrammarError("table %s does not fit 32 bits" % name)

    # -- table queries ------------------------------------------------------------------------

    def internal(self, user_token):
        if user_token == -2:
            return 1
        if user_token == 0:
            return 0
        tr = self.t['yytranslate']
        return tr[user_token] if 0 <= user_token < len(tr) else 2

    def action(self, state, sym):
        t = self.t
        n = t['yypact'][state]
        if n != t['YYPACT_NINF']:
            n += sym
            if 0 <= n <= t['YYLAST'] and t['yycheck'][n] == sym:
                a = t['yytable'][n]
                if a == t['YYTABLE_NINF']:
                    return ('error', 0)
                return ('shift', a) if a > 0 else ('reduce', -a)
        d = t['yydefact'][state]
        return ('reduce', d) if d else ('error', 0)

    def expected_lists(self):
        # The end of input is no token a message can ask for.
        users = sorted(n for n in set(self.g.terminals.values()) if n > 0)
        index, lists = [], []
        for s in range(self.t['YYNSTATES']):
            if self.t['yypact'][s] == self.t['YYPACT_NINF']:
                accepted = []
            else:
                accepted = [u for u in users if self.action(s, self.internal(u))[0] != 'error']
            index.append(len(lists))
            lists.append(len(accepted))
            lists.extend(accepted)
        return index, lists

    def check_immediate(self):
        """An action declared %immediate steers the scanner, so it must run before the next token
        is scanned: every state that reduces its rule must reduce without a lookahead."""
        g, t = self.g, self.t
        if not g.immediate:
            return
        problems = []
        for s in range(t['YYNSTATES']):
            if t['yypact'][s] == t['YYPACT_NINF']:
                continue
            reduced = set()
            for sym in range(t['YYNTOKENS']):
                kind, target = self.action(s, sym)
                if kind == 'reduce':
                    reduced.add(target)
            for r in sorted(reduced):
                rule = self.rule_info[r] if r >= 2 else None
                if rule is not None and rule.action in g.immediate:
                    problems.append("action %d (%s, %s) is reduced only after the next token in state %d"
                                    % (rule.action, rule.lhs, rule.where, s))
        if problems:
            raise GrammarError("%%immediate actions wait for a lookahead:\n  " + "\n  ".join(problems))

    def check_empty_gotos(self):
        """A nonterminal whose gotos all take its default has the table's least base: the
        lookahead memo of the engine then leaves the state below such a goto out of what it
        compares. That holds only while no state added to that base lands on an entry of the
        table that checks for it."""
        landings = default_goto_landings(self.t)
        if landings:
            raise GrammarError("grammar %s: state %d lands on table entry %d from a goto row without "
                               "entries; the engine's lookahead memo cannot leave such rows out"
                               % (self.name, landings[0][0], landings[0][1]))

    def check_default_rows(self):
        """The engine takes a state whose row has no entries as one that reduces by default,
        with no test of the rule: Bison leaves no such state with the error as its default, and
        no folding may either."""
        stuck = states_without_moves(self.t)
        if stuck:
            raise GrammarError("grammar %s: state %d has no move on any token; the engine would reduce "
                               "there by default" % (self.name, stuck[0]))

    def goto(self, state, lhs):
        t = self.t
        n = t['yypgoto'][lhs - t['YYNTOKENS']] + state
        if 0 <= n <= t['YYLAST'] and t['yycheck'][n] == state:
            return t['yytable'][n]
        return t['yydefgoto'][lhs - t['YYNTOKENS']]

    def goto_state(self, state, lhs):
        """The state a goto reaches once its unit steps (fold_unit_gotos) are made."""
        target = self.goto(state, lhs)
        while target < 0:
            target = self.goto(state, self.t['yyr1'][self.unit_steps[~target][1]])
        return target

    def transitions(self):
        """The automaton's moves as the tables give them: the states each state is entered from
        (pred), the tokens each state shifts (a bit set), the tokens each state reduces on by
        each rule (explicit: rule -> bit set) and every (state, rule) reduction. The shifts are
        in the tables; the gotos are those that some reduction in the tables takes, found to a
        fixpoint, so that pred holds every state a reduction can uncover (and maybe more)."""
        t = self.t
        ntokens, states, last = t['YYNTOKENS'], t['YYNSTATES'], t['YYLAST']
        pact, defact, table, check = t['yypact'], t['yydefact'], t['yytable'], t['yycheck']
        r1, r2 = t['yyr1'], t['yyr2']
        pred = [set() for _ in range(states)]
        shifts = [0] * states
        explicit = [{} for _ in range(states)]
        reductions = []
        for s in range(states):
            if pact[s] == t['YYPACT_NINF']:
                if defact[s]:
                    reductions.append((s, defact[s]))
                continue
            for sym in range(ntokens):
                n = pact[s] + sym
                if not (0 <= n <= last and check[n] == sym) or table[n] == t['YYTABLE_NINF']:
                    continue
                if table[n] > 0:
                    shifts[s] |= 1 << sym
                    pred[table[n]].add(s)
                else:
                    explicit[s][-table[n]] = explicit[s].get(-table[n], 0) | (1 << sym)
            reductions.extend((s, r) for r in sorted(explicit[s]))
        changed = True
        while changed:
            changed = False
            for s, r in reductions:
                for u in uncovered(pred, s, r2[r]):
                    target = self.goto_state(u, r1[r])
                    if u not in pred[target]:
                        pred[target].add(u)
                        changed = True
        return pred, shifts, explicit, reductions

    def fold_unit_gotos(self):
        """A goto into a state whose only move is the default reduction by a helper's rule
        `A -> B` with no action (which pops one state and touches no value, frame or span) goes
        on to the goto on A from the same state, and so on along a chain of such rules: the
        parser is spared reduce steps that change only the state. The goto rows that change are
        placed anew in the table's free entries, each at a base that no other row has, so that
        no lookup of an action row or another goto row can find their entries; the action rows
        stay where they are.

        A goto that lands in a state whose only move is the default reduction by a production
        `A -> B` whose action only sets the value word of $$ (a unit step) gives ~index of that step in
        unit_steps: the engine makes the step there, as it would from the state, and goes on with
        the goto on A (which may be one too); it lands in the state instead where the step needs
        a frame.

        A state that decides on the lookahead and reduces by such a production on some tokens
        keeps its gotos; it is listed with that step (lookahead_steps), which the engine's
        lookahead check puts into its plan where the state reduces by the production on the
        token it checks. A state entered by a goto on a symbol whose rules may rewrite the
        lookahead is not listed: the token would change after the check decided.

        A goto on a symbol one of whose rules runs an action that may rewrite the lookahead
        (%rewrites_lookahead) stays: the parser decides on the rewritten token from the state
        that such a reduction reaches, and an error there reports that state's expected tokens."""
        g, t = self.g, self.t
        ntokens, states, ninf = t['YYNTOKENS'], t['YYNSTATES'], t['YYPACT_NINF']
        pact, defact, r1, r2 = t['yypact'], t['yydefact'], t['yyr1'], t['yyr2']
        unit = {}  # state -> the symbol its unit rule reduces to
        steps = {}  # state -> the index of its unit step
        deciding = {}  # state with a row -> the production it reduces by on most tokens

        def passes(r):
            return r >= 2 and r2[r] == 1 and self.rule_info[r].kind == KIND_PRODUCTION and \
                self.passes_value_on(self.rule_info[r])
        for s in range(states):
            r = defact[s]
            if s == t['YYFINAL']:
                continue
            if pact[s] != ninf:
                tokens = {}
                for sym in range(ntokens):
                    kind, u = self.action(s, sym)
                    if kind == 'reduce' and passes(u):
                        tokens[u] = tokens.get(u, 0) + 1
                if tokens:
                    deciding[s] = min(tokens, key=lambda u: (-tokens[u], u))
                continue
            if r < 2 or r2[r] != 1:
                continue
            rule = self.rule_info[r]
            if rule.kind == KIND_HELPER and rule.action < 0 and not rule.keeps_last_item():
                unit[s] = r1[r]
            elif passes(r):
                steps[s] = len(self.unit_steps)
                self.unit_steps.append((s, r))
        if not unit and not steps and not deciding:
            return
        blocked = {r1[r] for r in range(2, t['YYNRULES'] + 1) if self.rule_info[r].action in g.rewrites_lookahead}
        pred, _, _, reductions = self.transitions()
        taken = [set() for _ in t['yypgoto']]  # per goto row: the states a reduction can uncover
        for s, r in reductions:
            taken[r1[r] - ntokens].update(uncovered(pred, s, r2[r]))
        for row, below in enumerate(taken):
            if row + ntokens in blocked:
                for u in below:
                    deciding.pop(self.goto(u, row + ntokens), None)
        for s in sorted(deciding):
            self.lookahead_steps[s] = len(self.unit_steps)
            self.unit_steps.append((s, deciding[s]))
        rows = {}
        for row, below in enumerate(taken):
            symbol = row + ntokens
            if symbol in blocked:
                continue
            values, folded = {}, False
            for u in below:
                target, skipped = self.goto(u, symbol), 0
                while target in unit:
                    target = self.goto(u, unit[target])
                    skipped += 1
                    if skipped > states:
                        raise GrammarError("internal: unit rules from state %d run in a cycle" % u)
                if target in steps:
                    target = ~steps[target]
                values[u] = target
                folded = folded or skipped > 0 or target < 0
            if folded:
                rows[row] = values
        self.place_goto_rows(rows)

    def entered_without_lookahead(self):
        """The states that can be on top once the error token is shifted and the default
        reductions after it are made (while tokens are discarded the parser looks for an
        enclosing error production below such a state, never at it), and the states that a shift
        or a default reduction made without a lookahead can enter."""
        t = self.t
        states, ninf = t['YYNSTATES'], t['YYPACT_NINF']
        pact, defact, r1, r2 = t['yypact'], t['yydefact'], t['yyr1'], t['yyr2']
        pred, _, _, _ = self.transitions()

        def after_default(s):
            r = defact[s]
            if pact[s] != ninf or not r or s == t['YYFINAL']:
                return []
            return [self.goto_state(u, r1[r]) for u in uncovered(pred, s, r2[r])]
        errors = set()
        todo = [a for s in range(states) for kind, a in [self.action(s, 1)] if kind == 'shift']
        while todo:
            s = todo.pop()
            if s not in errors:
                errors.add(s)
                todo.extend(after_default(s))
        entered = {a for s in range(states) for sym in range(t['YYNTOKENS'])
                   for kind, a in [self.action(s, sym)] if kind == 'shift'}
        for s in range(states):
            entered.update(after_default(s))
        return errors, entered

    def fold_empty_helpers(self):
        """A state that reduces by default by an empty helper rule with no action (which pushes a
        state and touches no value, frame or span), or by a marker whose action only passes a
        value, goes into a state that most often reduces by a rule R whose last symbol that rule
        makes. The first state then decides on the lookahead itself: where the second reduces by
        R it reduces by R less its last symbol, a rule of its own appended to the rules (the same
        values, frame, actions and goto, one reduce step fewer; a marker's value pass becomes the
        action of an R that has none, as a production's final action or as the in-rule action
        that ends a helper); on any other token that the second takes it reduces as before; on
        a token the second does not take it fails, with the same expected tokens. A state that
        decides on the lookahead already folds its entries that reduce by such a rule the same
        way and keeps the rest of its row and its default. Chains fold one by one. The waiting reduction, which nothing observes, is made after the lookahead
        is read; rules whose actions are %immediate or rewrite the lookahead, repetitions that
        keep their last item only and the start rules are not folded into; states the error
        token leads to keep their rows, as the parser skips the top state when it looks for an
        enclosing error production."""
        g, t = self.g, self.t
        ninf, ntokens = t['YYPACT_NINF'], t['YYNTOKENS']
        pact, defact, r1, r2 = t['yypact'], t['yydefact'], t['yyr1'], t['yyr2']
        kept = set(g.immediate) | set(g.rewrites_lookahead)
        skipped, entered = self.entered_without_lookahead()
        # Bison's error entry is one below its lowest: the rules appended here reduce by lower
        # entries still, so the error entry goes to the table's least value.
        t['yytable'] = [COMB_MIN if a == t['YYTABLE_NINF'] else a for a in t['yytable']]
        t['YYTABLE_NINF'] = COMB_MIN

        def waits(r):
            """An empty helper rule with no action, or a marker whose action only passes a value."""
            rule = self.rule_info[r] if r >= 2 else None
            if rule is None or r2[r] != 0:
                return False
            if rule.kind == KIND_HELPER:
                return rule.action < 0
            return rule.kind == KIND_MARKER and self.passes_value_on(rule) and rule.action not in kept

        def may_wait(s, e):
            # A marker whose state a shift or a reduction without a lookahead enters runs before
            # the next token is read, and a frame that it cannot open fails there: it stays.
            return self.rule_info[e].kind == KIND_HELPER or s not in entered

        def foldable(e, r):
            rule = self.rule_info[r] if r >= 2 else None
            if rule is None or r2[r] < 1 or rule.kind == KIND_START or rule.action in kept or rule.keeps_last_item():
                return False
            # A marker's value pass becomes the action of a rule that has none.
            waiting = self.rule_info[e]
            return waiting.kind == KIND_HELPER or (rule.action < 0 and rule.production == waiting.production)

        made = {}  # (rule that waits, rule) -> the rule folded

        def fold(e, r):
            if (e, r) not in made:
                old, waiting = self.rule_info[r], self.rule_info[e]
                rule = copy.copy(old)
                rule.rhs = old.rhs[:-1]
                if waiting.kind == KIND_MARKER:
                    # As the helper that an in-rule action ends, or the production's final action.
                    rule.action = waiting.action
                    rule.depth = waiting.depth
                elif rule.kind in (KIND_HELPER, KIND_MARKER) and rule.action >= 0:
                    # An in-rule action's depth counts the entries up to it, the helper's last.
                    rule.depth = old.depth - 1
                made[(e, r)] = len(self.rule_info)
                self.rule_info.append(rule)
                r1.append(r1[r])
                r2.append(r2[r] - 1)
            return made[(e, r)]

        def fold_in_row(s):
            """A state that decides on the lookahead already: its entries that reduce by a
            waiting rule take the rule folded where the state after it reduces by one, on the
            same token; every other entry, its default and the error token's stay."""
            table, check = t['yytable'], t['yycheck']
            row = {sym: table[pact[s] + sym] for sym in range(ntokens)
                   if 0 <= pact[s] + sym <= t['YYLAST'] and check[pact[s] + sym] == sym}
            added = False
            for sym in range(ntokens):
                kind, e = self.action(s, sym)
                if sym == 1 or kind != 'reduce' or not waits(e) or not may_wait(s, e):
                    continue
                kind, target = self.action(self.goto(s, r1[e]), sym)
                if kind == 'reduce' and foldable(e, target):
                    row[sym] = -fold(e, target)
                    added = True
            if added:
                pact[s] = self.place_row(sorted(row.items()), bases)
            return added

        bases = {b for b in pact + t['yypgoto'] if b != ninf}
        changed = True
        while changed:
            changed = False
            for s in range(t['YYNSTATES']):
                e = defact[s]
                if s == t['YYFINAL'] or s in skipped:
                    continue
                if pact[s] != ninf:
                    changed = fold_in_row(s) or changed
                    continue
                if not waits(e) or not may_wait(s, e):
                    continue
                below = self.goto(s, r1[e])
                if pact[below] == ninf:
                    if foldable(e, defact[below]):
                        defact[s] = fold(e, defact[below])
                        changed = True
                    continue
                row = {}
                for sym in range(ntokens):
                    kind, target = self.action(below, sym)
                    if kind == 'reduce':
                        row[sym] = -fold(e, target) if foldable(e, target) else -e
                    elif kind == 'shift' or sym == 1:
                        # The error token reduces by the helper as before, where the next state
                        # may fail on it: the search for an enclosing error production counts
                        # the states that act on it.
                        row[sym] = -e
                if any(a != -e for a in row.values()):
                    pact[s] = self.place_row(sorted(row.items()), bases)
                    defact[s] = 0
                    changed = True
        t['YYNRULES'] = len(self.rule_info) - 1

    def place_row(self, entries, bases):
        """Places the (index, value) entries of a row in the table's free entries (check -1) or
        past its end, at a base not in bases (those that rows have or had, whose entries may still
        lie in the table), so that no other row's lookup finds them; returns the base, which it
        adds to bases. A row of many entries seldom fits among the holes: after a bounded search
        it goes where its highest entry is the table's last one, or the first fit after that."""
        t = self.t
        ninf = t['YYPACT_NINF']
        table, check = t['yytable'], t['yycheck']
        base, tries = -entries[0][0], 0
        while base in bases or base == ninf or any(
                base + u < len(check) and check[base + u] != -1 for u, _ in entries):
            base += 1
            tries += 1
            if tries == PLACEMENT_TRIES:
                base = max(base, len(check) - entries[-1][0])
        for u, v in entries:
            while base + u >= len(check):
                check.append(-1)
                table.append(0)
            check[base + u] = u
            table[base + u] = v
        bases.add(base)
        t['YYLAST'] = len(check) - 1
        return base

    def passes_value_on(self, rule):
        """A production's rule of one symbol whose final action only sets the value word of $$
        (to $1's, $last's or null): the engine makes its reduce step where the goto lands (a unit
        step)."""
        return rule.action >= 0 and self.g.actions.get(rule.action) in self.g.value_passes

    def place_goto_rows(self, rows):
        """Writes goto rows anew: rows maps a row to its target from each state it is taken
        from. The most frequent target is the default (the lowest of equals); a row without other
        targets takes the table's least base, as Bison writes such a row; the others go first fit
        into free entries (check -1) or past the end, at a base no row has yet."""
        t = self.t
        ninf = t['YYPACT_NINF']
        bases = {b for b in t['yypact'] + t['yypgoto'] if b != ninf}
        for row in sorted(rows):
            values = rows[row]
            counts = {}
            for v in values.values():
                counts[v] = counts.get(v, 0) + 1
            default = min(counts, key=lambda v: (-counts[v], v)) if counts else t['yydefgoto'][row]
            entries = sorted((u, v) for u, v in values.items() if v != default)
            t['yydefgoto'][row] = default
            if not entries:
                t['yypgoto'][row] = ninf
                continue
            t['yypgoto'][row] = self.place_row(entries, bases)
        t['YYLAST'] = len(t['yycheck']) - 1

    def shift_follows(self):
        """The comb entries that reduce on a symbol which is then shifted whatever the stack
        below holds, as a bit set: for these the parser needs no lookahead check.

        The states a reduction can uncover are found backwards over the automaton's
        transitions (see transitions). A symbol is then safe in a state when the state
        shifts it, or reduces on it (or by default) into states that are all safe for it; the
        least fixpoint leaves out everything unproved, reduction cycles included."""
        t = self.t
        ntokens, states, last = t['YYNTOKENS'], t['YYNSTATES'], t['YYLAST']
        pact, defact = t['yypact'], t['yydefact']
        r1, r2 = t['yyr1'], t['yyr2']
        pred, shifts, explicit, reductions = self.transitions()
        targets = {(s, r): {self.goto_state(u, r1[r]) for u in uncovered(pred, s, r2[r])} for s, r in reductions}
        every = (1 << ntokens) - 1
        safe = list(shifts)
        changed = True
        while changed:
            changed = False
            for s in range(states):
                if pact[s] == t['YYPACT_NINF']:
                    if not defact[s]:
                        continue
                    found = every
                    for target in targets[(s, defact[s])]:
                        found &= safe[target]
                else:
                    found = shifts[s]
                    for r, symbols in explicit[s].items():
                        for target in targets[(s, r)]:
                            symbols &= safe[target]
                        found |= symbols
                if found != safe[s]:
                    safe[s] = found
                    changed = True
        bits = [0] * (last // 32 + 1)
        for s in range(states):
            for r, symbols in explicit[s].items():
                symbols &= safe[s]
                sym = 0
                while symbols:
                    if symbols & 1:
                        n = pact[s] + sym
                        bits[n // 32] |= 1 << (n % 32)
                    symbols >>= 1
                    sym += 1
        return bits

    def start_states(self):
        out = []
        for name, number, symbol in self.pseudo:
            kind, state = self.action(0, self.t['yytranslate'][number])
            if kind != 'shift':
                raise GrammarError("internal: no start state for %s" % symbol)
            out.append((self.g.nonterminals[symbol], state))
        return out

    # -- output -------------------------------------------------------------------------------

    def role_tokens(self):
        g = self.g
        roles = {}
        for role, default in ROLE_DEFAULTS:
            if role in g.roles:
                name, where = g.roles[role]
                roles[role] = self.terminal_number(name, where)
            else:
                roles[role] = g.terminals.get(default, -1)
        unknown = set(g.roles) - {r for r, _ in ROLE_DEFAULTS}
        if unknown:
            raise GrammarError("unknown %%role %s" % ', '.join(sorted(unknown)))
        roles['ignored'] = self.terminal_number(*g.ignore) if g.ignore else -1
        return roles

    def write(self, outdir):
        os.makedirs(outdir, exist_ok=True)
        files = {
            self.name + '_symbols.h': self.symbols_header(),
            self.name + '_grammar.h': self.grammar_header(),
            self.name + '_tables.cpp': self.tables_source(),
            self.name + '_actions.cpp': self.actions_source(),
        }
        for fname, content in files.items():
            path = os.path.join(outdir, fname)
            old = None
            if os.path.exists(path):
                with open(path, encoding='utf-8') as f:
                    old = f.read()
            if old != content:
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(content)

    def symbols_header(self):
        g = self.g
        lines = ['// Generated from %s; do not edit.' % os.path.basename(g.inputs[0]),
                 '#pragma once', '', 'namespace %s::sym {' % self.name, '']
        seen = {}
        entries = [('yy_error', -2), ('yy_eof', 0)]
        entries += sorted(((g.terminal_alias[k], v) for k, v in g.terminals.items()
                           if k in g.terminal_alias), key=lambda e: e[1])
        entries += sorted(g.nonterminals.items(), key=lambda e: e[1])
        for name, number in entries:
            if not re.fullmatch(r'[A-Za-z_][A-Za-z0-9_]*', name):
                continue
            if name in MACRO_NAMES:
                name += '_tok'
            if name in seen:
                if seen[name] != number:
                    raise GrammarError("symbol name %s stands for %d and %d" % (name, seen[name], number))
                continue
            seen[name] = number
            lines.append('constexpr int %s = %d;' % (name, number))
        lines += ['', '}  // namespace %s::sym' % self.name, '']
        lines += ['namespace %s::constants {' % self.name, '']
        for cname, value in g.constants:
            lines.append('constexpr long %s = %d;' % (cname, value))
        lines += ['', '}  // namespace %s::constants' % self.name, '']
        return '\n'.join(lines)

    def grammar_header(self):
        return '\n'.join([
            '// Generated from %s; do not edit.' % os.path.basename(self.g.inputs[0]),
            '#pragma once',
            '#include "kit/parse/GrammarData.h"',
            '#include "%s_symbols.h"' % self.name,
            '',
            'namespace %s {' % self.name,
            'extern const kit::GrammarData grammar;',
            '}  // namespace %s' % self.name,
            ''])

    @staticmethod
    def c_string(data):
        out = '"'
        for b in data:
            if b in (0x22, 0x5C):
                out += '\\' + chr(b)
            elif 0x20 <= b < 0x7F and b != 0x3F:
                out += chr(b)
            else:
                out += '\\%03o' % b
        return out + '"'

    @staticmethod
    def int_array(ctype, name, values, per_line=12):
        if not values:
            values = [0]
        rows = []
        for i in range(0, len(values), per_line):
            rows.append('    ' + ', '.join(str(v) for v in values[i:i + per_line]) + ',')
        return 'const %s %s[] = {\n%s\n};\n' % (ctype, name, '\n'.join(rows))

    @classmethod
    def text_block(cls, name, data):
        """A char array of the bytes `data`, written as string literals of 64 bytes each; the
        literal's own NUL byte follows the last."""
        pieces = [cls.c_string(data[i:i + 64]) for i in range(0, len(data), 64)] or ['""']
        return 'const char %s[] =\n    %s;\n' % (name, '\n    '.join(pieces))

    def pair_array(self, ctype, name, first, second, per_line=6):
        if len(first) != len(second):
            raise GrammarError("internal: tables for %s differ in length" % name)
        pairs = list(zip(first, second)) or [(0, 0)]
        rows = []
        for i in range(0, len(pairs), per_line):
            rows.append('    ' + ' '.join('{%d, %d},' % p for p in pairs[i:i + per_line]))
        return 'const %s %s[] = {\n%s\n};\n' % (ctype, name, '\n'.join(rows))

    def tables_source(self):
        g, t = self.g, self.t
        out = ['// Generated from %s; do not edit.' % os.path.basename(g.inputs[0]),
               '#include "%s_grammar.h"' % self.name, '',
               'namespace %s {' % self.name,
               'extern const kit::ReduceAction actionTable[];',
               'namespace {', '']
        for name in ('yypact', 'yydefact', 'yypgoto', 'yydefgoto', 'yytable', 'yycheck', 'yyr1',
                     'yyr2'):
            out.append(self.int_array('kit::TableWord', name, t[name]))
        # Token translation for user numbers -2 .. highest terminal; anything else is undefined.
        translate = [self.internal(u) for u in range(-2, self.highest_terminal + 1)]
        out.append(self.int_array('kit::TableWord', 'translate', translate))
        out.append(self.pair_array('kit::StateRow', 'stateRows', t['yypact'], t['yydefact']))
        for name in ('yycheck', 'yytable'):
            if t[name] and (min(t[name]) < COMB_MIN or max(t[name]) > COMB_MAX):
                raise GrammarError("table %s does not fit the comb's 16 bits" % name)
        out.append(self.pair_array('kit::CombEntry', 'comb', t['yycheck'], t['yytable']))
        out.append(self.pair_array('kit::GotoRow', 'gotoRows', t['yypgoto'], t['yydefgoto']))
        out.append(self.int_array('std::uint32_t', 'shiftFollows', self.shift_follows(), per_line=8))
        out.append(self.pair_array('kit::UnitStep', 'unitSteps', [s for s, _ in self.unit_steps],
                                   [r for _, r in self.unit_steps]))
        out.append(self.int_array('std::int32_t', 'lookaheadSteps',
                                  [self.lookahead_steps.get(s, -1) for s in range(t['YYNSTATES'])]))

        def shape(r):
            return '%d, %d' % (t['yyr2'][r], t['yyr1'][r] - t['YYNTOKENS'])
        rows = ['    {kit::RuleKind::Start, 0, -1, -1, 0, %s},' % shape(r) for r in (0, 1)]
        kinds = {KIND_PRODUCTION: 'Production', KIND_HELPER: 'Helper', KIND_MARKER: 'Marker',
                 KIND_START: 'Start'}
        for r, rule in enumerate(self.rule_info[2:], 2):
            rows.append('    {kit::RuleKind::%s, %d, %d, %d, %d, %s%s},'
                        % (kinds[rule.kind], rule.lhs_symbol if rule.kind == KIND_PRODUCTION else -1,
                           rule.production, rule.action, rule.depth, shape(r),
                           self.value_pass(rule)))
        out.append('const kit::RuleInfo rules[] = {\n%s\n};\n' % '\n'.join(rows))
        names = self.symbol_name_rows()
        # The names as offsets into one block of texts, not as pointers: the block and its offsets
        # need no relocation at load, so their pages stay read-only and shared between processes.
        blob = b''
        starts = []
        for n in range(-2, self.highest_symbol + 1):
            starts.append(len(blob))
            blob += names.get(n, b'') + b'\0'
        out.append(self.int_array('std::uint32_t', 'symbolNameStarts', starts))
        # Each name ends in a NUL byte of its own.
        out.append(self.text_block('symbolNameTexts', blob))
        by_name = sorted(range(-2, self.highest_symbol + 1), key=lambda n: (names.get(n, b''), n))
        out.append(self.int_array('std::int32_t', 'symbolsByName', by_name))
        prefixes = ['0x%016xu' % int.from_bytes(names.get(n, b'')[:8].ljust(8, b'\0'), 'big') for n in by_name]
        out.append('const std::uint64_t symbolNamePrefixes[] = {\n%s\n};\n' % '\n'.join(
            '    ' + ', '.join(prefixes[i:i + 6]) + ',' for i in range(0, len(prefixes), 6)))
        starts = self.start_states()
        out.append('const kit::StartEntry startTable[] = {\n%s\n};\n'
                   % '\n'.join('    {%d, %d},' % s for s in starts))
        out.append('const std::int32_t startGroupBounds[] = {%d};\n' % (len(starts) - 1))
        index, lists = self.expected_lists()
        out.append(self.int_array('std::int32_t', 'expectedIndex', index))
        out.append(self.int_array('std::int32_t', 'expectedLists', lists))
        identifier = self.role_tokens()['identifier']
        area = [self.terminal_number(n, w) for n, w in g.area_a] + [identifier if identifier >= 0 else 1]
        out.append(self.int_array('std::int32_t', 'areaATokens', area))
        # The rows give where each text starts in one block: offsets need no relocation at load.
        krows = []
        ktexts = b''
        for text, token, where in g.keywords:
            krows.append('    {%d, %d, %d},' % (self.terminal_number(token, where), len(text), len(ktexts)))
            ktexts += text + b'\0'
        if not krows:
            krows = ['    {0, 0, 0},']
        out.append('const kit::KeywordEntry keywords[] = {\n%s\n};\n' % '\n'.join(krows))
        out.append(self.text_block('keywordTexts', ktexts))
        image = keyword_image.build([(text, self.terminal_number(token, where)) for text, token, where in g.keywords])
        if image:
            slot_count, entries, texts = image
            irows = ['    {0x%016xu, %d, %d, %d, %d, %d},' % tuple(e) for e in entries]
            out.append('const kit::KeywordImageEntry keywordImageEntries[] = {\n%s\n};\n' % '\n'.join(irows))
            # The texts end in a NUL byte of their own.
            out.append(self.text_block('keywordImageTexts', texts))
            out.append('const kit::KeywordImage keywordImage = {%d, %d, keywordImageEntries, keywordImageTexts};\n'
                       % (slot_count, len(entries)))
        crows = ['    {%s, %d},' % (self.c_string(n.encode()), v) for n, v in g.constants] or ['    {nullptr, 0},']
        out.append('const kit::GrammarConstant grammarConstants[] = {\n%s\n};\n' % '\n'.join(crows))
        out.append('}  // namespace\n')
        roles = self.role_tokens()
        fields = [
            ('name', self.c_string(self.name.encode())),
            ('tables', '{yypact, yydefact, yypgoto, yydefgoto, yytable, yycheck, yyr1, yyr2, translate, '
             '%d, %d, %d, %d, %d, %d, %d, %d, stateRows, comb, gotoRows, shiftFollows, unitSteps, %d, lookaheadSteps}' % (
                 t['YYFINAL'], t['YYLAST'], t['YYNTOKENS'], t['YYNSTATES'], t['YYNRULES'],
                 t['YYPACT_NINF'], t['YYTABLE_NINF'], len(translate), len(self.unit_steps))),
            ('rules', 'rules'),
            ('symbolNameTexts', 'symbolNameTexts'),
            ('symbolNameStarts', 'symbolNameStarts'),
            ('symbolNameCount', str(self.highest_symbol + 3)),
            ('startTable', 'startTable'),
            ('startCount', str(len(starts))),
            ('startGroupBounds', 'startGroupBounds'),
            ('startGroupCount', '1'),
            ('expectedIndex', 'expectedIndex'),
            ('expectedLists', 'expectedLists'),
            ('areaATokens', 'areaATokens'),
            ('keywords', 'keywords'),
            ('keywordCount', str(len(g.keywords))),
            ('keywordTexts', 'keywordTexts'),
            ('constants', 'grammarConstants'),
            ('constantCount', str(len(g.constants))),
            ('highestSymbol', str(self.highest_symbol)),
            ('highestTerminal', str(self.highest_terminal)),
            ('highestState', str(t['YYNSTATES'] - 1)),
            ('tokens', '{%d, %d, %d, %d, %d, %d, %d, %d, 0, %d, -2, %d, %d}' % (
                roles['identifier'], roles['dot_separator'], roles['dbcs'], roles['macro'],
                roles['extension_start'], roles['extension_end'], roles['extension'],
                roles['para_name'], roles['ignored'], roles['integer'], roles['proc_name'])),
            ('actionTable', 'actionTable'),
            ('actionCount', str(self.action_count())),
            ('symbolsByName', 'symbolsByName'),
            ('symbolsByNameCount', str(self.highest_symbol + 3)),
            ('symbolNamePrefixes', 'symbolNamePrefixes'),
            ('actionsComplete', 'true'),
            ('keywordImage', '&keywordImage' if image else 'nullptr'),
        ]
        out.append('const kit::GrammarData grammar = {')
        for fname, value in fields:
            out.append('    /* %s */ %s,' % (fname, value))
        out.append('};\n')
        out.append('}  // namespace %s' % self.name)
        return '\n'.join(out) + '\n'

    def actions_source(self):
        g = self.g
        classes = {fn: g.action_classes.get(fn, DEFAULT_ACTION_CLASS) for fn in g.actions.values()}
        headers = sorted({header for _, header in classes.values()} or {DEFAULT_ACTION_CLASS[1]})
        out = ['// Generated from %s; do not edit.' % os.path.basename(g.inputs[0])]
        out += ['#include "%s"' % header for header in headers]
        out += ['#include "%s_grammar.h"' % self.name, '']
        functions = sorted(set(g.actions.values()))
        by_ns = {}
        for fn in functions:
            ns, _, base = fn.rpartition('::')
            by_ns.setdefault(ns, []).append((base, classes[fn][0]))
        for ns in sorted(by_ns):
            decls = ['void %s(%s& parser);' % (b, cls) for b, cls in by_ns[ns]]
            if ns:
                out.append('namespace %s {' % ns)
                out.extend(decls)
                out.append('}  // namespace %s' % ns)
            else:
                out.extend(decls)
        out.append('')
        out.append('namespace %s {' % self.name)
        out.append('namespace {')
        out.append('// An action as the engine calls it: the parser taken as the class the function takes')
        out.append('// (each function is declared with the parser class its rule set needs).')
        out.append('template <class F>')
        out.append('struct ParserOf;')
        out.append('template <class P>')
        out.append('struct ParserOf<void (*)(P&)> {')
        out.append('  using type = P;')
        out.append('};')
        out.append('template <auto F>')
        out.append('void Run(kit::LrParser& parser) {')
        out.append('  F(static_cast<typename ParserOf<decltype(F)>::type&>(parser));')
        out.append('}')
        out.append('}  // namespace')
        out.append('')
        rows = []
        for n in range(self.action_count()):
            fn = g.actions.get(n)
            rows.append('    %s,' % (('&Run<&::%s>' % fn) if fn else '&kit::LrParser::MissingAction'))
        if not rows:
            rows = ['    &kit::LrParser::MissingAction,']
        out.append('// By action number; a number that has no function reports itself as the engine would.')
        out.append('extern const kit::ReduceAction actionTable[] = {\n%s\n};' % '\n'.join(rows))
        out.append('')
        out.append('}  // namespace %s' % self.name)
        return '\n'.join(out) + '\n'

    def value_pass(self, rule):
        """The trailing fields of a rule's row: the value pass the engine makes itself instead of
        calling the rule's action (a production's final one, or a marker's or helper's in-rule
        one), and the mark of a `part -> part item` rule of a %last_item_only production; nothing
        where both are the defaults."""
        form = None
        if rule.kind != KIND_START and rule.action >= 0:
            form = self.g.value_passes.get(self.g.actions.get(rule.action))
        name = VALUE_PASS_FORMS[form[0]] if form else 'None'
        if rule.keeps_last_item():
            return ', kit::ValuePass::%s, true' % name
        return ', kit::ValuePass::%s' % name if form else ''

    def action_count(self):
        """One past the highest action number that a rule or a function names: the table covers
        every number a rule can call, so that the engine calls by number with no test."""
        numbers = set(self.g.actions)
        numbers.update(rule.action for rule in self.rules if rule.action >= 0)
        return max(numbers) + 1 if numbers else 0


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('grammar')
    ap.add_argument('--name', required=True, help='C++ identifier of the grammar bundle')
    ap.add_argument('--out', required=True, help='directory for the generated files')
    ap.add_argument('--bison', default='bison')
    ap.add_argument('--depfile', help='write a make-style dependency file')
    args = ap.parse_args(argv)
    try:
        g = read_grammar(args.grammar)
        conv = Converter(g, args.name)
        conv.expand()
        conv.check_actions()
        os.makedirs(args.out, exist_ok=True)
        conv.run_bison(args.bison, args.out)
        conv.check_immediate()
        conv.fold_empty_helpers()
        conv.fold_unit_gotos()
        conv.check_empty_gotos()
        conv.check_default_rows()
        conv.write(args.out)
        if args.depfile:
            with open(args.depfile, 'w', encoding='utf-8') as f:
                f.write('%s: %s\n' % (os.path.join(args.out, args.name + '_tables.cpp'),
                                      ' '.join(g.inputs)))
    except (GrammarError, OSError) as e:
        sys.stderr.write('cobolgram: error: %s\n' % e)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
