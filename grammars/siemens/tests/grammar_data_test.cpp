// The generated data of the Siemens grammar, checked against the numbers the plug-ins rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "siemens_grammar.h"

namespace {

const kit::GrammarData& g = siemens::grammar;

// Seven rows more than tokens means that some tokens have several spellings. The range 35 to 420
// has 386 numbers; without 348 and 349 that leaves 384, so every other number in it has a keyword.
TEST(SiemensGrammarData, KeywordTableHas391RowsFor384Tokens) {
  ASSERT_EQ(g.keywordCount, 391);
  std::set<int> tokens;
  for (int i = 0; i < g.keywordCount; ++i) {
    tokens.insert(g.keywords[i].token);
    // The stored length must agree with the terminated text, since a reader may rely on either.
    EXPECT_EQ(g.keywords[i].length, static_cast<int>(std::string(g.KeywordText(g.keywords[i])).size())) << g.KeywordText(g.keywords[i]);
  }
  EXPECT_EQ(tokens.size(), 384u);
  EXPECT_EQ(*tokens.begin(), 35);
  EXPECT_EQ(*tokens.rbegin(), 420);
  EXPECT_FALSE(tokens.count(348));
  EXPECT_FALSE(tokens.count(349));
  EXPECT_EQ(g.keywords[0].token, 392);
  EXPECT_STREQ(g.KeywordText(g.keywords[0]), "sort-tapes");
  EXPECT_EQ(g.keywords[390].token, 420);
  EXPECT_STREQ(g.KeywordText(g.keywords[390]), "yes");
}

// Rows with the same number are spellings of one token, as comp and computational are for 79.
TEST(SiemensGrammarData, SynonymsAndSpecialTexts) {
  struct Row {
    const char* text;
    int token;
  } rows[] = {{"comp", 79}, {"computational", 79}, {"high-values", 163}, {"low-value", 194}, {"low-values", 194},
              {"computational-3", 357}, {"comp-3", 357}, {"date-written", 93}, {"__@@##&&^^!!**", 346},
              {"corvexline-slice", 345}, {"i-o-control", 165}, {"exec", 347}};
  for (const Row& r : rows) {
    // No token has the number -1, so a text that is not in the table fails with its name.
    int found = -1;
    for (int i = 0; i < g.keywordCount; ++i)
      if (std::string(g.KeywordText(g.keywords[i])) == r.text) found = g.keywords[i].token;
    EXPECT_EQ(found, r.token) << r.text;
  }
}

TEST(SiemensGrammarData, SymbolNamesStartTableAndAreaA) {
  // Symbol numbers run from -2 to 725, which makes 728 names. Terminals end at 420, and
  // idms_if_cond_expr at 421 is the first number after them.
  ASSERT_EQ(g.symbolNameCount, 728);
  EXPECT_STREQ(g.SymbolName(-2), "yy_error");
  EXPECT_STREQ(g.SymbolName(-1), "yy_eof");
  EXPECT_STREQ(g.SymbolName(0), "yy_eof");
  EXPECT_STREQ(g.SymbolName(1), "identifier_lex");
  EXPECT_STREQ(g.SymbolName(26), "yy_eof");
  EXPECT_STREQ(g.SymbolName(348), "\xAC=");
  EXPECT_STREQ(g.SymbolName(349), "floating_lex");
  EXPECT_STREQ(g.SymbolName(421), "idms_if_cond_expr");
  EXPECT_STREQ(g.SymbolName(722), "host_identifier_entry");
  EXPECT_STREQ(g.SymbolName(725), "program");
  EXPECT_EQ(g.highestSymbol, 725);
  EXPECT_EQ(g.highestTerminal, 420);

  ASSERT_EQ(g.startCount, 4);
  const int starts[] = {725, 722, 723, 724};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(g.startTable[i].symbol, starts[i]);
  EXPECT_EQ(g.startGroupBounds[0], 3);

  // The order counts here as well as the content. The list ends with the identifier, token 1.
  const int areaA[] = {166, 167, 237, 58, 177, 93, 92, 273, 139, 81, 288, 210, 291, 175, 153, 165, 90, 152, 151, 270, 192, 336, 233, 98, 116, 347, 1};
  for (int i = 0; i < 27; ++i) EXPECT_EQ(g.areaATokens[i], areaA[i]) << i;

  EXPECT_EQ(g.tokens.identifier, 1);
  EXPECT_EQ(g.tokens.dotSeparator, 4);
  EXPECT_EQ(g.tokens.extensionStart, 30);
  EXPECT_EQ(g.tokens.extensionEnd, 31);
  EXPECT_EQ(g.tokens.extension, 32);
  EXPECT_EQ(g.tokens.paraName, 33);
  EXPECT_EQ(g.tokens.ignoredSeparator, 27);
}

// Equal counts, the range check and the set together prove that the index holds each symbol
// exactly once.
TEST(SiemensGrammarData, SymbolsByNameOrderEverySymbolOnce) {
  ASSERT_EQ(g.symbolsByNameCount, g.symbolNameCount);
  std::set<int> seen;
  for (int i = 0; i < g.symbolsByNameCount; ++i) {
    const int s = g.symbolsByName[i];
    EXPECT_TRUE(s >= -2 && s <= g.highestSymbol) << s;
    EXPECT_TRUE(seen.insert(s).second) << s;
    if (i == 0) continue;
    const std::string before = g.SymbolName(g.symbolsByName[i - 1]), now = g.SymbolName(s);
    // Equal names are ordered by number: yy_eof belongs to -1, 0 and 26, and they must follow one
    // another in that order.
    EXPECT_TRUE(before < now || (before == now && g.symbolsByName[i - 1] < s)) << before << " / " << now;
  }
  // Every name, searched over all symbols and over the terminals, gives what a walk in number
  // order gives.
  for (int s = -2; s <= g.highestSymbol; ++s) {
    const std::string name = g.SymbolName(s);
    // The range matters for a shared name. For yy_eof the full range gives -1 as the lowest and 26
    // as the highest, while the terminals, from 1 on, give 26 for both.
    for (const auto& [first, last] : {std::pair{-2, g.highestSymbol}, std::pair{1, g.highestTerminal}}) {
      // -99 lies outside the symbol numbers, so it can stand for "not found".
      int lowest = -99, highest = -99;
      for (int t = first; t <= last; ++t)
        if (name == g.SymbolName(t)) {
          if (lowest == -99) lowest = t;
          highest = t;
        }
      int found = -99;
      EXPECT_EQ(g.FindSymbol(name, first, last, false, found), lowest != -99) << name;
      // When the name is not in the range, this also requires that the search leaves found as it
      // was.
      EXPECT_EQ(found, lowest) << name;
      // Reset so that the result of the first search cannot satisfy the second check.
      found = -99;
      g.FindSymbol(name, first, last, true, found);
      EXPECT_EQ(found, highest) << name;
    }
  }
}

}  // namespace
