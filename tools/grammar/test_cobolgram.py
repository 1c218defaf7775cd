"""Tests of the grammar converter: expansion into Bison rules, composition, the action-set check,
and conflicts that must fail the build with a counterexample."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import keyword_image  # noqa: E402
from cobolgram import Converter, default_goto_landings, states_without_moves  # noqa: E402
from expand import KIND_HELPER, KIND_MARKER, KIND_PRODUCTION  # noqa: E402
from grammar_reader import GrammarError, read_grammar  # noqa: E402

BISON = os.environ.get('BISON', 'bison')

# The small grammars of these tests map no functions to most of their actions.
HEADER = """
%unmapped-actions any
%token identifier_lex 1
%token A 35
%token B 36
%token C 37
%token END-X 38
%token IF 39
%token THEN 40
%token ELSE 41
%nonterm top 100
%nonterm x 101
%start top
"""


class GrammarFiles:
    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()

    def write(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(textwrap.dedent(text))
        return path


def convert(path, run_bison=False, out=None):
    conv = Converter(read_grammar(path), 'g')
    conv.expand()
    conv.check_actions()
    if run_bison:
        conv.run_bison(BISON, out)
    return conv


def rules_of(conv, production_lhs):
    return [r for r in conv.rules if r.kind == KIND_PRODUCTION and r.lhs == production_lhs]


def in_rule_actions(conv):
    """(action, depth) of every in-rule action: those of markers and of the helpers that an
    action ends."""
    return sorted((r.action, r.depth) for r in conv.rules
                  if r.kind == KIND_MARKER or (r.kind == KIND_HELPER and r.action >= 0))


class ExpansionTest(unittest.TestCase):
    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def grammar(self, body):
        return self.files.write('t.grammar', HEADER + body)

    def test_optional_part_multiplies_out_and_markers_take_their_depth(self):
        conv = convert(self.grammar("top <- A [B] {5} C {6} ;"))
        rules = rules_of(conv, 'top')
        self.assertEqual(len(rules), 2)
        self.assertEqual({r.action for r in rules}, {6})
        markers = {(r.action, r.depth) for r in conv.rules if r.kind == KIND_MARKER}
        self.assertEqual(markers, {(5, 1), (5, 2)})

    def test_expansions_of_one_production_share_a_marker(self):
        conv = convert(self.grammar("top <- A (B | C) {7} identifier_lex {8} ;"))
        self.assertEqual(len(rules_of(conv, 'top')), 2)
        self.assertEqual([(r.action, r.depth) for r in conv.rules if r.kind == KIND_MARKER], [(7, 2)])

    def test_action_ending_one_form_and_inside_another_is_one_marker(self):
        conv = convert(self.grammar("top <- A {5} [B {6}] ;"))
        self.assertEqual(sorted(r.action for r in rules_of(conv, 'top')), [-1, 6])
        self.assertEqual([(r.action, r.depth) for r in conv.rules if r.kind == KIND_MARKER], [(5, 1)])

    def test_repetition_is_a_left_recursive_helper_owned_by_its_production(self):
        conv = convert(self.grammar("top <- A (B {3})* C {4} ;"))
        helpers = [r for r in conv.rules if r.kind == KIND_HELPER]
        self.assertEqual(len(helpers), 2)
        empty = [r for r in helpers if not r.rhs]
        recursive = [r for r in helpers if r.rhs and r.rhs[0] == r.lhs]
        self.assertEqual(len(empty), 1)
        self.assertEqual(len(recursive), 1)
        # The action after B inside the repetition stands after A, the helper and B; it ends the
        # helper's alternative, so the helper runs it and there is no marker.
        self.assertEqual(in_rule_actions(conv), [(3, 3)])
        self.assertEqual([r for r in conv.rules if r.kind == KIND_MARKER], [])

    def test_helper_without_markers_is_shared_across_depths(self):
        conv = convert(self.grammar("top <- [A] B* C {1} ;"))
        self.assertEqual(len({r.lhs for r in conv.rules if r.kind == KIND_HELPER}), 1)
        conv = convert(self.grammar("top <- [A] (B {2})* C {1} ;"))
        self.assertEqual(len({r.lhs for r in conv.rules if r.kind == KIND_HELPER}), 2)

    def test_one_or_more_starts_with_one_element(self):
        conv = convert(self.grammar("top <- (B {3})+ {4} ;"))
        helpers = [r for r in conv.rules if r.kind == KIND_HELPER]
        self.assertTrue(any(r.rhs and r.rhs[0] == 'B' for r in helpers))
        self.assertEqual(in_rule_actions(conv), [(3, 1), (3, 2)])

    def test_choices_beyond_the_bound_become_a_helper(self):
        conv = convert(self.grammar("top <- [A] [B] [C] [A] [B] [C] [A] {1} ;"))
        self.assertLessEqual(len(rules_of(conv, 'top')), 64)
        self.assertTrue(any(r.kind == KIND_HELPER for r in conv.rules))

    def test_keyword_words_map_dash_to_underscore_and_ranges_expand(self):
        conv = convert(self.grammar("top <- END-X (35..37) {1} ;"))
        rules = rules_of(conv, 'top')
        self.assertEqual(sorted(r.rhs[1] for r in rules), ['A', 'B', 'C'])
        self.assertTrue(all(r.rhs[0] == 't_38' for r in rules))

    def test_ranges_by_name_and_over_nonterminals(self):
        # Each case: the ranges written, and the right-hand sides of top they give (first symbol).
        nonterms = "%nonterm p 102\n%nonterm q 103\n%nonterm r 104\n%nonterm s 105\n"
        defs = "p <- A {2} ;\nq <- B {3} ;\ns <- C {4} ;\n"
        rows = [
            ("tokens by name", "top <- A..C {1} ;", ['A', 'B', 'C']),
            ("nonterminals by name; r has no production and is left out", "top <- p..s {1} ;", ['p', 'q', 's']),
            ("nonterminals by number", "top <- (103..105) {1} ;", ['q', 's']),
            ("a nonterminal range in a choice", "top <- (A | p..q) {1} ;", ['A', 'p', 'q']),
        ]
        for name, body, firsts in rows:
            with self.subTest(name):
                conv = convert(self.files.write('t.grammar', HEADER + nonterms + defs + body))
                self.assertEqual(sorted(r.rhs[0] for r in rules_of(conv, 'top')), sorted(firsts))
        errors = [
            ("tokens to nonterminals", "top <- A..q {1} ;", 'runs from tokens to nonterminals'),
            ("no production in the range", "top <- r..r {1} ;", 'holds no nonterminal with a production'),
            ("an empty range", "top <- q..p {1} ;", 'is empty'),
            ("an unknown bound", "top <- A..NOPE {1} ;", 'unknown symbol NOPE'),
        ]
        for name, body, message in errors:
            with self.subTest(name):
                with self.assertRaises(GrammarError) as e:
                    convert(self.files.write('t.grammar', HEADER + nonterms + defs + body))
                self.assertIn(message, str(e.exception))

    def test_unknown_symbol_names_file_and_line(self):
        path = self.grammar("top <- A\n  NOPE {1} ;")
        with self.assertRaises(GrammarError) as e:
            convert(path)
        self.assertIn('t.grammar:', str(e.exception))
        self.assertIn('NOPE', str(e.exception))

    def test_declared_nonterminal_without_production_cannot_be_used(self):
        with self.assertRaises(GrammarError) as e:
            convert(self.grammar("top <- x {1} ;"))
        self.assertIn('x has no production', str(e.exception))


class CompositionTest(unittest.TestCase):
    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)
        self.files.write('shared.grammar', HEADER + """
            %action 1 F1
            %action 2 F2
            %action 3 F3
            top <- A x {1} ;
            x <- B {2} ;
            x <- C {3} ;
        """)

    def test_replace_and_drop_act_on_included_rules(self):
        path = self.files.write('d.grammar', """
            %include "shared.grammar"
            %replace x <- identifier_lex {3} ;
        """)
        conv = convert(path)
        self.assertEqual([r.rhs for r in rules_of(conv, 'x')], [['identifier_lex']])
        with self.assertRaises(GrammarError):
            convert(self.files.write('e.grammar', '%include "shared.grammar"\n%drop x\n'))

    def test_unused_actions_must_match_the_tables(self):
        ok = self.files.write('ok.grammar', """
            %include "shared.grammar"
            %replace x <- B {2} ;
            %unused-actions 3
        """)
        convert(ok)
        bad = self.files.write('bad.grammar', """
            %include "shared.grammar"
            %replace x <- B {2} ;
            %unused-actions 2
        """)
        with self.assertRaises(GrammarError) as e:
            convert(bad)
        self.assertIn('never run but not listed: 3', str(e.exception))
        self.assertIn('listed but run (or not mapped): 2', str(e.exception))



class Failure(str):
    """The text of the error a grammar of a case table fails with."""


def outcome(run):
    """What run() gives, or the Failure it raises."""
    try:
        return run()
    except GrammarError as e:
        return Failure(e)


class CaseTable(unittest.TestCase):
    def check_outcome(self, got, expected):
        """A str expected is a piece of the error, which names a file and line; anything else is
        the result the grammar must give."""
        if isinstance(expected, str):
            self.assertIsInstance(got, Failure, got)
            self.assertIn(expected, got)
            self.assertRegex(got, r'\.(grammar|cpp):\d+:')
        else:
            self.assertNotIsInstance(got, Failure)
            self.assertEqual(got, expected)


def numbers(path, names):
    nonterminals = Converter(read_grammar(path), 'g').g.nonterminals
    return {n: nonterminals.get(n) for n in names}


class NumberingTest(CaseTable):
    """Symbol numbering: the shared tail in its written order from the dialect's base, and one
    number for one symbol."""

    TOKENS = "%token identifier_lex 1\n%token A 35\n%start top\ntop <- A {1} ;\n"

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)
        self.files.write('tail.grammar', self.TOKENS + "%tail w v\n%tail u top\n")

    def test_word_list_is_numbered_from_the_include(self):
        self.files.write('words.grammar', "%token P\n%token Q 40\n%token R\n%keyword \"r\" R\n")
        for base in (36, 50):
            with self.subTest(base=base):
                path = self.files.write('d.grammar', self.TOKENS + '%%include "words.grammar" %%tokens-from %d\n'
                                        % base)
                g = read_grammar(path)
                self.assertEqual({k: g.terminals[k] for k in 'PQR'}, {'P': base, 'Q': 40, 'R': base + 1})
                self.assertEqual([(t, k) for t, k, _ in g.keywords], [(b'r', 'R')])

    def test_table(self):
        cases = [
            # (name, dialect text, nonterminal numbers expected or a piece of the error)
            ("the tail follows its written order from the base",
             '%include "tail.grammar"\n%nonterm own 40\n%tail-base 41\n',
             {'own': 40, 'w': 41, 'v': 42, 'u': 43, 'top': 44}),
            ("another base moves the whole tail",
             '%include "tail.grammar"\n%tail-base 90\n', {'w': 90, 'v': 91, 'u': 92, 'top': 93}),
            ("a tail needs a base", '%include "tail.grammar"\n', 'the %tail has no %tail-base'),
            ("a base needs a tail", self.TOKENS + '%tail-base 50\n', '%tail-base without a %tail'),
            ("one base only", '%include "tail.grammar"\n%tail-base 50\n%tail-base 60\n',
             '%tail-base given twice'),
            ("a tail name numbered apart must agree",
             '%include "tail.grammar"\n%nonterm v 70\n%tail-base 50\n', 'nonterminal v numbered 70'),
            ("a dialect number that the tail also gives",
             '%include "tail.grammar"\n%nonterm own 52\n%tail-base 50\n',
             'number 52 given to own and to u'),
            ("a number given twice",
             self.TOKENS + '%nonterm p 40\n%nonterm q 40\n', 'number 40 given to p and to q'),
            ("a nonterminal number that a token has",
             self.TOKENS + '%nonterm p 35\n', 'number 35 given to A (a token) and to p'),
            ("a nonterminal number below the highest token",
             self.TOKENS + '%nonterm p 34\n', 'p numbered 34, not above the highest token 35'),
            ("a name twice in the tail", self.TOKENS + '%tail w w\n', '%tail names w twice'),
            ("a token without a number outside a word list", self.TOKENS + '%token B\n',
             'the number left out only in a file included with %tokens-from'),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                path = self.files.write('d.grammar', text)
                self.check_outcome(outcome(lambda: numbers(path, expected)), expected)



class RenumberTest(CaseTable):
    """A rule set with its home range and its own %action map, included under other numbers."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)
        # Home 10..14; 2 is a shared action the set runs and keeps.
        self.files.write('set.grammar', """
            %home 10..14
            %include "set_actions.grammar"
            %immediate 12
            x <- B {10} C {11} ;
            x <- C {12} {2} ;
            y <- A {13} | B {14} ;
        """)
        self.files.write('set_actions.grammar', """
            %action 10 s::Ten
            %action 11 s::Eleven
            %action 12 s::Twelve
            %action 13 s::Thirteen
            %action 14 s::Fourteen
        """)

    def convert(self, include, tail="top <- A x {1} ;\n"):
        return convert(self.files.write('d.grammar', HEADER + "%nonterm y 102\n%action 1 F1\n%action 2 F2\n"
                                        + include + "\n" + tail))

    def test_table(self):
        cases = [
            # (name, include line, text after it, expected: mapped actions or a piece of the error)
            ("kept numbers without %renumber", '%include "set.grammar"', "",
             {1: 'F1', 2: 'F2', 10: 's::Ten', 11: 's::Eleven', 12: 's::Twelve', 13: 's::Thirteen',
              14: 's::Fourteen'}),
            ("ranges and single numbers move, the shared action stays",
             '%include "set.grammar" %renumber 10..12=50 13=60 14=70', "",
             {1: 'F1', 2: 'F2', 50: 's::Ten', 51: 's::Eleven', 52: 's::Twelve', 60: 's::Thirteen',
              70: 's::Fourteen'}),
            ("a home number left unmapped in a kept production",
             '%include "set.grammar" %renumber 10..12=50', "", 'y runs action 13 of its rule set'),
            ("an unmapped number whose productions are replaced",
             '%include "set.grammar" %renumber 10..12=50', "%replace y <- A {3} ;\n%action 3 F3",
             {1: 'F1', 2: 'F2', 3: 'F3', 50: 's::Ten', 51: 's::Eleven', 52: 's::Twelve'}),
            ("a renumbered action lands on a number the includer maps",
             '%include "set.grammar" %renumber 10..14=1', "", 'action 1 mapped'),
            ("the includer maps a number after the include",
             '%include "set.grammar" %renumber 10..14=50', "%action 52 s::Twelve", 'action 52 mapped here'),
            ("a range outside the home range",
             '%include "set.grammar" %renumber 9..12=50', "", 'outside the home range 10..14'),
            ("a number mapped twice",
             '%include "set.grammar" %renumber 10..12=50 12..14=60', "", '%renumber maps 12..12 twice'),
            ("a file without a home range",
             '%include "set_actions.grammar" %renumber 10..14=50', "", 'names action 10 before its %home'),
        ]
        for name, include, after, expected in cases:
            with self.subTest(name):
                self.check_outcome(outcome(lambda: self.convert(include + "\n" + after).g.actions), expected)

    def test_unused_actions_count_the_home_numbers_as_renumbered(self):
        # y's forms (13, 14 of the set) are replaced: as 53, 54 they are never run, function or
        # not; a home number the map leaves out is no action of this grammar at all.
        self.convert('%include "set.grammar" %renumber 10..12=50 13..14=53',
                     "%replace y <- A {3} ;\n%action 3 F3\n%unused-actions 53 54\ntop <- A x {1} | y {1} ;")
        self.convert('%include "set.grammar" %renumber 10..12=50',
                     "%replace y <- A {3} ;\n%action 3 F3\n%unused-actions\ntop <- A x {1} | y {1} ;")
        with self.assertRaises(GrammarError) as e:
            self.convert('%include "set.grammar" %renumber 10..12=50 13..14=53',
                         "%replace y <- A {3} ;\n%action 3 F3\n%unused-actions 53\ntop <- A x {1} | y {1} ;")
        self.assertIn('never run but not listed: 54', str(e.exception))

    def test_productions_and_immediate_take_the_new_numbers(self):
        conv = self.convert('%include "set.grammar" %renumber 10..14=50', "top <- A x {1} | y {1} ;")
        finals = sorted({r.action for r in conv.rules if r.kind == KIND_PRODUCTION and r.action >= 0})
        markers = sorted(r.action for r in conv.rules if r.kind == KIND_MARKER)
        self.assertEqual((finals, markers), ([1, 2, 51, 53, 54], [50, 52]))
        self.assertEqual(set(conv.g.immediate), {52})



class HookTest(CaseTable):
    """Named places for a dialect's own action in a shared production."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)
        self.files.write('shared.grammar', HEADER + """
            top <- A x {1} ;
            x <- B {after_b} C {end_of_x} ;
            x <- C {3} ;
        """)

    def test_table(self):
        cases = [
            # (name, dialect text, (final actions, markers) of x, or a piece of the error)
            ("bound to numbers", "%hook after_b 7\n%hook end_of_x 8", ([3, 8], [7])),
            ("bound to none", "%hook after_b none\n%hook end_of_x 8", ([3, 8], [])),
            ("an unbound hook", "%hook after_b 7", 'hook {end_of_x} of x is not bound'),
            ("an unbound hook in a replaced production is no error",
             "%replace x <- B {4} ;", ([4], [])),
            ("a binding that no production names", "%hook after_b 7\n%hook end_of_x 8\n%hook end_of_y 9",
             'hook end_of_y is bound, but no production names it'),
            ("a hook bound twice", "%hook after_b 7\n%hook after_b 6\n%hook end_of_x 8",
             'hook after_b bound twice'),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                path = self.files.write('d.grammar', '%include "shared.grammar"\n' + text + "\n")
                self.check_outcome(outcome(lambda: self.actions_of_x(convert(path))), expected)

    @staticmethod
    def actions_of_x(conv):
        return (sorted({r.action for r in rules_of(conv, 'x')}),
                sorted(r.action for r in conv.rules if r.kind == KIND_MARKER))



class OneAlternativeTest(CaseTable):
    """%drop NAME {N} and %replace NAME {N} change the one alternative that runs action N."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)
        self.files.write('shared.grammar', HEADER + """
            top <- A x {1} ;
            x <- B {2} | C {3} B {4}
               | x A {5} ;
            x <- identifier_lex {6} ;
        """)

    def test_table(self):
        cases = [
            # (name, dialect text, the right-hand sides of x left, or a piece of the error)
            ("drop one alternative of several", "%drop x {5}",
             [['B'], ['C', 'act.x.1.3.1', 'B'], ['identifier_lex']]),
            ("an action inside the alternative names it", "%drop x {3}", [['B'], ['x', 'A'], ['identifier_lex']]),
            ("drop the only alternative of a production", "%drop x {6}",
             [['B'], ['C', 'act.x.1.3.1', 'B'], ['x', 'A']]),
            ("replace one alternative, the others stay", "%replace x {2} <- A A {7} | B B {8} ;",
             [['C', 'act.x.2.3.1', 'B'], ['x', 'A'], ['identifier_lex'], ['A', 'A'], ['B', 'B']]),
            ("drop of a missing alternative", "%drop x {9}", 'no alternative of x runs action 9'),
            ("replace of a missing alternative", "%replace x {9} <- A {7} ;", 'no alternative of x runs action 9'),
            ("an action in two alternatives", "%replace x <- A {7} | B {7} ;\n%drop x {7}",
             '2 alternatives of x run action 7'),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                path = self.files.write('d.grammar', '%include "shared.grammar"\n' + text + "\n")
                got = outcome(lambda: sorted(r.rhs for r in rules_of(convert(path), 'x')))
                self.check_outcome(got, sorted(expected) if isinstance(expected, list) else expected)



class BuildCheckTest(CaseTable):
    """Checks that fail the build and name the file and line: an action without a function, an
    unnumbered nonterminal in use, and a symbol name of the action code that the grammar lacks."""

    TOKENS = """
        %token identifier_lex 1
        %token A 35
        %token B 36
        %nonterm top 100
        %nonterm x 101
        %start top
    """

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)
        self.files.write('actions.cpp', """
            // "commented"_sym is no use of a name
            bool IsX(Rule& r) { return r.lastIs("x"_sym) || r.is(1, "A"_sym); }
            bool IsGone(Rule& r) { return r.lastIs("gone"_sym); }
        """)

    def test_table(self):
        cases = [
            # (name, grammar body, its nonterminals when it builds, or a piece of the error)
            ("every reachable action has a function",
             "%action 1 F\n%action 2 G\ntop <- A x {1} ;\nx <- B {2} ;\nunreached <- A {3} ;\n%nonterm unreached 102",
             {'top', 'x', 'unreached'}),
            ("a reachable action without a function", "%action 1 F\ntop <- A x {1} ;\nx <- B {2} ;",
             'd.grammar:10: action 2 has no function'),
            ("an action left without a function on purpose",
             "%action 1 F\n%unmapped-actions 2\ntop <- A x {1} ;\nx <- B {2} ;", {'top', 'x'}),
            ("a stale %unmapped-actions entry",
             "%action 1 F\n%action 2 G\n%unmapped-actions 2\ntop <- A x {1} ;\nx <- B {2} ;",
             '%unmapped-actions lists 2, which has a function'),
            ("an unnumbered nonterminal in use",
             "%action 1 F\n%action 2 G\ntop <- A y {1} ;\ny <- B {2} ;",
             'top uses the nonterminal y, which has no number'),
            ("an unnumbered nonterminal that nothing uses any more",
             "%action 1 F\n%action 2 G\ntop <- A x {1} ;\nx <- B {2} ;\ny <- B {2} ;\n%drop y",
             {'top', 'x'}),
            ("the names of the action code are symbols",
             '%action_sources "actions.cpp"\n%absent gone\n%action 1 F\ntop <- A {1} ;', {'top', 'x'}),
            ("a name of the action code that the grammar lacks",
             '%action_sources "actions.cpp"\n%action 1 F\ntop <- A {1} ;',
             'actions.cpp:4: "gone"_sym names no symbol of this grammar'),
            ("a name listed absent that the grammar has",
             '%action_sources "actions.cpp"\n%absent gone x\n%action 1 F\ntop <- A {1} ;',
             '%absent x, but the grammar has that symbol'),
        ]
        for name, body, expected in cases:
            with self.subTest(name):
                path = self.files.write('d.grammar', self.TOKENS + textwrap.dedent(body) + "\n")
                self.check_outcome(outcome(lambda: set(convert(path).g.nonterminals)), expected)



class ActionClassTest(unittest.TestCase):
    """Each function is declared with the parser class of the %action_class before its %action;
    an included file starts with its includer's class and keeps its own to itself."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)
        self.files.write('own.grammar', """
            %action_class CScreenParser "acu/CScreenParser.h"
            %action 2 acu::ScreenOption
        """)

    def source(self, text):
        return convert(self.files.write('d.grammar', HEADER + text)).actions_source()

    def test_each_function_takes_its_class(self):
        src = self.source("""
            %action 1 d85::Shared
            %include "own.grammar"
            %action 3 d85::Other
            top <- A {1} {2} {3} ;
        """)
        self.assertIn('#include "acu/CScreenParser.h"', src)
        self.assertIn('#include "frame/parser/CCobolParser.h"', src)
        self.assertIn('void ScreenOption(CScreenParser& parser);', src)
        self.assertIn('void Shared(CCobolParser& parser);', src)
        # The included file's class ended with it.
        self.assertIn('void Other(CCobolParser& parser);', src)
        self.assertIn('&Run<&::acu::ScreenOption>,', src)

    def test_table_covers_every_number_a_rule_names(self):
        # 5, the highest number, and 2 have no function: both get the stub that reports them.
        src = self.source("""
            %action 1 d85::Shared
            %action 3 d85::Other
            top <- A {1} {2} {3} {5} ;
        """)
        table = src[src.index('actionTable[] = {'):]
        rows = [line.strip() for line in table.split('\n')[1:] if line.startswith('    ')]
        self.assertEqual(rows, ['&kit::LrParser::MissingAction,', '&Run<&::d85::Shared>,',
                                '&kit::LrParser::MissingAction,', '&Run<&::d85::Other>,',
                                '&kit::LrParser::MissingAction,', '&kit::LrParser::MissingAction,'])

    def test_one_function_under_two_classes_fails(self):
        with self.assertRaises(GrammarError) as e:
            self.source("""
                %include "own.grammar"
                %action 4 acu::ScreenOption
                top <- A {2} {4} ;
            """)
        self.assertIn('acu::ScreenOption takes CCobolParser here and CScreenParser elsewhere', str(e.exception))


class ValuePassTest(unittest.TestCase):
    """A %value_pass function marks the rules that run it, as a production's final action or in
    rule: the engine then sets $$ itself."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def rows(self, text):
        out = os.path.join(self.files.dir.name, 'out')
        os.makedirs(out, exist_ok=True)
        conv = convert(self.files.write('v.grammar', HEADER + text), run_bison=True, out=out)
        src = conv.tables_source()
        return [line for line in src.split('\n') if line.startswith('    {kit::RuleKind::')]

    def test_the_rules_that_run_the_function_are_marked(self):
        rows = self.rows("""
            %action 1 d85::PassLast
            %action 2 d85::Other
            %value_pass d85::PassLast last
            %value_pass d85::Unmapped null
            top <- A x {1} | B {1} C {2} | C x {2} | IF (identifier_lex {1})+ THEN {2} ;
            x <- identifier_lex {1} ;
        """)
        marked = [r for r in rows if 'ValuePass::Last' in r]
        # top's A x and x's identifier_lex: final action 1 of a production; the marker of
        # "B {1} C" runs it in-rule, and so do the two rules of the repetition that ends with it.
        self.assertEqual(sorted(r.split(',')[0].split('::')[-1] for r in marked),
                         ['Helper', 'Helper', 'Marker', 'Production', 'Production'], '\n'.join(rows))
        self.assertFalse(any('ValuePass::Null' in r for r in rows))
        # Action 2 is no value pass wherever it stands.
        self.assertFalse(any('ValuePass::' in r for r in rows if r.split(',')[3].strip() == '2'))

    def test_bad_directives_fail(self):
        cases = [
            ("unknown form", "%value_pass d85::F second\n", "%value_pass FUNCTION first|last|null"),
            ("two forms", "%value_pass d85::F first\n%value_pass d85::F last\n",
             "d85::F passes last here and first at"),
        ]
        for name, text, message in cases:
            with self.subTest(name), self.assertRaises(GrammarError) as e:
                convert(self.files.write('bad.grammar', HEADER + text + "top <- A {1} ;\n"))
            self.assertIn(message, str(e.exception))


class LastItemOnlyTest(unittest.TestCase):
    """%last_item_only marks the `part -> part item` rules of the repetitions of the productions
    it names (and only those, and only the productions read before it): their reductions keep
    the part's first value and the item's values."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def convert(self, text):
        return convert(self.files.write('l.grammar', HEADER + text))

    @staticmethod
    def marked(conv):
        # (production, rhs with every helper written `part`)
        return sorted((r.lhs.split('.')[1], tuple('part' if s.startswith('part.') else s for s in r.rhs))
                      for r in conv.rules if r.keeps_last_item())

    def test_marks_the_recursive_rule_of_each_repetition_of_the_named_productions(self):
        cases = [
            ("star and plus, nested, in-rule action folded",
             "top <- A B* (C x {3})+ {1} ;\nx <- identifier_lex ;\n%last_item_only top\n",
             [('top', ('part', 'B')), ('top', ('part', 'C', 'x'))]),
            ("a repetition at the production's start",
             "top <- x+ {1} ;\nx <- identifier_lex (A B)* ;\n%last_item_only x\n",
             [('x', ('part', 'A', 'B'))]),
            ("a repetition inside a repeated group",
             "top <- (A B*)* {1} ;\n%last_item_only top\n",
             [('top', ('part', 'A', 'part')), ('top', ('part', 'B'))]),
            ("an item of nothing but an action keeps nothing to move",
             "top <- A ({2})* B* {1} ;\n%last_item_only top\n",
             [('top', ('part', 'B'))]),
            ("a production not named is left alone", "top <- x* {1} ;\nx <- A B* ;\n%last_item_only top\n",
             [('top', ('part', 'x'))]),
            ("a production replaced after the directive is not marked",
             "top <- A* {1} ;\n%last_item_only top\n%replace top <- B* {1} ;\n", []),
            ("one alternative replaced after the directive unmarks the production",
             "top <- A* {1} | B* {2} ;\n%last_item_only top\n%replace top {2} <- C* {2} ;\n", []),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.marked(self.convert(text)), expected)

    def test_rows_carry_the_mark(self):
        out = os.path.join(self.files.dir.name, 'out')
        os.makedirs(out, exist_ok=True)
        conv = convert(self.files.write('l.grammar', HEADER + "top <- A B* {1} ;\n%last_item_only top\n"),
                       run_bison=True, out=out)
        rows = [line for line in conv.tables_source().split('\n') if line.startswith('    {kit::RuleKind::')]
        marked = [r for r in rows if r.endswith('true},')]
        self.assertEqual(len(marked), 1, '\n'.join(rows))
        self.assertIn('RuleKind::Helper', marked[0])
        self.assertIn('kit::ValuePass::None, true', marked[0])

    def test_bad_directives_fail(self):
        cases = [
            ("no name", "%last_item_only\n", "%last_item_only NAME ..."),
            ("a name with no productions so far", "%last_item_only x\nx <- A* ;\n",
             "%last_item_only x: no productions of that name so far"),
        ]
        for name, text, message in cases:
            with self.subTest(name), self.assertRaises(GrammarError) as e:
                convert(self.files.write('bad.grammar', HEADER + text + "top <- A {1} ;\n"))
            self.assertIn(message, str(e.exception))


DANGLING_ELSE = HEADER + """
    %nonterm stmt 102
    top <- stmt {1} ;
    stmt <- IF identifier_lex THEN stmt [ELSE stmt] {2} | A {3} ;
"""


class ConflictTest(unittest.TestCase):
    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def run_tool(self, path):
        out = os.path.join(self.files.dir.name, 'out')
        return subprocess.run([sys.executable, os.path.join(HERE, 'cobolgram.py'), path, '--name', 'g',
                               '--out', out, '--bison', BISON], capture_output=True, text=True)

    def test_added_conflicting_production_fails_with_a_counterexample(self):
        proc = self.run_tool(self.files.write('c.grammar', DANGLING_ELSE))
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn('shift/reduce', proc.stderr)
        self.assertIn('xample', proc.stderr)  # Bison's "Example:" / "First example:"
        self.assertIn('bison rejected the grammar g', proc.stderr)

    def test_conflict_declared_in_expect_builds(self):
        proc = self.run_tool(self.files.write('c.grammar', DANGLING_ELSE + "%expect 1  // dangling ELSE: shift\n"))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        for name in ('g_tables.cpp', 'g_actions.cpp', 'g_symbols.h', 'g_grammar.h'):
            self.assertTrue(os.path.exists(os.path.join(self.files.dir.name, 'out', name)))

    def test_reduce_reduce_conflict_is_counted_against_expect_rr(self):
        text = HEADER + "top <- x {1} | A {2} ;\nx <- A {3} ;\n"
        proc = self.run_tool(self.files.write('r.grammar', text))
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn('reduce/reduce', proc.stderr)

    def test_immediate_action_must_run_without_a_lookahead(self):
        consistent = HEADER + "%immediate 5\ntop <- A {5} (B | C) {6} ;\n"
        proc = self.run_tool(self.files.write('i.grammar', consistent))
        self.assertEqual(proc.returncode, 0, proc.stderr)
        waiting = HEADER + "%immediate 5\ntop <- A {5} B {6} | A C {7} ;\n"
        proc = self.run_tool(self.files.write('j.grammar', waiting))
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn('action 5', proc.stderr)
        self.assertIn('only after the next token', proc.stderr)

    def test_precedence_resolves_an_operator_conflict(self):
        text = HEADER + "%left A\n%nonterm e 102\ntop <- e {1} ;\ne <- e A e {2} | B {3} ;\n"
        proc = self.run_tool(self.files.write('p.grammar', text))
        self.assertEqual(proc.returncode, 0, proc.stderr)


class DefaultGotoLandingTest(unittest.TestCase):
    """A goto row without entries must take its default from every state: a state added to the
    row's base never lands on an entry checked for that state."""

    def test_table(self):
        def tables(pgoto, check, ninf=-3, states=10):
            return {'YYPACT_NINF': ninf, 'YYLAST': len(check) - 1, 'YYNSTATES': states,
                    'yypgoto': pgoto, 'yycheck': check}
        # Each case: what it shows, the tables, the (state, entry) pairs that land.
        cases = [
            ("no row without entries", tables([0, 2], [5, 1, 5, 0]), []),
            ("the base below every state's reach", tables([-20, 1], [5, 1, 5, 0], ninf=-20), []),
            ("entries checked for other states", tables([-3, 1], [7, 7, 7, 9, 9]), []),
            ("state 5 lands on entry 2", tables([-3, 1], [0, 1, 5, 0, 4]), [(5, 2)]),
            ("the highest state lands on the last entry", tables([-3], [0, 0, 0, 0, 0, 0, 9], states=10),
             [(9, 6)]),
        ]
        for name, t, expected in cases:
            with self.subTest(name):
                self.assertEqual(default_goto_landings(t), expected)


class DefaultRowTest(unittest.TestCase):
    """A state whose row has no entries reduces by default: the engine tests no rule there, so a
    state with no move at all (but the final one) must not reach it."""

    def test_table(self):
        def tables(pact, defact, final=0, ninf=-9):
            return {'YYPACT_NINF': ninf, 'YYNSTATES': len(pact), 'YYFINAL': final, 'yypact': pact, 'yydefact': defact}
        # Each case: what it shows, the tables, the states with no move.
        cases = [
            ("rows with entries and default reductions", tables([0, -9, 4], [0, 3, 0]), []),
            ("the final state may have no move", tables([0, -9, 4], [0, 0, 2], final=1), []),
            ("a state with no entries and the error default", tables([0, -9, -9, 2], [5, 3, 0, 0]), [2]),
            ("each such state", tables([-9, 1, -9], [0, 0, 0], final=1), [0, 2]),
        ]
        for name, t, expected in cases:
            with self.subTest(name):
                self.assertEqual(states_without_moves(t), expected)


class FoldedActionTest(unittest.TestCase):
    """In-rule actions that end a helper's alternative run in the helper's reduction: the same
    actions in the same order, one reduction fewer."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def test_table(self):
        import dialect_check
        nested = "%nonterm y 102\ny <- B {5} ;\n"
        # Each case: the grammar, the words, the actions in the order they run, and whether the
        # in-rule action 3 is left to a marker.
        cases = [
            ("an action ending each element of a repetition", "top <- A (B {3})* C {4} ;",
             ['A', 'B', 'B', 'C'], [3, 3, 4], False),
            ("no element", "top <- A (B {3})* C {4} ;", ['A', 'C'], [4], False),
            ("one or more", "top <- A (B {3})+ {4} ;", ['A', 'B', 'B'], [3, 3, 4], False),
            ("a nested production's action runs before the folded one",
             nested + "top <- A (y {3})+ C {4} ;", ['A', 'B', 'B', 'C'], [5, 3, 5, 3, 4], False),
            ("an action that more of the alternative follows stays a marker",
             "top <- A (B {3} [C])* {4} ;", ['A', 'B', 'C', 'B'], [3, 3, 4], True),
            ("an action that ends one alternative and not another stays a marker",
             "top <- A (B {3} | C {3} B)* {4} ;", ['A', 'B', 'C', 'B'], [3, 3, 4], True),
        ]
        for name, body, words, actions, marker in cases:
            with self.subTest(name):
                tb = dialect_check.Tables(self.files.write('f.grammar', HEADER + body))
                self.addCleanup(tb.work.cleanup)
                self.assertEqual(tb.bison.returncode, 0, tb.bison.stderr)
                trace = dialect_check.parse(tb, words, start='top')
                self.assertTrue(trace.accepted)
                self.assertEqual(trace.actions(), actions)
                markers = [r for r in tb.conv.rules if r.kind == KIND_MARKER and r.action == 3]
                self.assertEqual(bool(markers), marker)


class UnitGotoTest(unittest.TestCase):
    """Gotos into a state that only reduces a helper's unit rule go on to that rule's own goto,
    and those into one that only reduces a production of one symbol whose action only sets the
    value word give that step to make at the goto: the parse runs the same actions and productions, and fails at
    the same word, in fewer steps, and every action of the tables stays as Bison wrote it."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def test_table(self):
        import dialect_check
        y = "%nonterm y 102\ny <- B {5} ;\n"
        passes = y + ("%action 1 d85::PassLast\n%value_pass d85::PassLast last\n"
                      "%action 2 d85::PassNull\n%value_pass d85::PassNull null\n")
        # 65 alternatives: the inner choice is a helper of its own.
        many = "y | C [A] [IF] [THEN] [ELSE] [END-X] [identifier_lex]"
        # Each case: the grammar, the words, the reductions the folding saves.
        cases = [
            ("the first element of a repetition", y + "top <- A (y)+ C {4} ;", ['A', 'B', 'B', 'C'], 1),
            ("a chain of two unit rules", y + "top <- A ((%s))+ {4} ;" % many, ['A', 'B', 'B'], 3),
            ("an error after a folded goto", y + "top <- A (y)+ C {4} ;", ['A', 'B', 'A', 'C'], 1),
            ("a helper that runs an action", y + "top <- A (y {3})+ C {4} ;", ['A', 'B', 'B', 'C'], 0),
            ("after an action that may rewrite the lookahead",
             "%rewrites_lookahead 5\n" + y + "top <- A (y)+ C {4} ;", ['A', 'B', 'B', 'C'], 0),
            ("a production's unit rule without an action", y + "top <- A x C {4} ;\nx <- y ;",
             ['A', 'B', 'C'], 0),
            ("a production that passes its value on", passes + "top <- A x C {4} | B x {4} ;\nx <- y {1} ;",
             ['A', 'B', 'C'], 1),
            ("a production that passes null on", passes + "top <- A x C {4} ;\nx <- y {2} ;",
             ['A', 'B', 'C'], 1),
            ("a production whose action does more", passes + "top <- A x C {4} ;\nx <- y {3} ;",
             ['A', 'B', 'C'], 0),
            ("a unit rule chain ending in a value pass",
             passes + "top <- A (x)+ C {4} ;\nx <- y {1} ;", ['A', 'B', 'B', 'C'], 3),
        ]
        for name, body, words, saved in cases:
            with self.subTest(name):
                tb = dialect_check.Tables(self.files.write('u.grammar', HEADER + body))
                self.addCleanup(tb.work.cleanup)
                self.assertEqual(tb.bison.returncode, 0, tb.bison.stderr)
                conv, t = tb.conv, tb.conv.t
                every = [(s, sym) for s in range(t['YYNSTATES']) for sym in range(t['YYNTOKENS'])]
                actions = [conv.action(s, sym) for s, sym in every]
                before = dialect_check.parse(tb, words, start='top')
                targets = {(u, x): conv.goto(u, x) for u in range(t['YYNSTATES'])
                           for x in range(t['YYNTOKENS'], t['YYNTOKENS'] + len(t['yypgoto']))}
                conv.fold_unit_gotos()
                conv.check_empty_gotos()
                conv.check_default_rows()
                after = dialect_check.parse(tb, words, start='top')
                # A unit step lands, where it needs a frame, in the state the goto reached.
                for state, _ in conv.unit_steps:
                    self.assertTrue(any(v == state for v in targets.values()))
                self.assertEqual((after.events, after.accepted, after.error_at),
                                 (before.events, before.accepted, before.error_at))
                self.assertEqual(before.steps - after.steps, saved)
                self.assertEqual([conv.action(s, sym) for s, sym in every], actions)


class LookaheadStepTest(unittest.TestCase):
    """A state that decides on the lookahead and reduces by a production of one symbol whose action
    only sets the value word on some tokens is listed with that production's unit step, and its
    gotos stay; one entered after an action that may rewrite the lookahead is not listed."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def test_table(self):
        import dialect_check
        y = "%nonterm y 102\ny <- B {5} ;\n"
        passes = "%action 1 d85::PassLast\n%value_pass d85::PassLast last\n"
        decides = "top <- A x C {4} ;\nx <- y {1} | y B {3} ;\n"
        # Each case: the grammar, the production a listed state reduces by (None: no state listed).
        cases = [
            ("a value pass in a state that also shifts", y + passes + decides, 'x'),
            ("a value pass in a state that also reduces",
             y + passes + "%nonterm z 103\ntop <- A x C {4} | A z B {4} ;\nx <- y {1} ;\nz <- y {3} ;\n", 'x'),
            ("a state that only reduces it: a unit step at the goto", y + passes + "top <- A x C {4} ;\nx <- y {1} ;\n",
             None),
            ("an action that does more", y + passes + "top <- A x C {4} ;\nx <- y {3} | y B {3} ;\n", None),
            ("after an action that may rewrite the lookahead", "%rewrites_lookahead 5\n" + y + passes + decides, None),
        ]
        for name, body, lhs in cases:
            with self.subTest(name):
                tb = dialect_check.Tables(self.files.write('l.grammar', HEADER + body))
                self.addCleanup(tb.work.cleanup)
                self.assertEqual(tb.bison.returncode, 0, tb.bison.stderr)
                conv, t = tb.conv, tb.conv.t
                targets = {(u, x): conv.goto(u, x) for u in range(t['YYNSTATES'])
                           for x in range(t['YYNTOKENS'], t['YYNTOKENS'] + len(t['yypgoto']))}
                conv.fold_unit_gotos()
                listed = sorted(conv.lookahead_steps.items())
                self.assertEqual([conv.rule_info[conv.unit_steps[i][1]].lhs for _, i in listed],
                                 [lhs] if lhs else [])
                for state, i in listed:
                    step, rule = conv.unit_steps[i]
                    self.assertEqual(step, state)
                    self.assertNotEqual(t['yypact'][state], t['YYPACT_NINF'])
                    self.assertIn(('reduce', rule), [conv.action(state, sym) for sym in range(t['YYNTOKENS'])])
                    # Every goto that reached the state still does.
                    for key, v in targets.items():
                        if v == state:
                            self.assertEqual(conv.goto(*key), state)


class EmptyHelperFoldTest(unittest.TestCase):
    """A state that reduces an empty helper by default before a state that then reduces by a
    rule ending in that helper reduces, on those lookaheads, by the rule less the helper: the parse
    runs the same actions and productions and fails at the same word, in fewer steps, and the
    state accepts the tokens the state after the helper did; a state that decides on the
    lookahead already folds the entries that reduce the helper and accepts what it did."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def test_table(self):
        import dialect_check
        y = "%nonterm y 102\n"
        x = "x <- identifier_lex (B)* {5} ;\n"
        nested = y + "x <- y (B)* {5} ;\ny <- identifier_lex (THEN)* {6} ;\n"
        passes = "%action 1 d85::PassLast\n%value_pass d85::PassLast last\n"
        # After identifier_lex the state shifts ELSE and reduces the empty repetition otherwise.
        ranged = "x <- identifier_lex [ELSE identifier_lex] (B)* {5} ;\n"
        # The marker after y, which a reduction on the lookahead makes.
        after_y = "y <- identifier_lex (THEN)* {6} ;\n"
        marked = y + passes + "x <- y {1} [B] ;\n" + after_y
        # Each case: the grammar, the words, the reductions the folding saves.
        cases = [
            ("a repetition that stays empty", "top <- A x C {4} ;\n" + x, ['A', 'identifier_lex', 'C'], 1),
            ("a repetition that takes items", "top <- A x C {4} ;\n" + x,
             ['A', 'identifier_lex', 'B', 'B', 'C'], 0),
            ("an error where the helper waited", "top <- A x C {4} ;\n" + x, ['A', 'identifier_lex', 'THEN'], 1),
            ("a helper before another", "top <- A x C {4} ;\n" + nested, ['A', 'identifier_lex', 'C'], 2),
            ("an error after the first fold", "top <- A x C {4} ;\n" + nested, ['A', 'identifier_lex', 'IF'], 1),
            ("a helper in a helper's rule with an action",
             "top <- A (identifier_lex (B)* {7})+ C {4} ;\n", ['A', 'identifier_lex', 'identifier_lex', 'C'], 2),
            ("a rule whose action may rewrite the lookahead",
             "%rewrites_lookahead 5\ntop <- A x C {4} ;\n" + x, ['A', 'identifier_lex', 'C'], 0),
            ("after the error token", "top <- A x C {4} | A yy_error (B)* C {8} ;\n" + x,
             ['A', 'identifier_lex', 'C'], 1),
            ("a marker that passes a value", "top <- A x C {4} ;\n" + marked, ['A', 'identifier_lex', 'C'], 2),
            ("a marker that passes a value, then the optional part",
             "top <- A x C {4} ;\n" + marked, ['A', 'identifier_lex', 'B', 'C'], 1),
            ("a marker in a helper", "top <- A (y {1} [B])+ C {4} ;\n" + y + passes + after_y,
             ['A', 'identifier_lex', 'identifier_lex', 'C'], 4),
            ("a marker right after a token", "top <- A x C {4} ;\nx <- identifier_lex {1} [B] ;\n" + passes,
             ['A', 'identifier_lex', 'C'], 0),
            ("a marker whose action does more", "top <- A x C {4} ;\n" + y + "x <- y {5} [B] ;\n" + after_y,
             ['A', 'identifier_lex', 'C'], 1),
            ("a helper in a state that shifts too", "top <- A x C {4} ;\n" + ranged, ['A', 'identifier_lex', 'C'], 1),
            ("a helper in a state that shifts too, then the repetition",
             "top <- A x C {4} ;\n" + ranged, ['A', 'identifier_lex', 'B', 'C'], 0),
            ("a helper in a state that shifts too, then the shift",
             "top <- A x C {4} ;\n" + ranged, ['A', 'identifier_lex', 'ELSE', 'identifier_lex', 'C'], 1),
            ("an error in a state that shifts too", "top <- A x C {4} ;\n" + ranged, ['A', 'identifier_lex', 'THEN'], 0),
            ("a helper then a marker in a state that shifts too",
             "top <- A x C {4} ;\n" + y + passes + "x <- y {1} [B] ;\ny <- identifier_lex [ELSE] (THEN)* {6} ;\n",
             ['A', 'identifier_lex', 'C'], 2),
        ]
        for name, body, words, saved in cases:
            with self.subTest(name):
                tb = dialect_check.Tables(self.files.write('e.grammar', HEADER + body))
                self.addCleanup(tb.work.cleanup)
                self.assertEqual(tb.bison.returncode, 0, tb.bison.stderr)
                conv, t = tb.conv, tb.conv.t
                states, ntokens = t['YYNSTATES'], t['YYNTOKENS']

                def accepted(s):
                    return {sym for sym in range(ntokens) if conv.action(s, sym)[0] != 'error'}
                before = dialect_check.parse(tb, words, start='top')
                pact, helper = list(t['yypact']), list(t['yydefact'])
                # A state that decides on the lookahead: what it accepts and its error token's move.
                with_row = {s: (accepted(s), conv.action(s, 1)) for s in range(states)
                            if pact[s] != t['YYPACT_NINF']}
                # Where a state reduces the helper by default, the tokens its goto accepts.
                after_helper = {s: accepted(conv.goto(s, t['yyr1'][t['yydefact'][s]])) for s in range(states)
                                if pact[s] == t['YYPACT_NINF'] and t['yydefact'][s] >= 2
                                and t['yyr2'][t['yydefact'][s]] == 0}
                errors, _ = conv.entered_without_lookahead()
                conv.fold_empty_helpers()
                conv.fold_unit_gotos()
                conv.check_empty_gotos()
                conv.check_default_rows()
                after = dialect_check.parse(tb, words, start='top')
                self.assertEqual((after.events, after.accepted, after.error_at),
                                 (before.events, before.accepted, before.error_at))
                self.assertEqual(before.steps - after.steps, saved)
                for s in range(states):
                    if t['yypact'][s] != pact[s] and s in with_row:
                        self.assertNotIn(s, errors)
                        self.assertEqual((accepted(s), conv.action(s, 1)), with_row[s])
                    elif t['yypact'][s] != pact[s]:
                        self.assertNotIn(s, errors)
                        # The error token (symbol 1) is taken as before, by the helper first.
                        self.assertEqual(accepted(s) - {1}, after_helper[s] - {1})
                        self.assertEqual(conv.action(s, 1), ('reduce', helper[s]))


class ShiftFollowsTest(unittest.TestCase):
    """The reductions marked as certain to end in the shift of their symbol."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def marked(self, body, lhs, token):
        """Whether the one state that reduces to lhs on token has that reduction marked."""
        out = os.path.join(self.files.dir.name, 'out')
        os.makedirs(out, exist_ok=True)
        conv = convert(self.files.write('s.grammar', HEADER + body), run_bison=True, out=out)
        symbol = conv.internal(token)
        found = [s for s in range(conv.t['YYNSTATES'])
                 if conv.t['yypact'][s] != conv.t['YYPACT_NINF'] and conv.action(s, symbol)[0] == 'reduce'
                 and conv.rule_info[conv.action(s, symbol)[1]].lhs == lhs]
        self.assertEqual(len(found), 1)
        n = conv.t['yypact'][found[0]] + symbol
        return conv.shift_follows()[n // 32] >> (n % 32) & 1 == 1

    def test_reduction_is_marked_only_when_every_context_shifts_the_symbol(self):
        B, THEN = 36, 40
        # x after A and after C share one state; ELSE keeps it from reducing by default.
        x = "\nx <- identifier_lex [ELSE] {4} ;\n"
        cases = [
            ("both contexts take B", "top <- A x B {1} | C x B {2} ;" + x, 'x', B, True),
            ("B is an error after C x", "top <- A x B {1} | C x THEN {2} ;" + x, 'x', B, False),
            ("THEN is an error after A x", "top <- A x B {1} | C x THEN {2} ;" + x, 'x', THEN, False),
            ("B reaches its shift through a default reduction",
             "%nonterm y 102\ntop <- A y B {1} | C y B {2} ;\ny <- x {3} ;" + x, 'x', B, True),
            ("the contexts lie below a goto",
             "%nonterm w 103\ntop <- A w B {1} | C w THEN {2} ;\nw <- x identifier_lex [ELSE] {5} ;" + x,
             'w', B, False),
        ]
        for name, body, lhs, token, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.marked(body, lhs, token), expected)


class CombWidthTest(unittest.TestCase):
    """The comb's entries are 16 bits: the error entry is the least of them, and a table with an
    entry beyond that width is refused, not cut."""

    def setUp(self):
        self.files = GrammarFiles()
        self.addCleanup(self.files.dir.cleanup)

    def converted(self):
        out = os.path.join(self.files.dir.name, 'out')
        os.makedirs(out, exist_ok=True)
        conv = convert(self.files.write('c.grammar', HEADER + "top <- A B {1} | A C {2} ;"), run_bison=True, out=out)
        conv.fold_empty_helpers()
        return conv

    def test_error_entry_is_the_least_16_bit_value(self):
        conv = self.converted()
        self.assertEqual(conv.t['YYTABLE_NINF'], -(1 << 15))
        self.assertIn('const kit::CombEntry comb[] = {', conv.tables_source())

    def test_entry_beyond_16_bits_is_refused(self):
        for table, value in (('yytable', 1 << 15), ('yycheck', -(1 << 15) - 1)):
            with self.subTest(table):
                conv = self.converted()
                conv.t[table][0] = value
                with self.assertRaises(GrammarError) as e:
                    conv.tables_source()
                self.assertIn("table %s does not fit the comb's 16 bits" % table, str(e.exception))


class KeywordImageTest(unittest.TestCase):
    """The run's keyword table as the converter lays it out (the scanner tests compare it with
    the table the rows make when installed)."""

    def test_rows_equal_up_to_case_are_one_entry_with_the_first_rows_token(self):
        slot_count, entries, texts = keyword_image.build([(b'move', 5), (b'MOVE', 6), (b'add', 7)])
        self.assertEqual(slot_count, 2048)
        self.assertEqual([(texts[e[1]:texts.index(b'\0', e[1])], e[2]) for e in entries],
                         [(b'add', 7), (b'MOVE', 5)])

    def test_texts_and_length_words(self):
        _, entries, texts = keyword_image.build([(b'division', 1), (b'procedure-x', 2), (b'SECTION-ONE', 3)])
        by_text = {texts[e[1]:texts.index(b'\0', e[1])]: e for e in entries}
        # A longer lower-case text is followed by its upper-case copy; one in upper case is its own.
        self.assertEqual(texts[by_text[b'procedure-x'][1]:][:23], b'procedure-x\0PROCEDURE-X')
        self.assertEqual(by_text[b'procedure-x'][4], 11)
        self.assertEqual(by_text[b'SECTION-ONE'][4], 11 | keyword_image.OWN_UPPER_BIT)
        self.assertEqual(by_text[b'division'][4], 8)
        self.assertEqual(by_text[b'division'][0], int.from_bytes(b'DIVISION', 'little'))
        slots = [e[3] for e in entries]
        self.assertEqual(len(set(slots)), len(slots))

    def test_rows_left_to_the_run(self):
        for rows in ([], [(b'caf\xe9', 1)], [(b'', 1)], [(b'a\x0eb', 1)]):
            with self.subTest(rows=rows):
                self.assertIsNone(keyword_image.build(rows))


if __name__ == '__main__':
    unittest.main()
