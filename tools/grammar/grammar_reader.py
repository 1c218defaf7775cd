"""Reads grammar files (*.grammar) into a Grammar: declarations and productions with regular
right-hand sides. Includes are resolved here, so that %replace and %drop see the included rules."""

import os
import re


class GrammarError(Exception):
    pass


# Right-hand-side tree. A production's right-hand side is a Choice of Seq alternatives.
class Sym:
    def __init__(self, name, where):
        self.name = name
        self.where = where


class Act:
    def __init__(self, number, unmapped=None):
        self.number = number
        # Where an include left this home number of its rule set without a number of the
        # includer's (a kept production must not carry it).
        self.unmapped = unmapped


class Hook:
    """A named place for a dialect's own action inside a shared production; each grammar binds
    it (%hook NAME N, or none)."""

    def __init__(self, name, where):
        self.name = name
        self.where = where


class Prec:
    def __init__(self, name):
        self.name = name


class Range:
    """lo..hi: every symbol numbered lo to hi. A bound is a number or a symbol's name; the
    converter resolves the bounds and, for nonterminals, writes the range as a choice."""

    def __init__(self, lo, hi, where=None):
        self.lo = lo
        self.hi = hi
        self.where = where


class Seq:
    def __init__(self, items):
        self.items = items


class Choice:
    def __init__(self, alternatives):
        self.alternatives = alternatives


class Opt:
    def __init__(self, body):
        self.body = body


class Repeat:
    def __init__(self, body, at_least_one):
        self.body = body
        self.at_least_one = at_least_one


class Production:
    def __init__(self, lhs, rhs, where):
        self.lhs = lhs
        self.rhs = rhs
        self.where = where
        # %last_item_only: its repetitions keep only their first value and their last item's
        # values on the parser's value stack.
        self.last_item_only = False


class Grammar:
    def __init__(self):
        self.terminals = {}        # name -> number
        self.terminal_names = {}   # number -> name for the symbol-name table
        self.terminal_alias = {}   # name -> C++ identifier for the symbols header
        self.nonterminals = {}     # name -> number (None until numbered)
        self.no_production = set()
        self.tail = []             # (name, where): nonterminals numbered in order from tail_base
        self.tail_base = None      # (number, where)
        self.numbered_at = {}      # nonterminal -> where its number was given
        self.productions = []
        self.keywords = []         # (text, token name)
        self.starts = []
        self.area_a = []
        self.constants = []        # (name, value)
        self.ignore = None
        self.precedence = []       # (assoc, [names])
        self.expect = 0
        self.expect_rr = 0
        self.unused_actions = None
        self.unmapped_actions = None   # (set of numbers or 'any', where)
        self.action_sources = []   # (path, where): C++ files whose "X"_sym names are checked
        self.absent = {}           # symbol name -> where: named by action code, lacked by design
        self.actions = {}          # number -> function name
        self.action_where = {}     # number -> (where, how): how names the renumbering or is None
        self.home_numbers = set()  # the home actions of the included rule sets, as this grammar numbers them
        self.action_classes = {}   # function -> (class, header): the parser class it takes
        self.value_passes = {}     # function -> (form, where): a function that only sets $$'s value word
        self.roles = {}            # role -> token name
        self.hooks = {}            # hook name -> (action number or None, where)
        self.hooks_named = set()   # hook names that productions write
        self.immediate = {}        # action -> where: actions that must run before the next scan
        self.rewrites_lookahead = {}  # action -> where: actions that may rewrite the held lookahead
        self.inputs = []


_TOKEN_RE = re.compile(r'''
    (?P<ws>[ \t\r]+)
  | (?P<nl>\n)
  | (?P<comment>//[^\n]*|\#[^\n]*)
  | (?P<directive>%[A-Za-z_][A-Za-z0-9_-]*)
  | (?P<string>"(?:[^"\\\n]|\\.)*")
  | (?P<action>\{\s*-?[0-9]+\s*\})
  | (?P<hook>\{\s*[A-Za-z_][A-Za-z0-9_]*\s*\})
  | (?P<range>(?:[0-9]+|[A-Za-z_][A-Za-z0-9_]*)\.\.(?:[0-9]+|[A-Za-z_][A-Za-z0-9_]*))
  | (?P<arrow><-)
  | (?P<word>[A-Za-z_$][A-Za-z0-9_$-]*(?:::[A-Za-z_][A-Za-z0-9_]*)*|-?[0-9]+)
  | (?P<punct>[()|\[\]*+;:=])
''', re.VERBOSE)


def _unescape(text):
    body = text[1:-1]
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c == '\\' and i + 1 < len(body):
            n = body[i + 1]
            if n == 'x':
                m = re.match(r'[0-9A-Fa-f]{1,2}', body[i + 2:])
                if not m:
                    raise GrammarError("bad \\x escape in %s" % text)
                out.append(int(m.group(0), 16))
                i += 2 + len(m.group(0))
                continue
            out.extend({'n': b'\n', 't': b'\t', '\\': b'\\', '"': b'"'}.get(n, n.encode()))
            i += 2
            continue
        out.extend(c.encode('utf-8'))
        i += 1
    return bytes(out)


def tokenize(text, path):
    tokens = []
    line = 1
    pos = 0
    while pos < len(text):
        m = _TOKEN_RE.match(text, pos)
        if not m:
            raise GrammarError("%s:%d: unexpected character %r" % (path, line, text[pos]))
        kind = m.lastgroup
        value = m.group(kind)
        if kind == 'nl':
            tokens.append(('nl', '\n', line))
            line += 1
        elif kind not in ('ws', 'comment'):
            tokens.append((kind, value, line))
        pos = m.end()
    tokens.append(('nl', '\n', line))
    tokens.append(('eof', '', line))
    return tokens


DEFAULT_ACTION_CLASS = ("CCobolParser", "frame/parser/CCobolParser.h")
# What a %value_pass function sets $$'s value word to, as kit::ValuePass names it: $1's, $last's,
# or null. The engine makes such a production's reduction itself, with no call.
VALUE_PASS_FORMS = {'first': 'First', 'last': 'Last', 'null': 'Null'}


class _Renumbering:
    """How an include renumbers the rule set it reads: the map from the set's own (home) action
    numbers to the includer's. A rule set declares its home range with %home; numbers outside it
    (the shared core actions it runs) keep their numbers."""

    def __init__(self, pairs, where):
        self.pairs = pairs      # [(lo, hi, new_lo)]
        self.where = where      # the include that gives it
        self.file = None        # the file it includes
        self.home = None        # (lo, hi), once the included file declares it

    def lookup(self, number):
        for lo, hi, new in self.pairs:
            if lo <= number <= hi:
                return new + number - lo
        return None

    def describe(self):
        return '%%renumber at %s' % self.where


class _Reader:
    def __init__(self, grammar, path, include_stack, renumberings=(), action_class=DEFAULT_ACTION_CLASS):
        self.g = grammar
        self.path = path
        self.include_stack = include_stack
        # The class the functions of the %action directives that follow take: an included file
        # starts with its includer's, and its own %action_class ends with the file.
        self.action_class = action_class
        # The number of the next %token without a number: set by the include of a word list
        # (%tokens-from N), so that each grammar numbers the same words in the same order.
        self.next_token = None
        # Innermost last: a number read here passes each one outward.
        self.renumberings = list(renumberings)
        with open(path, encoding='utf-8') as f:
            self.toks = tokenize(f.read(), path)
        self.i = 0
        self.replaced = set()

    def where(self):
        return "%s:%d" % (self.path, self.toks[self.i][2])

    def fail(self, msg):
        raise GrammarError("%s: %s" % (self.where(), msg))

    def peek(self):
        return self.toks[self.i]

    def next(self):
        t = self.toks[self.i]
        self.i += 1
        return t

    def skip_newlines(self):
        while self.peek()[0] == 'nl':
            self.i += 1

    def line_args(self):
        args = []
        while self.peek()[0] not in ('nl', 'eof'):
            args.append(self.next())
        return args

    def read(self):
        while True:
            self.skip_newlines()
            kind, value, _ = self.peek()
            if kind == 'eof':
                return
            if kind == 'directive':
                self.next()
                self.directive(value)
            elif kind == 'word':
                self.production(replace=False)
            else:
                self.fail("expected a directive or a production, found %r" % value)

    # -- directives ---------------------------------------------------------------------------

    def directive(self, name):
        if name == '%replace':
            self.production(replace=True)
            return
        args = self.line_args()
        values = [v for _, v, _ in args]
        g = self.g
        if name == '%token':
            self.token_decl(args)
        elif name == '%nonterm':
            if len(values) not in (1, 2):
                self.fail("%nonterm NAME [NUMBER]")
            number = int(values[1]) if len(values) == 2 else None
            old = g.nonterminals.get(values[0])
            if old is not None and number is not None and old != number:
                self.fail("nonterminal %s numbered %d and %d" % (values[0], old, number))
            g.nonterminals[values[0]] = number if number is not None else old
            if number is not None:
                g.numbered_at.setdefault(values[0], self.where())
        elif name == '%tail':
            known = {n for n, _ in g.tail}
            for v in values:
                if v in known:
                    self.fail("%%tail names %s twice" % v)
                known.add(v)
                g.tail.append((v, self.where()))
                g.nonterminals.setdefault(v, None)
        elif name == '%tail-base':
            if len(values) != 1:
                self.fail("%tail-base NUMBER")
            if g.tail_base is not None:
                self.fail("%%tail-base given twice (first at %s)" % g.tail_base[1])
            g.tail_base = (int(values[0]), self.where())
        elif name == '%keyword':
            if len(args) != 2 or args[0][0] != 'string':
                self.fail('%keyword "text" TOKEN')
            g.keywords.append((_unescape(values[0]), values[1], self.where()))
        elif name == '%start':
            g.starts.extend(values)
        elif name == '%area_a':
            g.area_a.extend((v, self.where()) for v in values)
        elif name == '%const':
            if len(values) != 2:
                self.fail("%const NAME VALUE")
            g.constants.append((values[0], int(values[1], 0)))
        elif name == '%ignore':
            g.ignore = (values[0], self.where())
        elif name in ('%left', '%right', '%nonassoc', '%precedence'):
            g.precedence.append((name[1:], values, self.where()))
        elif name == '%expect':
            g.expect = int(values[0])
        elif name == '%expect-rr':
            g.expect_rr = int(values[0])
        elif name == '%include':
            self.include(values)
        elif name == '%drop':
            if len(args) == 2 and args[1][0] == 'action':
                self.drop_alternative(values[0], self.action_number(values[1]), [])
                return
            for v in values:
                before = len(g.productions)
                g.productions = [p for p in g.productions if p.lhs != v]
                if len(g.productions) == before:
                    self.fail("%%drop %s: no productions to drop" % v)
        elif name == '%unused-actions':
            # may run over several lines: each adds to the list
            listed = g.unused_actions[0] if g.unused_actions else set()
            g.unused_actions = (listed | set(int(v) for v in values),
                                g.unused_actions[1] if g.unused_actions else self.where())
        elif name == '%unmapped-actions':
            g.unmapped_actions = ('any' if values == ['any'] else set(int(v) for v in values), self.where())
        elif name == '%action_sources':
            for kind, v, _ in args:
                if kind != 'string':
                    self.fail('%action_sources "file.cpp" ...')
                path = os.path.normpath(os.path.join(os.path.dirname(self.path), _unescape(v).decode()))
                if not os.path.exists(path):
                    self.fail("cannot read action source %s" % path)
                g.action_sources.append((path, self.where()))
                g.inputs.append(path)
        elif name == '%absent':
            for v in values:
                g.absent[v] = self.where()
        elif name == '%action':
            if len(values) != 2:
                self.fail("%action NUMBER FUNCTION")
            number, how = self.renumber(int(values[0]))
            if number is None:
                return  # a home number the includer does not take: no function of its own
            if number in g.actions:
                old_where, old_how = g.action_where[number]
                if old_how or how:
                    self.fail("action %d mapped here%s and at %s%s" % (
                        number, ' (%s)' % how if how else '', old_where,
                        ' (%s)' % old_how if old_how else ''))
                if g.actions[number] != values[1]:
                    self.fail("action %d mapped to %s and %s" % (number, g.actions[number], values[1]))
            g.actions[number] = values[1]
            g.action_where[number] = (self.where(), how)
            old_class = g.action_classes.setdefault(values[1], self.action_class)
            if old_class != self.action_class:
                self.fail("%s takes %s here and %s elsewhere" % (values[1], self.action_class[0], old_class[0]))
        elif name == '%home':
            self.home(args)
        elif name == '%hook':
            if len(values) != 2 or not (values[1].isdigit() or values[1] == 'none'):
                self.fail("%hook NAME NUMBER|none")
            bound = None if values[1] == 'none' else int(values[1])
            if values[0] in g.hooks and g.hooks[values[0]][0] != bound:
                self.fail("hook %s bound twice (first at %s)" % (values[0], g.hooks[values[0]][1]))
            g.hooks[values[0]] = (bound, self.where())
        elif name == '%action_class':
            if len(args) != 2 or args[1][0] != 'string':
                self.fail('%action_class CLASS "header.h"')
            self.action_class = (values[0], _unescape(values[1]).decode())
        elif name == '%value_pass':
            if len(values) != 2 or values[1] not in VALUE_PASS_FORMS:
                self.fail("%%value_pass FUNCTION %s" % '|'.join(VALUE_PASS_FORMS))
            old = g.value_passes.setdefault(values[0], (values[1], self.where()))
            if old[0] != values[1]:
                self.fail("%s passes %s here and %s at %s" % (values[0], values[1], old[0], old[1]))
        elif name == '%last_item_only':
            if not values:
                self.fail("%last_item_only NAME ...")
            for v in values:
                marked = [p for p in g.productions if p.lhs == v]
                if not marked:
                    self.fail("%%last_item_only %s: no productions of that name so far" % v)
                for p in marked:
                    p.last_item_only = True
        elif name in ('%immediate', '%rewrites_lookahead'):
            marked = g.immediate if name == '%immediate' else g.rewrites_lookahead
            for v in values:
                number, _ = self.renumber(int(v))
                if number is not None:
                    marked[number] = self.where()
        elif name == '%role':
            if len(values) != 2:
                self.fail("%role ROLE TOKEN")
            g.roles[values[0]] = (values[1], self.where())
        else:
            self.fail("unknown directive %s" % name)

    def token_decl(self, args):
        if len(args) == 1 and self.next_token is not None:
            args = args + [('word', str(self.next_token), 0)]
            self.next_token += 1
        if len(args) not in (2, 3) or not args[1][1].isdigit():
            self.fail('%token NAME NUMBER [ALIAS] (the number left out only in a file included with '
                      '%tokens-from)')
        kind, name, _ = args[0]
        number = int(args[1][1])
        g = self.g
        if kind == 'string':
            shown = _unescape(name)
            key = name
        else:
            shown = name.encode()
            key = name
        if key in g.terminals and g.terminals[key] != number:
            self.fail("token %s numbered %d and %d" % (name, g.terminals[key], number))
        if number in g.terminal_names and g.terminal_names[number] != shown:
            other = [k for k, n in g.terminals.items() if n == number]
            self.fail("token number %d given to %s and %s" % (number, other[0] if other else '?', name))
        g.terminals[key] = number
        g.terminal_names[number] = shown
        if len(args) == 3:
            g.terminal_alias[key] = args[2][1]
        elif kind == 'word':
            g.terminal_alias[key] = name

    def home(self, args):
        if len(args) != 1 or args[0][0] != 'range' or not args[0][1].replace('..', '').isdigit():
            self.fail("%home LO..HI")
        lo, hi = (int(v) for v in args[0][1].split('..'))
        inner = self.renumberings[-1] if self.renumberings else None
        if inner is not None and inner.home is None and inner.file == self.path:
            inner.home = (lo, hi)
            for plo, phi, _ in inner.pairs:
                if plo < lo or phi > hi:
                    raise GrammarError("%s: %%renumber maps %d..%d, outside the home range %d..%d of %s"
                                       % (inner.where, plo, phi, lo, hi, self.path))
        for n in range(lo, hi + 1):
            number, _ = self.renumber(n)
            if number is not None:
                self.g.home_numbers.add(number)

    def action_number(self, text):
        number, how = self.renumber(int(text.strip('{} \t')))
        if number is None:
            self.fail("action %s is a home number that this include leaves unmapped (%s)" % (text, how))
        return number

    def drop_alternative(self, lhs, number, replacement):
        """Takes out the one top-level alternative of lhs that runs action number and puts the
        replacement alternatives at its place, so that a grammar changes one form without
        restating the forms it keeps."""
        found = [(p, k) for p in self.g.productions if p.lhs == lhs
                 for k, alt in enumerate(p.rhs.alternatives) if any(a.number == number for a in acts_of(alt))]
        if not found:
            self.fail("no alternative of %s runs action %d" % (lhs, number))
        if len(found) > 1:
            self.fail("%d alternatives of %s run action %d (%s)"
                      % (len(found), lhs, number, ', '.join(p.where for p, _ in found)))
        p, k = found[0]
        p.rhs.alternatives[k:k + 1] = replacement
        # What the new alternatives' actions read is not what %last_item_only was checked against.
        if replacement:
            p.last_item_only = False
        if not p.rhs.alternatives or replacement:
            self.g.productions.remove(p)
        if replacement:
            # A replaced production goes to the end, as a whole %replace puts it.
            self.g.productions.append(p)

    def renumber(self, number):
        """The number an action read here has in the grammar, and how it got it (None when it
        kept its number); (None, how) for a home number that an include leaves unmapped."""
        how = None
        for r in reversed(self.renumberings):
            if r.home is None:
                self.fail("%s renumbers %s, which names action %d before its %%home"
                          % (r.describe(), r.file, number))
            if not r.home[0] <= number <= r.home[1]:
                continue
            new = r.lookup(number)
            if new is None:
                return None, r.describe()
            if new != number:
                how = '%d by the %s' % (number, r.describe())
            number = new
        return number, how

    def include(self, values):
        renumbering = None
        tokens_from = None
        if len(values) > 1 and values[1] == '%renumber':
            renumbering = self.renumbering(values[2:])
            values = values[:1]
        elif len(values) == 3 and values[1] == '%tokens-from' and values[2].isdigit():
            tokens_from = int(values[2])
            values = values[:1]
        if len(values) != 1:
            self.fail('%include "file" [%renumber LO..HI=NEW ... | %tokens-from N]')
        rel = _unescape(values[0]).decode() if values[0].startswith('"') else values[0]
        path = os.path.normpath(os.path.join(os.path.dirname(self.path), rel))
        if path in self.include_stack:
            self.fail("%s includes itself" % path)
        if not os.path.exists(path):
            self.fail("cannot read included file %s" % path)
        self.g.inputs.append(path)
        stack = self.renumberings
        if renumbering is not None:
            renumbering.file = path
            stack = stack + [renumbering]
        reader = _Reader(self.g, path, self.include_stack + [path], stack, self.action_class)
        reader.next_token = tokens_from
        reader.read()
        if renumbering is not None and renumbering.home is None:
            raise GrammarError("%s: %%renumber of %s, which declares no %%home range"
                               % (renumbering.where, path))

    def renumbering(self, words):
        # LO..HI=NEW or N=NEW, as words: '567..591' '=' '575'.
        pairs = []
        i = 0
        while i < len(words):
            if i + 3 > len(words):
                self.fail("%%renumber: expected LO..HI=NEW at %s" % ' '.join(words[i:]))
            source, eq, target = words[i:i + 3]
            if eq != '=' or not target.isdigit():
                self.fail("%%renumber: expected LO..HI=NEW at %s" % ' '.join(words[i:i + 3]))
            lo, _, hi = source.partition('..')
            if not lo.isdigit() or not (hi or lo).isdigit():
                self.fail("%%renumber: expected LO..HI=NEW at %s" % ' '.join(words[i:i + 3]))
            lo, hi = int(lo), int(hi or lo)
            if hi < lo:
                self.fail("%%renumber: empty range %s" % source)
            for plo, phi, _ in pairs:
                if lo <= phi and plo <= hi:
                    self.fail("%%renumber maps %d..%d twice" % (max(lo, plo), min(hi, phi)))
            pairs.append((lo, hi, int(target)))
            i += 3
        if not pairs:
            self.fail("%renumber without a range")
        return _Renumbering(pairs, self.where())

    # -- productions --------------------------------------------------------------------------

    def production(self, replace):
        self.skip_newlines()
        where = self.where()
        kind, lhs, _ = self.next()
        if kind != 'word':
            self.fail("expected a nonterminal name")
        one_form = None
        if replace and self.peek()[0] == 'action':
            one_form = self.action_number(self.next()[1])
        if self.next()[0] != 'arrow':
            self.fail("expected <- after %s" % lhs)
        rhs = self.choice(top=True)
        if self.next()[1] != ';':
            self.fail("expected ; at the end of the production of %s" % lhs)
        g = self.g
        if one_form is not None:
            self.i -= 1  # failures name the production's last line
            self.drop_alternative(lhs, one_form, rhs.alternatives)
            self.i += 1
            return
        if replace and lhs not in self.replaced:
            before = len(g.productions)
            g.productions = [p for p in g.productions if p.lhs != lhs]
            if len(g.productions) == before:
                raise GrammarError("%s: %%replace %s: no production to replace" % (where, lhs))
            self.replaced.add(lhs)
        g.productions.append(Production(lhs, rhs, where))
        if lhs not in g.nonterminals:
            g.nonterminals[lhs] = None

    def choice(self, top=False):
        alternatives = [self.sequence()]
        while self.peek_skipping_nl()[1] == '|':
            self.skip_newlines()
            self.next()
            alternatives.append(self.sequence())
        return Choice(alternatives)

    def peek_skipping_nl(self):
        j = self.i
        while self.toks[j][0] == 'nl':
            j += 1
        return self.toks[j]

    def sequence(self):
        items = []
        while True:
            self.skip_newlines()
            kind, value, _ = self.peek()
            if kind == 'punct' and value in '|);]':
                break
            if kind == 'eof':
                self.fail("unexpected end of file in a production")
            self.next()
            if kind in ('word', 'string'):
                item = Sym(value, self.where())
            elif kind == 'action':
                number, how = self.renumber(int(value.strip('{} \t')))
                if number is None:
                    items.append(Act(int(value.strip('{} \t')), unmapped='%s (%s)' % (self.where(), how)))
                else:
                    items.append(Act(number))
                continue
            elif kind == 'hook':
                name = value.strip('{} \t')
                self.g.hooks_named.add(name)
                items.append(Hook(name, self.where()))
                continue
            elif kind == 'range':
                lo, hi = value.split('..')
                item = Range(int(lo) if lo.isdigit() else lo, int(hi) if hi.isdigit() else hi, self.where())
            elif kind == 'directive' and value == '%prec':
                items.append(Prec(self.next()[1]))
                continue
            elif value == '(':
                item = self.choice()
                if self.next()[1] != ')':
                    self.fail("expected )")
            elif value == '[':
                item = Opt(self.choice())
                if self.next()[1] != ']':
                    self.fail("expected ]")
            else:
                self.fail("unexpected %r in a production" % value)
            while self.peek()[0] == 'punct' and self.peek()[1] in '*+':
                item = Repeat(item, self.next()[1] == '+')
            items.append(item)
        return Seq(items)


def leaves(node):
    """The items of a right-hand side that are no structure (symbols, ranges, actions, hooks,
    %prec), in the order they are written."""
    if isinstance(node, Choice):
        for a in node.alternatives:
            yield from leaves(a)
    elif isinstance(node, Seq):
        for a in node.items:
            yield from leaves(a)
    elif isinstance(node, (Opt, Repeat)):
        yield from leaves(node.body)
    else:
        yield node


def acts_of(node):
    """The actions written in a right-hand side, in order."""
    return (item for item in leaves(node) if isinstance(item, Act))


def read_grammar(path):
    g = Grammar()
    g.inputs.append(os.path.normpath(path))
    _Reader(g, os.path.normpath(path), [os.path.normpath(path)]).read()
    return g
