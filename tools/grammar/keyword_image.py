"""The keyword table a run starts with, worked out when the grammar is converted.

A run's scanner starts with a case-blind kit::SymbolTable that holds the grammar's keywords: room
for them and for a program's names is reserved (ReserveForKeywords in frame/lexer/CCobolLexer.cpp),
then the rows are installed last one first. This module does the same with the table's hash and
its open addressing (platform/kit/scan/SymbolTable.*), so that the run copies the outcome
(SymbolTable::StartWithImage) instead. The scanner tests build both tables and compare them slot by
slot: a change to either side that the other lacks fails them.
"""

MASK = (1 << 64) - 1
MULTIPLIER = 0x9E3779B97F4A7C15
CASE_BITS = 0x2020202020202020
TAG_BITS = 16
INITIAL_SLOTS = 64
RUN_NAMES = 512          # the names of a program the run's table keeps room for
OWN_UPPER_BIT = 0x8000   # KeywordImageEntry::length: the text is its own upper-case copy


def _load(data):
    return int.from_bytes(data, 'little')


def short_word(text):
    """core::LoadShortWord for fewer than 8 bytes, else the first 8 bytes (ShortWord)."""
    n = len(text)
    if n >= 8:
        return _load(text[:8])
    if n >= 4:
        return _load(text[:4]) | _load(text[n - 4:]) << 32
    if n == 0:
        return 0
    return text[0] | text[n >> 1] << 8 | text[n - 1] << 16


def _mix(h, word):
    return ((h ^ (word | CASE_BITS)) * MULTIPLIER) & MASK


def symbol_hash(text):
    """symbol_words::HashWords."""
    n = len(text)
    h = ((n + 1) * MULTIPLIER) & MASK
    if n < 8:
        if n > 0:
            h = _mix(h, short_word(text))
    elif 8 < n <= 16:
        h = _mix(h, _load(text[:8]))
        h ^= h >> 29
        h = _mix(h, _load(text[n - 8:]))
        if n == 16:
            h ^= h >> 29
            h = (h * MULTIPLIER) & MASK
    else:
        i = 0
        while i + 8 <= n:
            h = _mix(h, _load(text[i:i + 8]))
            h ^= h >> 29
            i += 8
        if i < n:
            h = _mix(h, _load(text[n - 8:]))
        else:
            h = (h * MULTIPLIER) & MASK
    return h


def upper(text):
    return bytes(b - 0x20 if 0x61 <= b <= 0x7A else b for b in text)


def upper_word(text):
    """The word an entry keeps: ShortWord of the text with its ASCII letters in upper case."""
    w = short_word(text)
    return _load(upper(w.to_bytes(8, 'little')))


def build(rows):
    """The image of keyword rows [(text bytes, token)], or None when there are none or the run
    must install them.

    Returns (slot_count, entries, texts): entries in install order as
    (upper word, text offset, token, slot, length word, tag), texts the bytes they point into.
    """
    # Texts of other bytes than printable ASCII fold differently under the encoding modes.
    if not rows or any(not text or len(text) >= OWN_UPPER_BIT or any(b < 0x20 or b > 0x7E for b in text)
           for text, _ in rows):
        return None
    slot_count = INITIAL_SLOTS
    while 2 * (len(rows) + RUN_NAMES) > slot_count:
        slot_count *= 2
    shift = 64 - (slot_count.bit_length() - 1)
    slots = [None] * slot_count
    entries = []     # [upper word, text offset, token, slot, length word, tag]
    by_upper = {}    # the upper-case text of each entry: texts equal up to case are one entry
    texts = bytearray()
    for text, token in reversed(rows):
        key = upper(text)
        if key in by_upper:
            by_upper[key][2] = token
            continue
        if 2 * (len(entries) + 1) > slot_count:
            return None
        h = symbol_hash(text)
        i = h >> shift
        while slots[i] is not None:
            i = (i + 1) & (slot_count - 1)
        own_upper = len(text) > 8 and key == text
        entry = [upper_word(text), len(texts), token, i, len(text) | (OWN_UPPER_BIT if own_upper else 0),
                 h >> (64 - TAG_BITS)]
        slots[i] = entry
        by_upper[key] = entry
        entries.append(entry)
        texts += text + b'\0'
        if len(text) > 8 and not own_upper:
            texts += key
    return slot_count, entries, bytes(texts)
