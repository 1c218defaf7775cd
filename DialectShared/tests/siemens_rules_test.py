"""Checks of the Siemens dialect rules, FunctionCallRules and IdmsRules as the Siemens grammar
composes them (SiemensConflictCheck.grammar): Bison must find exactly the conflicts the grammar
declares, and each conflict resolution the grammar declares must give the reading it promises.

The resolutions are checked by running token sequences through Bison's tables (the LR driver of
tools/grammar/dialect_check.py) and looking at which productions are reduced and which actions run, in order."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'grammar'))

import dialect_check  # noqa: E402

GRAMMAR = os.path.join(HERE, 'SiemensConflictCheck.grammar')


def tables():
    return dialect_check.tables(GRAMMAR)


def parse(words, start='program'):
    return dialect_check.parse(tables(), words, start)


def program(*statements):
    """A program whose procedure division holds the given words as one sentence."""
    return (['ID', 'DIVISION', 'dot_separator_lex', 'PROGRAM_ID', 'dot_separator_lex', 'identifier_lex',
             'dot_separator_lex', 'PROCEDURE', 'DIVISION', 'dot_separator_lex']
            + list(statements) + ['dot_separator_lex'])


def program_with(environment=(), data=(), procedure=()):
    """A program with the given words after ENVIRONMENT DIVISION, DATA DIVISION and PROCEDURE
    DIVISION (each header with its period)."""
    words = ['ID', 'DIVISION', 'dot_separator_lex', 'PROGRAM_ID', 'dot_separator_lex', 'identifier_lex',
             'dot_separator_lex']
    if environment:
        words += ['ENVIRONMENT', 'DIVISION', 'dot_separator_lex'] + list(environment)
    if data:
        words += ['DATA', 'DIVISION', 'dot_separator_lex'] + list(data)
    return words + ['PROCEDURE', 'DIVISION', 'dot_separator_lex'] + list(procedure)


class ConflictCountTest(unittest.TestCase):
    def test_bison_finds_exactly_the_declared_conflicts(self):
        tb = tables()
        self.assertEqual(tb.bison.returncode, 0, tb.bison.stderr)
        self.assertNotIn('reduce/reduce', tb.bison.stderr)

    def test_scanner_steering_actions_run_without_a_lookahead(self):
        tables().conv.check_immediate()


class ActionSetTest(unittest.TestCase):
    # The shared actions the Siemens tables never run (the Siemens rules take their place, or no
    # grammar runs them; 196 and 385 are no actions: 197 takes the subject of a relation, 384 the
    # receiving items of MOVE).
    NEVER_RUN = {52, 77, 78, 80, 106, 118, 125, 161, 196, 229, 231, 232, 233, 234, 237, 265, 282, 283,
                 284, 285, 314, 315, 338, 339, 340, 341, 385, 386, 388, 403, 436, 437, 438, 440, 483}
    # statements <- imp+ {450} is written, but no production of the shared rules refers to it.
    UNREACHED = {450}
    # Actions of the shared rules numbered outside the dialects' tables: the condition-name key
    # of SEARCH ALL.
    SHARED_EXTRA = {1426}

    def test_every_siemens_action_runs_somewhere_and_no_replaced_one_does(self):
        used = tables().conv.expander.used_actions
        expected = (set(range(599)) - self.NEVER_RUN - self.UNREACHED) | self.SHARED_EXTRA
        self.assertEqual(sorted(expected - used), [])
        self.assertEqual(sorted(used - expected), [])


class ResolutionTest(unittest.TestCase):
    """Each case is a resolution the grammar declares (precedence or the order of forms)."""

    def accepted(self, words, start='program'):
        trace = parse(words, start)
        self.assertTrue(trace.accepted, 'rejected at word %s of %s' % (trace.error_at, words))
        return trace

    def test_else_after_nested_if_belongs_to_the_inner_if(self):
        trace = self.accepted(program('IF', 'identifier_lex', 'IF', 'identifier_lex', 'CONTINUE',
                                      'ELSE', 'CONTINUE'))
        self.assertEqual(trace.reduced('if_base', 'else_phrase'), ['if_base', 'else_phrase', 'if_base'])

    def test_else_after_nested_inquire_map_belongs_to_inquire_map(self):
        trace = self.accepted(program('IF', 'identifier_lex', 'INQUIRE', 'MAP', 'identifier_lex', 'IF', 'INPUT',
                                      'CHANGED', 'THEN', 'CONTINUE', 'ELSE', 'CONTINUE'))
        self.assertEqual(trace.actions().count(570), 1)
        self.assertEqual(trace.reduced('else_phrase'), [])

    def test_end_if_closes_inquire_map_before_the_enclosing_if(self):
        trace = self.accepted(program('IF', 'identifier_lex', 'INQUIRE', 'MAP', 'identifier_lex', 'IF', 'ALL',
                                      'BUT', 'CURRENT', 'DATA', 'IS', 'ERASE', 'THEN', 'CONTINUE', 'END_IF'))
        self.assertEqual(trace.reduced('idms_inquire_map_base', 'if_stmt'), ['idms_inquire_map_base'])
        acts = trace.actions()
        self.assertLess(acts.index(580), acts.index(581))
        self.assertLess(acts.index(581), acts.index(585))

    def test_scope_terminator_closes_its_own_conditional_statement(self):
        cases = [
            (['DISPLAY', 'identifier_lex', 'ON', 'EXCEPTION', 'CONTINUE', 'END_DISPLAY'], 'display_stmt', 538),
            (['ACCEPT', 'identifier_lex', 'ON', 'EXCEPTION', 'CONTINUE', 'END_ACCEPT'], 'accept_stmt', 525),
        ]
        for words, statement, action in cases:
            with self.subTest(statement=statement):
                trace = self.accepted(program('IF', 'identifier_lex', *words))
                self.assertIn(statement, trace.reduced())
                self.assertIn(action, trace.actions())
                # Only the IF is a conditional statement; the terminated one is not.
                self.assertEqual(len(trace.reduced('conditional_statement')), 1)

    def test_partial_expression_tail_takes_every_and_and_or(self):
        trace = self.accepted(program('EVALUATE', 'identifier_lex', 'WHEN', 'greater_lex', 'integer_lex',
                                      'AND', 'less_lex', 'integer_lex', 'OR', 'greater_lex', 'integer_lex',
                                      'CONTINUE', 'END_EVALUATE'))
        acts = trace.actions()
        self.assertEqual(acts.count(565), 1)
        self.assertNotIn(566, acts)
        # The OR is read inside the tail's right part (217), which 565 then combines.
        self.assertLess(acts.index(217), acts.index(565))

    def test_class_word_in_when_runs_its_class_action_then_the_partial_expression(self):
        trace = self.accepted(program('EVALUATE', 'identifier_lex', 'WHEN', 'IS', 'NOT', 'NUMERIC',
                                      'CONTINUE', 'END_EVALUATE'))
        acts = trace.actions()
        self.assertEqual(acts[acts.index(163):acts.index(163) + 3], [163, 562, 563])

    def test_is_zero_in_when_is_a_partial_expression(self):
        trace = self.accepted(program('EVALUATE', 'identifier_lex', 'WHEN', 'IS', 'ZERO', 'OR', 'greater_lex', 'integer_lex',
                                      'CONTINUE', 'END_EVALUATE'))
        acts = trace.actions()
        self.assertEqual([a for a in acts if a in (174, 564, 566)], [174, 564, 566])

    def test_end_if_after_an_extension_statement_with_phrases_closes_that_statement(self):
        # The END-IF goes to the extension statement (515), and the IF stays a conditional one.
        trace = self.accepted(program('IF', 'identifier_lex', 'extension_lex', 'ON', 'EXCEPTION', 'CONTINUE',
                                      'END_IF'))
        acts = trace.actions()
        self.assertLess(acts.index(517), acts.index(515))
        self.assertEqual(trace.reduced('if_stmt'), [])

    def test_range_in_when_is_the_siemens_range(self):
        trace = self.accepted(program('EVALUATE', 'identifier_lex', 'WHEN', 'NOT', 'integer_lex', 'THRU',
                                      'integer_lex', 'CONTINUE', 'END_EVALUATE'))
        self.assertIn(560, trace.actions())
        self.assertNotIn(483, trace.actions())

    def test_value_word_after_a_value_continues_the_value_clause(self):
        trace = self.accepted(['integer_lex', 'identifier_lex', 'VALUE', 'integer_lex', 'VALUE', 'integer_lex',
                               'dot_separator_lex'], start='copybook_entry')
        self.assertEqual(trace.reduced('value_clause'), ['value_clause'])

    def test_value_groups_with_index_list_and_repeat(self):
        words = ['integer_lex', 'identifier_lex', 'VALUES', 'FROM', 'LP', 'integer_lex', 'integer_lex', 'RP',
                 'ARE', 'integer_lex', 'integer_lex', 'REPEATED', 'integer_lex', 'TIMES',
                 'VALUES', 'ARE', 'integer_lex', 'REPEATED', 'TO', 'END', 'dot_separator_lex']
        trace = self.accepted(words, start='copybook_entry')
        self.assertEqual(trace.reduced('value_clause', 'value_for_array_indices'),
                         ['value_for_array_indices', 'value_clause'])

    def test_level_88_range_with_when_false(self):
        words = ['integer_lex', 'identifier_lex', 'VALUE', 'integer_lex', 'THRU', 'integer_lex', 'WHEN', 'SET',
                 'TO', 'FALSE', 'IS', 'integer_lex', 'dot_separator_lex']
        trace = self.accepted(words, start='copybook_entry')
        self.assertEqual(trace.reduced('value_thru', 'value_when_false', 'value_clause'),
                         ['value_thru', 'value_when_false', 'value_clause'])

    def test_exit_perform_is_one_statement(self):
        cases = [
            (['EXIT', 'PERFORM'], [541], [335]),
            (['EXIT', 'TO', 'TEST', 'OF', 'PERFORM'], [541], [335]),
            (['EXIT'], [335], [541]),
        ]
        for words, present, absent in cases:
            with self.subTest(words=words):
                acts = self.accepted(program(*words)).actions()
                for n in present:
                    self.assertIn(n, acts)
                for n in absent:
                    self.assertNotIn(n, acts)

    def test_parenthesis_after_a_name_subscripts_it(self):
        # FUNCTION MAX (A (1) B): A is subscripted, and the call has two arguments.
        trace = self.accepted(program('MOVE', 'FUNCTION', 'identifier_lex', 'LP', 'identifier_lex', 'LP',
                                      'integer_lex', 'RP', 'identifier_lex', 'RP', 'TO', 'identifier_lex'))
        acts = trace.actions()
        self.assertEqual(acts.count(512), 1)
        self.assertEqual(len(trace.reduced('function_arguments')), 2)
        self.assertLess(acts.index(512), acts.index(507))
        self.assertEqual(acts.count(509), 1)

    def test_function_call_forms(self):
        cases = [
            ('no arguments', ['FUNCTION', 'identifier_lex'], [504, 506, 509], [507, 508]),
            ('keyword name', ['FUNCTION', 'LENGTH', 'LP', 'identifier_lex', 'RP'], [503, 505, 506, 507, 509], [504]),
            ('reference modification after the arguments',
             ['FUNCTION', 'identifier_lex', 'LP', 'identifier_lex', 'RP', 'LP', 'integer_lex', 'COLON', 'integer_lex',
              'RP'], [504, 506, 507, 508, 509], []),
            ('reference modification alone',
             ['FUNCTION', 'identifier_lex', 'LP', 'integer_lex', 'COLON', 'RP'], [504, 506, 508, 509], [507]),
        ]
        for name, words, present, absent in cases:
            with self.subTest(name):
                acts = self.accepted(program('MOVE', *words, 'TO', 'identifier_lex')).actions()
                self.assertEqual([a for a in acts if a in present], present)
                for n in absent:
                    self.assertNotIn(n, acts)

    def test_subscript_all_and_reference_modification(self):
        trace = self.accepted(program('MOVE', 'identifier_lex', 'LP', 'ALL', 'ALL', 'RP', 'LP', 'integer_lex',
                                      'COLON', 'integer_lex', 'RP', 'TO', 'identifier_lex'))
        acts = trace.actions()
        self.assertEqual([a for a in acts if a in (512, 513, 514)], [512, 513, 514])
        self.assertLess(acts.index(156), acts.index(512))

    def test_call_upon_system_items_in_order(self):
        trace = self.accepted(program('CALL', 'UPON', 'SYSTEM', 'USING', 'string_lex', 'identifier_lex', 'STATUS',
                                      'identifier_lex'))
        acts = trace.actions()
        self.assertEqual([a for a in acts if 526 <= a <= 529], [526, 527, 528, 529])

    def test_set_with_several_pairs(self):
        trace = self.accepted(program('SET', 'identifier_lex', 'identifier_lex', 'TO', 'TRUE', 'identifier_lex',
                                      'TO', 'FALSE'))
        acts = trace.actions()
        self.assertEqual([a for a in acts if a in (433, 548, 549, 550, 551)], [433, 549, 550, 551])

    def test_display_upon_and_no_advancing(self):
        trace = self.accepted(program('DISPLAY', 'identifier_lex', 'UPON', 'identifier_lex', 'identifier_lex',
                                      'WITH', 'NO', 'ADVANCING'))
        acts = trace.actions()
        self.assertEqual([a for a in acts if 532 <= a <= 536], [532, 533, 534, 533, 535, 536])

    def test_idms_conditions_in_if(self):
        # 594 puts the ELSE branch on the IF: an IF without one is passed on without it.
        cases = [
            ('member', ['IF', 'NOT', 'identifier_lex', 'MEMBER', 'CONTINUE', 'END_IF'], [591, 592, 593, 595]),
            ('empty', ['IF', 'identifier_lex', 'IS', 'NOT', 'EMPTY', 'CONTINUE'], [598, 592, 593]),
            ('class word', ['IF', 'identifier_lex', 'IS', 'NUMERIC', 'CONTINUE'], [163, 597, 592, 593]),
            ('else', ['IF', 'identifier_lex', 'CONTINUE', 'ELSE', 'CONTINUE'], [592, 593, 594]),
            ('else next sentence', ['IF', 'identifier_lex', 'CONTINUE', 'ELSE', 'NEXT', 'SENTENCE'],
             [592, 593, 596]),
        ]
        for name, words, expected in cases:
            with self.subTest(name):
                acts = self.accepted(program(*words)).actions()
                watched = set(expected) | {594}
                self.assertEqual([a for a in acts if a in watched], expected)

    def test_read_and_start_phrases(self):
        cases = [
            (['READ', 'identifier_lex', 'NEXT', 'RECORD', 'WITH', 'NO', 'LOCK', 'INTO', 'identifier_lex'],
             [546, 404, 547, 405]),
            (['START', 'identifier_lex', 'NO', 'LOCK', 'KEY', 'IS', 'LESS', 'THAN', 'OR', 'EQUAL', 'identifier_lex'],
             [444, 556, 557, 558, 448]),
            (['START', 'identifier_lex', 'KEY', 'NOT', 'GREATER', 'identifier_lex'], [444, 558, 448]),
        ]
        for words, expected in cases:
            with self.subTest(words=words):
                acts = self.accepted(program(*words)).actions()
                self.assertEqual([a for a in acts if a in expected], expected)

    def test_siemens_forms_run_their_actions_in_order(self):
        dot = 'dot_separator_lex'
        cases = [
            ('ORGANIZATION LINE SEQUENTIAL and ACCESS MODE',
             program_with(environment=['INPUT_OUTPUT', 'SECTION', dot, 'FILE_CONTROL', dot, 'SELECT',
                                       'identifier_lex', 'ASSIGN', 'TO', 'identifier_lex', 'ORGANIZATION', 'IS',
                                       'LINE', 'SEQUENTIAL', 'ACCESS', 'MODE', 'IS', 'DYNAMIC', dot]),
             [121, 122, 498, 124, 113, 499]),
            ('RECORDING MODE and VALUE OF ID',
             program_with(data=['FILE', 'SECTION', dot, 'FD', 'identifier_lex', 'RECORDING', 'MODE', 'IS',
                                'identifier_lex', 'VALUE', 'OF', 'ID', 'IS', 'string_lex', dot]),
             [23, 20, 492, 493, 53, 32]),
            ('qualified REDEFINES and DYNAMIC',
             program_with(data=['WORKING_STORAGE', 'SECTION', dot, 'integer_lex', 'identifier_lex', 'REDEFINES',
                                'identifier_lex', 'IN', 'identifier_lex', 'IS', 'DYNAMIC', dot]),
             [510, 70, 491]),
            ('USE ... LABEL PROCEDURE in the declaratives',
             program_with(procedure=['DECLARATIVES', dot, 'identifier_lex', 'SECTION', dot, 'USE', 'AFTER',
                                     'STANDARD', 'ENDING', 'FILE', 'LABEL', 'PROCEDURE', 'ON', 'identifier_lex',
                                     dot, 'END', 'DECLARATIVES', dot]),
             [256, 518, 267, 258]),
            ('ENTRY with USING', program('ENTRY', 'string_lex', 'USING', 'identifier_lex'), [539, 540]),
            ('GOBACK', program('GOBACK'), [542, 515]),
            ('GO TO MORE-LABELS', program('GO', 'TO', 'MORE_LABELS'), [543, 337]),
            ('MOVE CORRESPONDING to two items',
             program('MOVE', 'CORRESPONDING', 'identifier_lex', 'TO', 'identifier_lex', 'identifier_lex'),
             [544, 387, 545, 545]),
            ('ACCEPT FROM DAY-OF-WEEK', program('ACCEPT', 'identifier_lex', 'FROM', 'DAY_OF_WEEK'), [281, 521, 525]),
            ('ACCEPT FROM a mnemonic name', program('ACCEPT', 'identifier_lex', 'FROM', 'identifier_lex'),
             [281, 523, 525]),
            ('IDMS exception handler',
             program('ADD', 'integer_lex', 'TO', 'identifier_lex', 'ON', 'identifier_lex', 'CONTINUE'),
             [502, 151, 501, 286]),
            ('CALL BY VALUE', program('CALL', 'string_lex', 'USING', 'BY', 'VALUE', 'identifier_lex', 'identifier_lex'),
             [294, 530, 530, 531, 295]),
            ('STRING without DELIMITED',
             program('STRING', 'identifier_lex', 'INTO', 'identifier_lex'), [453, 457, 559, 454, 455]),
        ]
        for name, words, expected in cases:
            with self.subTest(name):
                acts = self.accepted(words + ['dot_separator_lex']).actions()
                self.assertEqual([a for a in acts if a in expected], expected)

    def test_sort_without_using_or_giving_and_with_collating_sequence(self):
        trace = self.accepted(program('SORT', 'identifier_lex', 'ON', 'ASCENDING', 'KEY', 'identifier_lex',
                                      'COLLATING', 'SEQUENCE', 'IS', 'identifier_lex'))
        acts = trace.actions()
        self.assertEqual([a for a in acts if a in (435, 552, 553, 554, 555)], [435, 552, 553])


if __name__ == '__main__':
    unittest.main()
