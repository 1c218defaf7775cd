// The OSVS grammar data as the plug-in carries it: the numbers and names that bind (terminals,
// keyword rows, nonterminal order, start table, area-A list, the frame's tokens).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "osvs_grammar.h"
#include "osvs_symbols.h"

namespace {

const kit::GrammarData& g = osvs::grammar;

TEST(OsvsGrammarData, Bounds) {
  // Terminals end here, so nonterminals start at 367, the first number checked in
  // NonterminalsKeepTheirOrder.
  EXPECT_EQ(g.highestTerminal, 366);
  EXPECT_EQ(g.highestSymbol, 642);
  // Index = symbol + 2: yy_error, two end-of-input names, then symbols 1 to 642.
  EXPECT_EQ(g.symbolNameCount, 645);
  // Names are found by symbol plus 2, so -2 reads entry 0 and 0 reads entry 2; a negative symbol
  // is valid here.
  EXPECT_STREQ(g.SymbolName(-2), "yy_error");
  EXPECT_STREQ(g.SymbolName(0), "yy_eof");
}

TEST(OsvsGrammarData, TerminalsTheFrameAndTheScannerName) {
  const std::map<int, std::string> names = {
      {1, "MACRO_lex"}, {2, "extension_start_lex"}, {3, "extension_end_lex"}, {4, "extension_lex"},
      {5, "para_name_lex"}, {6, "token"}, {7, "identifier_lex"}, {8, "integer_lex"}, {9, "picture_lex"},
      {10, "dot_separator_lex"}, {11, "dot_lex"}, {12, "string_lex"}, {13, "signed_integer_lex"},
      {14, "non_integer_lex"}, {15, "proc_name_lex"}, {16, "prog_id_dollar_lex"}, {17, "plus_lex"},
      {18, "minus_lex"}, {19, "mul_lex"}, {20, "div_lex"}, {21, "exp_lex"}, {22, "LP"}, {23, "RP"},
      {24, "SEMICOLON_LEX"}, {25, "less_lex"}, {26, "greater_lex"}, {27, "equal_lex"}, {28, "yy_eof"},
      {29, "other_separator_lex"}, {30, "BRACKET_LEFT"}, {31, "BRACKET_RIGHT"}, {316, "floating_lex"},
      // Keyword terminals: the first text of a synonym group, upper case, "_" for "-".
      {32, "ACCEPT"}, {44, "AREA"}, {70, "COMP"}, {76, "CORR"}, {133, "HIGH_VALUE"}, {134, "I_O"},
      {151, "JUSTIFIED"}, {166, "LOW_VALUE"}, {211, "QUOTE"}, {262, "SPACE"}, {275, "SUPPRES"}, {286, "THRU"},
      {309, "ZERO"}, {310, "CORVEXLINE_BLOCK"}, {313, "CORVEXLINE_SLICE"}, {314, "IMP_KEYWORD"}, {315, "EXEC"},
      {317, "APPLY"}, {320, "COMP_1"}, {323, "COMP_4"}, {331, "ID"}, {346, "WRITE_ONLY"}, {347, "ANY"},
      {366, "YES"}};
  // The expected side is a std::string, so the texts are compared and not their addresses; the
  // symbol is printed when a name differs.
  for (const auto& [symbol, name] : names) EXPECT_EQ(g.SymbolName(symbol), name) << symbol;
  // These numbers have to agree with the names above: 7 is identifier_lex, 5 para_name_lex, 10
  // dot_separator_lex.
  EXPECT_EQ(g.tokens.identifier, 7);
  EXPECT_EQ(g.tokens.paraName, 5);
  EXPECT_EQ(g.tokens.dotSeparator, 10);
  EXPECT_EQ(g.tokens.macro, 1);
  EXPECT_EQ(g.tokens.extensionStart, 2);
  EXPECT_EQ(g.tokens.extensionEnd, 3);
  EXPECT_EQ(g.tokens.extension, 4);
  // 24 is SEMICOLON_LEX, the token the scanner gives for a comma as well as a semicolon.
  EXPECT_EQ(g.tokens.ignoredSeparator, 24);
  // No double-byte terminal in this grammar.
  EXPECT_EQ(g.tokens.dbcs, -1);
}

// The samples include the first nonterminal, 367, and the last, 642. One symbol added or removed
// in between moves program off 642, so the test fails even when the changed symbol is not in the
// list.
TEST(OsvsGrammarData, NonterminalsKeepTheirOrder) {
  const std::map<int, std::string> names = {
      {367, "open_output_options"}, {375, "note_stmt"}, {395, "statements"}, {463, "end_program"},
      {470, "procedure_division"}, {473, "sentence"}, {526, "identification_division"},
      {550, "environment_division"}, {597, "dd_entry"}, {637, "identifier"}, {638, "all_id_lit"},
      {639, "host_identifier_entry"}, {640, "addedcopybook_entry"},
      {641, "copybook_entry"}, {642, "program"}};
  for (const auto& [symbol, name] : names) EXPECT_EQ(g.SymbolName(symbol), name) << symbol;
}

TEST(OsvsGrammarData, KeywordRows) {
  // Fatal, because the loop and the last-row check below index by this count.
  ASSERT_EQ(g.keywordCount, 349);
  std::set<int> tokens;
  std::map<std::string, int> byText;
  for (int i = 0; i < g.keywordCount; ++i) {
    tokens.insert(g.keywords[i].token);
    // Should a text occur in two rows, the later row's token is the one kept.
    byText[g.KeywordText(g.keywords[i])] = g.keywords[i].token;
    // The length is stored apart from the text, so each row is checked for the two agreeing.
    EXPECT_EQ(g.keywords[i].length, static_cast<int>(std::string(g.KeywordText(g.keywords[i])).size()));
  }
  // Tokens 32 to 366, all but the floating-point literal's.
  EXPECT_EQ(tokens.size(), 334u);
  // Size, both ends and the absence of 316 together leave no room for a gap: 32 to 366 is 335
  // numbers, less one is 334. With 349 rows, 15 rows share a token with another row.
  EXPECT_EQ(*tokens.begin(), 32);
  EXPECT_EQ(*tokens.rbegin(), 366);
  EXPECT_EQ(tokens.count(316), 0u);
  // The table starts and ends as written; synonyms are rows of their own.
  EXPECT_STREQ(g.KeywordText(g.keywords[0]), "accept");
  EXPECT_STREQ(g.KeywordText(g.keywords[g.keywordCount - 1]), "yes");
  // Texts that look like synonyms need not share a token: pic is 198 and picture 199, id is 331
  // and identification 136, while comp and computational are both 70.
  const std::map<std::string, int> rows = {
      {"area", 44},     {"areas", 44},          {"comp", 70},      {"computational", 70}, {"zero", 309},
      {"zeroes", 309},  {"zeros", 309},         {"just", 151},     {"through", 286},      {"suppres", 275},
      {"pic", 198},     {"picture", 199},       {"id", 331},       {"identification", 136},
      {"comp-3", 322},  {"computational-3", 322}, {"__@@##&&^^!!**", 314}, {"exec", 315}, {"note", 333}};
  // operator[] adds a missing text with token 0, so a lost row shows up as 0 against the expected
  // number.
  for (const auto& [text, token] : rows) EXPECT_EQ(byText[text], token) << text;
  // count is used here because operator[] would add the very text that has to be absent.
  EXPECT_EQ(byText.count("suppress"), 0u);
}

TEST(OsvsGrammarData, StartTableAndAreaAList) {
  // Fatal, since the loop below reads four entries.
  ASSERT_EQ(g.startCount, 4);
  // The order counts as well as the set: program comes first, then the entries 639 to 641.
  const int symbols[] = {642, 639, 640, 641};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.startTable[i].symbol, symbols[i]) << i;
  const std::vector<int> areaA = {136, 209, 48, 147, 82, 81, 246, 109, 72, 261, 182, 263, 145,
                                  120, 135, 79, 119, 118, 243, 164, 307, 205, 87, 106, 315};
  std::vector<int> got;
  // The list has no count; token 7, identifier_lex, ends it and is not part of it. Without that
  // end mark the loop would read past the array.
  for (const std::int32_t* t = g.areaATokens; *t != 7; ++t) got.push_back(*t);
  // Compared as a sequence, so a reordered list fails too.
  EXPECT_EQ(got, areaA);
}

}  // namespace
