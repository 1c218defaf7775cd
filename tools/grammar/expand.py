"""Expands regular right-hand sides into plain rules for Bison.

Choices and optional parts are multiplied out inline while a production stays within
INLINE_BOUND alternatives; beyond that, and for every repetition, a transparent helper
nonterminal is made (left-recursive for repetition). An in-rule action becomes an empty marker
nonterminal, one per (production, action, depth to the frame start). Depth counts the state
entries between the frame start and the marker, which is static because a helper occupies one
entry however much it matched. A helper that holds markers therefore exists once per depth at
which it is used.

A marker that only ever ends alternatives of helpers is folded into them: the helper's
reduction follows the marker's at once, on the same lookahead, so it runs the action in the
marker's place (with the marker's depth) and the parser makes one reduction instead of two."""

import collections

from grammar_reader import Act, Choice, GrammarError, Opt, Prec, Range, Repeat, Seq, Sym

INLINE_BOUND = 64

KIND_PRODUCTION = 0
KIND_HELPER = 1
KIND_MARKER = 2
KIND_START = 3


class Rule:
    """One Bison rule: lhs is a Bison symbol name, rhs a list of Bison symbol names."""

    def __init__(self, lhs, rhs, kind, production, lhs_symbol=-1, action=-1, depth=0, prec=None,
                 where='', last_item_only=False):
        self.lhs = lhs
        self.rhs = rhs
        self.kind = kind
        self.production = production
        self.lhs_symbol = lhs_symbol
        self.action = action
        self.depth = depth
        self.prec = prec
        self.where = where
        # A repetition's `part -> part item` of a %last_item_only production: its reduction
        # keeps only the first value of the part and the item's values.
        self.last_item_only = last_item_only

    def keeps_last_item(self):
        # An item that holds no symbol (only a folded action) has no values to move.
        return self.last_item_only and len(self.rhs) >= 2


class _Helper:
    def __init__(self, node, kind):
        self.node = node
        self.kind = kind    # 'group', 'star' or 'plus'


def _has_action(node):
    if isinstance(node, Act):
        return True
    if isinstance(node, Seq):
        return any(_has_action(i) for i in node.items)
    if isinstance(node, Choice):
        return any(_has_action(a) for a in node.alternatives)
    if isinstance(node, (Opt, Repeat)):
        return _has_action(node.body)
    return False


class Expander:
    def __init__(self, resolve):
        # resolve(Sym) -> Bison name of a terminal or nonterminal; resolve_range(lo, hi) -> names
        self.resolve = resolve
        self.rules = []
        self.helpers = {}
        self.markers = {}
        self.used_actions = set()
        self.resolve_range = None

    # Returns a list of alternatives; each is (items, prec) with items Bison names, Act or _Helper.
    def alternatives(self, node):
        if isinstance(node, Choice):
            out = []
            for alt in node.alternatives:
                out.extend(self.alternatives(alt))
            return out
        if isinstance(node, Seq):
            partial = [([], None)]
            for item in node.items:
                if isinstance(item, Prec):
                    partial = [(items, item.name) for items, _ in partial]
                    continue
                if isinstance(item, Act):
                    partial = [(items + [item], prec) for items, prec in partial]
                    continue
                choices = self.alternatives(item)
                if len(choices) > 1 and len(partial) * len(choices) > INLINE_BOUND:
                    choices = [([_Helper(item, 'group')], None)]
                partial = [(a + b, pb if pb is not None else pa)
                           for a, pa in partial for b, pb in choices]
            return partial
        if isinstance(node, Opt):
            return [([], None)] + self.alternatives(node.body)
        if isinstance(node, Repeat):
            return [([_Helper(node.body, 'plus' if node.at_least_one else 'star')], None)]
        if isinstance(node, Sym):
            return [([self.resolve(node)], None)]
        if isinstance(node, Range):
            return [([name], None) for name in self.resolve_range(node.lo, node.hi)]
        raise GrammarError("internal: unknown node %r" % node)

    def marker(self, production, action, depth):
        key = (production.index, action, depth)
        name = self.markers.get(key)
        if name is None:
            name = "act.%s.%d.%d.%d" % (production.lhs, production.index, action, depth)
            self.markers[key] = name
            self.rules.append(Rule(name, [], KIND_MARKER, production.index, action=action, depth=depth,
                                   where=production.where))
        self.used_actions.add(action)
        return name

    def helper(self, production, helper, depth):
        # Only a helper with markers inside depends on where it stands.
        key = (production.index, id(helper.node), helper.kind, depth if _has_action(helper.node) else None)
        name = self.helpers.get(key)
        if name is not None:
            return name
        name = "part.%s.%d.%d" % (production.lhs, len(self.helpers), depth)
        self.helpers[key] = name
        body = self.alternatives(helper.node)
        if helper.kind == 'group':
            for items, prec in body:
                self.emit(production, name, items, depth, KIND_HELPER, prec)
        else:
            if helper.kind == 'star':
                self.rules.append(Rule(name, [], KIND_HELPER, production.index, where=production.where))
            else:
                for items, prec in body:
                    self.emit(production, name, items, depth, KIND_HELPER, prec)
            for items, prec in body:
                self.emit(production, name, items, depth + 1, KIND_HELPER, prec, prefix=[name],
                          last_item_only=production.last_item_only)
        return name

    def emit(self, production, lhs, items, depth, kind, prec, prefix=(), trailing_marker=False,
             last_item_only=False):
        """Turns one alternative into a Bison rule. For a real production a trailing action is
        the final action, unless trailing_marker says it runs as a marker; any other action
        becomes a marker."""
        final = -1
        if kind == KIND_PRODUCTION and items and isinstance(items[-1], Act) and not trailing_marker:
            final = items[-1].number
            self.used_actions.add(final)
            items = items[:-1]
        rhs = list(prefix)
        position = depth
        for item in items:
            if isinstance(item, Act):
                rhs.append(self.marker(production, item.number, position))
            elif isinstance(item, _Helper):
                rhs.append(self.helper(production, item, position))
            else:
                rhs.append(item)
            position += 1
        if kind == KIND_PRODUCTION:
            self.rules.append(Rule(lhs, rhs, kind, production.index, lhs_symbol=production.number,
                                   action=final, prec=prec, where=production.where))
        else:
            self.rules.append(Rule(lhs, rhs, kind, production.index, prec=prec, where=production.where,
                                   last_item_only=last_item_only))

    def expand(self, production, lhs_name):
        alternatives = self.alternatives(production.rhs)
        # An action that ends one alternative and stands in-rule at the same place of another
        # (A {n} and A {n} B) runs as the one marker in both; the shorter alternative then ends
        # without a final action. As a final action it would make the parser choose between two
        # reductions before the token that tells A {n} from A {n} B (reduce/reduce), where the
        # marker leaves a shift/reduce choice that precedence can settle.
        in_rule = {(item.number, position) for items, _ in alternatives
                   for position, item in enumerate(items[:-1]) if isinstance(item, Act)}
        for items, prec in alternatives:
            trailing = bool(items) and isinstance(items[-1], Act) and (items[-1].number, len(items) - 1) in in_rule
            self.emit(production, lhs_name, items, 0, KIND_PRODUCTION, prec, trailing_marker=trailing)

    def fold_trailing_markers(self):
        """Moves the action of every marker whose uses all end a helper alternative into those
        helper rules, and drops the marker. Between the marker's reduction and the helper's
        the parser shifts nothing and reduces nothing else, and the marker adds no value: the
        action sees the same stack, values and lookahead."""
        markers = {r.lhs: r for r in self.rules if r.kind == KIND_MARKER}
        uses = collections.defaultdict(list)
        for rule in self.rules:
            for position, symbol in enumerate(rule.rhs):
                if symbol in markers:
                    uses[symbol].append((rule, position))
        folded = set()
        for name, places in uses.items():
            if not all(rule.kind == KIND_HELPER and rule.action < 0 and position == len(rule.rhs) - 1
                       for rule, position in places):
                continue
            marker = markers[name]
            for rule, _ in places:
                rule.rhs = rule.rhs[:-1]
                rule.action = marker.action
                rule.depth = marker.depth
            folded.add(name)
        self.rules = [r for r in self.rules if r.lhs not in folded]
