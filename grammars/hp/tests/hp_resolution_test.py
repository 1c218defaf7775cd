"""Readings of the HP grammar that one token decides, checked by running token sequences through
Bison's tables for Hp.grammar (the LR driver of tools/grammar/dialect_check.py) and looking at
which productions are reduced and which actions run, in order."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'grammar'))

import dialect_check  # noqa: E402

GRAMMAR = os.path.join(HERE, '..', 'Hp.grammar')


def parse(words):
    return dialect_check.parse(dialect_check.tables(GRAMMAR), words)


def program(*statements):
    """A program whose procedure division holds the given words as one sentence."""
    return (['ID', 'DIVISION', 'dot_separator_lex', 'PROGRAM_ID', 'dot_separator_lex', 'identifier_lex',
             'dot_separator_lex', 'PROCEDURE', 'DIVISION', 'dot_separator_lex']
            + list(statements) + ['dot_separator_lex'])


def condition(*words):
    return program('IF', *words, 'CONTINUE')


X = 'identifier_lex'


class ResolutionTest(unittest.TestCase):
    def accepted(self, words):
        trace = parse(words)
        self.assertTrue(trace.accepted, 'rejected at word %s of %s' % (trace.error_at, words))
        return trace

    def test_not_is_after_a_subject_negates_the_relation_and_not_alone_starts_an_operator(self):
        # X NOT IS = Y: 503 then 504, which sees NOT as $2; X NOT = Y: the NOT form of the operator
        # (509); neither is a NOT condition (185).
        negated = self.accepted(condition(X, 'NOT', 'IS', 'equal_lex', X))
        operator = self.accepted(condition(X, 'NOT', 'equal_lex', X))
        plain = self.accepted(condition(X, 'IS', 'equal_lex', X))
        for trace in (negated, operator, plain):
            self.assertNotIn(185, trace.actions())
            self.assertEqual(len(trace.reduced('relation_cond')), 1)
        self.assertIn(203, negated.actions())
        self.assertIn(509, operator.actions())
        self.assertNotIn(203, operator.actions())
        self.assertIn(203, plain.actions())

    def test_not_before_a_condition_is_a_not_condition(self):
        trace = self.accepted(condition('NOT', X, 'equal_lex', X))
        self.assertIn(185, trace.actions())
        self.assertEqual(len(trace.reduced('not_cond')), 1)

    def test_not_is_after_and_is_the_right_part_and_not_a_condition_is_a_not_condition(self):
        abbreviated = self.accepted(condition(X, 'greater_lex', X, 'AND', 'NOT', 'IS', 'less_lex', X))
        self.assertEqual(len(abbreviated.reduced('right_part')), 1)
        self.assertIn(514, abbreviated.actions())
        self.assertNotIn(185, abbreviated.actions())
        negated = self.accepted(condition(X, 'greater_lex', X, 'AND', 'NOT', X, 'less_lex', X))
        self.assertIn(185, negated.actions())
        self.assertEqual(negated.reduced('right_part'), [])

    def test_a_right_part_does_not_go_on_with_or(self):
        trace = self.accepted(condition(X, 'greater_lex', X, 'AND', 'less_lex', X, 'OR', 'less_lex', X))
        self.assertNotIn(217, trace.actions())

    def test_all_in_parentheses_is_a_subscript_unless_a_literal_follows(self):
        subscripts = self.accepted(program('DISPLAY', X, 'LP', 'ALL', 'ALL', 'RP'))
        self.assertEqual(subscripts.actions().count(521), 2)
        self.assertEqual(subscripts.actions().count(522), 1)
        self.assertNotIn(179, subscripts.actions())
        figurative = self.accepted(program('DISPLAY', X, 'LP', 'ALL', 'string_lex', 'RP'))
        self.assertIn(179, figurative.actions())
        self.assertNotIn(521, figurative.actions())
        self.assertIn(516, figurative.actions())

    def test_a_colon_after_the_first_expression_makes_a_reference_modification(self):
        refmod = self.accepted(program('DISPLAY', X, 'LP', 'integer_lex', 'COLON', 'integer_lex', 'RP'))
        self.assertIn(233, refmod.actions())
        self.assertNotIn(516, refmod.actions())
        subscript = self.accepted(program('DISPLAY', X, 'LP', 'integer_lex', 'RP'))
        self.assertIn(516, subscript.actions())
        self.assertNotIn(233, subscript.actions())
        both = self.accepted(program('DISPLAY', X, 'LP', 'integer_lex', 'RP', 'LP', 'integer_lex', 'COLON', 'RP'))
        self.assertEqual([a for a in both.actions() if a in (233, 516)], [516, 233])

    def test_a_sign_glued_to_a_number_is_a_second_subscript(self):
        # A (I -1): the signed number is a subscript of its own (517); A (I - 1) one difference.
        two = self.accepted(program('DISPLAY', X, 'LP', X, 'signed_integer_lex', 'RP'))
        self.assertEqual([a for a in two.actions() if a in (189, 516, 517)], [516, 517])
        one = self.accepted(program('DISPLAY', X, 'LP', X, 'minus_space_lex', 'integer_lex', 'RP'))
        self.assertEqual([a for a in one.actions() if a in (189, 516, 517)], [189, 516])

    def test_rerun_actions_run_where_the_long_form_has_them(self):
        words = ['ENVIRONMENT', 'DIVISION', 'dot_separator_lex', 'INPUT_OUTPUT', 'SECTION', 'dot_separator_lex',
                 'I_O_CONTROL', 'dot_separator_lex']
        cases = [
            (['RERUN', 'ON', X, 'EVERY', 'END', 'OF', 'REEL', 'OF', X], [116, 136]),
            (['RERUN', X, X], [116, 116, 136]),
            (['RERUN', 'EVERY', 'integer_lex', 'RECORDS', 'OF', X], [136]),
            (['RERUN', X, 'integer_lex', 'CLOCK_UNITS'], [116, 136]),
            (['RERUN', 'UNIT', X], [136]),
        ]
        for rerun, actions in cases:
            with self.subTest(rerun=rerun):
                head = program()[:7]
                trace = self.accepted(head + words + rerun + ['dot_separator_lex', 'PROCEDURE', 'DIVISION',
                                                              'dot_separator_lex', 'STOP', 'RUN', 'dot_separator_lex'])
                acts = trace.actions()
                self.assertEqual([a for a in acts[acts.index(132):acts.index(131)] if a in (116, 136)], actions)

    def test_record_varying_and_object_computer_actions_run_where_the_long_forms_have_them(self):
        head = program()[:7]
        fd = head + ['DATA', 'DIVISION', 'dot_separator_lex', 'FILE', 'SECTION', 'dot_separator_lex', 'FD', X,
                     'RECORD', 'IS', 'VARYING', 'IN', 'SIZE', 'FROM', 'integer_lex', 'TO', 'integer_lex',
                     'CHARACTERS', 'DEPENDING', 'ON', X, 'dot_separator_lex', 'PROCEDURE', 'DIVISION',
                     'dot_separator_lex']
        acts = self.accepted(fd).actions()
        self.assertEqual([a for a in acts if a in (46, 47, 48, 49)], [46, 47, 48, 49])
        # Without its DEPENDING phrase the VARYING form is no HP clause.
        self.assertFalse(parse(fd[:fd.index('DEPENDING')] + ['dot_separator_lex', 'PROCEDURE', 'DIVISION',
                                                             'dot_separator_lex']).accepted)
        oc = head + ['ENVIRONMENT', 'DIVISION', 'dot_separator_lex', 'CONFIGURATION', 'SECTION', 'dot_separator_lex',
                     'OBJECT_COMPUTER', 'dot_separator_lex', X, 'MEMORY', 'SIZE', 'integer_lex', 'WORDS',
                     'PROGRAM', 'COLLATING', 'SEQUENCE', 'IS', X, 'SEGMENT_LIMIT', 'IS', 'integer_lex',
                     'dot_separator_lex', 'PROCEDURE', 'DIVISION', 'dot_separator_lex']
        acts = self.accepted(oc).actions()
        self.assertEqual([a for a in acts if a in (116, 134)], [134, 116])


class ActionSetTest(unittest.TestCase):
    def test_the_subscript_list_is_reachable_and_waits_for_its_functions(self):
        conv = dialect_check.tables(GRAMMAR).conv
        self.assertTrue({516, 517, 518, 519, 520} <= conv.expander.used_actions)


if __name__ == '__main__':
    unittest.main()
