/*
 * Describes the HP dialect to the shared COBOL-85 scanner purely as constant data: one variant
 * record points at a table of literal prefixes and a table of extra tokens, and HpLexer takes that
 * record as its template argument.
 */
#include "grammars/hp/HpScanner.h"

namespace hp {
namespace {

constexpr scan85::LiteralPrefix kPrefixes[] = {
    {'B', true, "\"'", "01", "bin_lex", "scan_binary"},                   // B"1010", b'1010"
    {'X', true, "\"'", "0123456789ABCDEFabcdef", "hex_lex", "scan_hex"},  // X'1F'
    {'%', false, "", "01234567", "octal_lex", "scan_octal"}};              // %17, ends at 8
// The longer text first: two backslashes are one token.
constexpr scan85::ExtraToken kTokens[] = {
    {"\\\\", "double_backslash_lex"}, {"\\", "backslash_lex"}, {"@", "AT_lex"}};

}  // namespace

// Both counts are written by hand and must match the lengths of kPrefixes and kTokens. The bytes
// in extraWordEnds cut a word short, so A%17 scans as A and then %17.
constexpr scan85::ScannerVariant kScannerVariant{.floatingLiteral = false,
                                                 .prefixes = kPrefixes,
                                                 .prefixCount = 3,
                                                 .extraWordEnds = "%@\\",
                                                 .extraWordBytes = "",
                                                 .tokens = kTokens,
                                                 .tokenCount = 3,
                                                 .notEqualToken = "not_equal_lex"};

}  // namespace hp
