"""The grammar data of each COBOL-85 dialect as it composes the shared data file: its symbol-name
table against a golden list typed by hand (one row per number), its start symbols, its keyword
table, and the words that must keep tokens of their own.

Run: dialect_data_test.py [--dialect NAME --data FILE --golden FILE]; cobol_dialect registers
one run per dialect."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'grammar'))

from cobolgram import Converter  # noqa: E402
from grammar_reader import read_grammar  # noqa: E402


class Dialect:
    def __init__(self, name, data, golden, program, highest_terminal, keyword_rows, keyword_tokens,
                 scanner_actions, dbcs_types, scan_actions):
        self.name = name
        self.data = os.path.join(ROOT, data)
        self.golden = os.path.join(HERE, golden)
        self.program = program
        self.highest_terminal = highest_terminal
        self.keyword_rows = keyword_rows
        self.keyword_tokens = keyword_tokens
        self.scanner_actions = scanner_actions
        self.dbcs_types = dbcs_types
        # The numbers of the scanner actions past the shared 0 to 15, by the names the scanner
        # looks them up by.
        self.scan_actions = scan_actions


DIALECTS = [
    Dialect('siemens', 'grammars/siemens/SiemensData.grammar', 'siemens_symbols.txt', 725, 420, 391, 384,
            18, (270, 269), {'scan_floating': 16, 'scan_end_of_input': 17}),
    Dialect('icl', 'grammars/icl/IclData.grammar', 'icl_symbols.txt', 727, 415, 388, 379, 18, (270, 269),
            {'scan_floating': 16, 'scan_end_of_input': 17}),
    Dialect('hp', 'grammars/hp/HpData.grammar', 'hp_symbols.txt', 669, 372, 334, 330, 20, (271, 270),
            {'scan_binary': 16, 'scan_hex': 17, 'scan_octal': 18, 'scan_end_of_input': 19}),
    Dialect('acu', 'grammars/acu/AcuData.grammar', 'acu_symbols.txt', 1288, 741, 706, 695, 24, (271, 270),
            {'scan_at_word': 16, 'scan_placeholder': 17, 'scan_binary': 18, 'scan_floating': 19, 'scan_hex': 20,
             'scan_word': 21, 'scan_octal': 22, 'scan_end_of_input': 23}),
]


# The dialects a run checks: all of them, or the one named by --dialect (with --data and --golden
# giving its files, as cobol_dialect passes them).
SELECTED = {d.name: d for d in DIALECTS}


def read_golden(path):
    rows = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('#') or not line.strip():
                continue
            number, _, name = line.rstrip('\n').partition(' ')
            rows[int(number)] = name.encode('latin-1').decode('unicode_escape').encode('latin-1')
    return rows


class Data:
    """A dialect's data, numbered as the converter numbers it for the tables."""

    def __init__(self, dialect):
        self.conv = Converter(read_grammar(dialect.data), dialect.name)
        self.g = self.conv.g
        self.names = self.conv.symbol_name_rows()

    def token_of(self, text):
        rows = [token for t, token, _ in self.g.keywords if t == text.encode()]
        return self.conv.terminal_number(rows[0], 'test') if len(rows) == 1 else None


class DialectDataTest(unittest.TestCase):
    def test_symbol_name_table_is_the_golden_list(self):
        for d in SELECTED.values():
            with self.subTest(d.name):
                data = Data(d)
                golden = read_golden(d.golden)
                self.assertEqual(len(golden), d.program + 3)
                self.assertEqual(data.conv.highest_symbol, d.program)
                self.assertEqual(data.conv.highest_terminal, d.highest_terminal)
                table = {n: data.names.get(n, b'') for n in range(-2, d.program + 1)}
                wrong = [(n, golden[n], table[n]) for n in golden if golden[n] != table[n]]
                self.assertEqual(wrong, [], 'rows (number, golden, table) that differ')

    def test_start_table_and_constants(self):
        for d in SELECTED.values():
            with self.subTest(d.name):
                data = Data(d)
                starts = [data.g.nonterminals[s] for s in data.g.starts]
                self.assertEqual(starts, [d.program, d.program - 3, d.program - 2, d.program - 1])
                self.assertEqual([data.names[n] for n in starts],
                                 [b'program', b'host_identifier_entry', b'addedcopybook_entry', b'copybook_entry'])
                self.assertEqual(dict(data.g.constants), {
                    'scanner_actions': d.scanner_actions, 'dbcs_lead_default_type': d.dbcs_types[0],
                    'dbcs_default_type': d.dbcs_types[1], **d.scan_actions})

    def test_keyword_table(self):
        for d in SELECTED.values():
            with self.subTest(d.name):
                data = Data(d)
                tokens = [data.conv.terminal_number(t, w) for _, t, w in data.g.keywords]
                self.assertEqual((len(tokens), len(set(tokens))), (d.keyword_rows, d.keyword_tokens))
                texts = [t for t, _, _ in data.g.keywords]
                self.assertEqual(len(texts), len(set(texts)), 'a text in two rows')
                # The shared rows are the same in every dialect.
                self.assertEqual(data.token_of('low-values'), 194)
                self.assertEqual(data.token_of('computational'), 79)
                self.assertEqual(data.token_of('__@@##&&^^!!**'), 346)
                self.assertIsNone(data.token_of('floating-lex'))

    def test_icl_words_of_their_own(self):
        if 'icl' not in SELECTED:
            self.skipTest('not the ICL data')
        icl = Data(SELECTED['icl'])
        # Both spellings of COMP-1 to COMP-6 give one ICL token each.
        for k, token in zip(range(1, 7), range(357, 363)):
            with self.subTest(comp=k):
                self.assertEqual(icl.token_of('comp-%d' % k), token)
                self.assertEqual(icl.token_of('computational-%d' % k), token)
        self.assertEqual(icl.token_of('apostrophe'), 353)
        self.assertEqual(icl.names[353], b'APOSTROPHE_')
        # Words one letter apart are tokens of their own.
        for british, american in [('finalise', 'finalize'), ('initialise', 'initialize'),
                                  ('organisation', 'organization'), ('synchronised', 'synchronized')]:
            with self.subTest(british):
                a, b = icl.token_of(british), icl.token_of(american)
                self.assertIsNotNone(a)
                self.assertIsNotNone(b)
                self.assertNotEqual(a, b)
        self.assertEqual((icl.token_of('finalise'), icl.token_of('finalize')), (367, 368))
        self.assertEqual((icl.token_of('initialise'), icl.token_of('initialize')), (371, 173))

    def test_hp_words_of_their_own(self):
        if 'hp' not in SELECTED:
            self.skipTest('not the HP data')
        hp = Data(SELECTED['hp'])
        self.assertEqual(hp.token_of('un-exclusive'), 372)
        self.assertEqual(hp.token_of('exclusive'), 363)
        self.assertEqual((hp.token_of('comp-3'), hp.token_of('computational-3')), (358, 358))
        self.assertIsNone(hp.token_of('comp-1'))
        # HP's <> is not_equal_lex; the sign 0xAC = keeps 348 in every dialect.
        self.assertEqual(hp.names[355], b'not_equal_lex')
        self.assertEqual(hp.names[348], b'\xac=')


    def test_acu_words_of_their_own(self):
        if 'acu' not in SELECTED:
            self.skipTest('not the ACU data')
        acu = Data(SELECTED['acu'])
        # COMP-1 to COMP-6, COMP-X and COMP-N: both spellings give one token each.
        for suffix, token in zip(['1', '2', '3', '4', '5', '6', 'x', 'n'], range(422, 430)):
            with self.subTest(comp=suffix):
                self.assertEqual(acu.token_of('comp-' + suffix), token)
                self.assertEqual(acu.token_of('computational-' + suffix), token)
        # The one word whose text is not its name: 3-D.
        self.assertEqual(acu.token_of('3-d'), 360)
        self.assertIsNone(acu.token_of('s-3-d'))
        self.assertEqual((acu.token_of('null'), acu.token_of('nulls')), (579, 580))
        self.assertEqual((acu.token_of('switch-1'), acu.token_of('switch-26')), (656, 681))
        self.assertEqual(acu.token_of('zero-fill'), 741)
        # The scanner-made tokens have no keyword rows.
        for text in ['const-78-lex', 'at-identifier-lex', 'control-property-lex']:
            self.assertIsNone(acu.token_of(text))
        self.assertEqual(acu.names[349], b'const_78_lex')
        self.assertEqual(acu.names[357], b'not_equal_lex')


def select(argv):
    """Takes --dialect NAME [--data FILE] [--golden FILE] off argv; returns the rest."""
    rest, options = [argv[0]], {}
    k = 1
    while k < len(argv):
        if argv[k] in ('--dialect', '--data', '--golden') and k + 1 < len(argv):
            options[argv[k][2:]] = argv[k + 1]
            k += 2
        else:
            rest.append(argv[k])
            k += 1
    if 'dialect' in options:
        d = {x.name: x for x in DIALECTS}.get(options['dialect'])
        if d is None:
            sys.exit('dialect_data_test.py: no facts for the dialect %s' % options['dialect'])
        d.data = os.path.abspath(options.get('data', d.data))
        d.golden = os.path.abspath(options.get('golden', d.golden))
        SELECTED.clear()
        SELECTED[d.name] = d
    return rest


if __name__ == '__main__':
    unittest.main(argv=select(sys.argv))
