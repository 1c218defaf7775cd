#include <gtest/gtest.h>

#include "Dialect85/RuleAccess.h"

namespace d85test {
namespace {

using d85::operator""_sym;

// Two grammars that number the same names differently, as the test grammars and the Siemens
// grammar do. Index = symbol number + 2.
const char* const kNamesA[] = {"$end", "error", "PERIOD", "END_IF"};
const char* const kNamesB[] = {"$end", "error", "END_IF", "OTHER", "PERIOD"};

kit::GrammarData GrammarOf(const char* const* names, int count) {
  kit::GrammarData g{};
  g.symbolNames = names;
  g.symbolNameCount = count;
  g.highestSymbol = count - 3;
  return g;
}
// At fixed addresses for the life of the process, as generated grammars are: name lookups keep
// their indexes by the grammar's address.
const kit::GrammarData kGrammarA = GrammarOf(kNamesA, 4);
const kit::GrammarData kGrammarB = GrammarOf(kNamesB, 5);

TEST(SymbolName, FollowsTheGrammarItIsAskedUnder) {
  const kit::GrammarData& a = kGrammarA;
  const kit::GrammarData& b = kGrammarB;
  // Alternating grammars: a number kept from one grammar never answers for the other.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ("PERIOD"_sym.In(a), 0);
    EXPECT_EQ("PERIOD"_sym.In(b), 2);
    EXPECT_EQ("END_IF"_sym.In(b), 0);
    EXPECT_EQ("END_IF"_sym.In(a), 1);
  }
  EXPECT_EQ("OTHER"_sym.In(b), 1);
  EXPECT_EQ("OTHER"_sym.In(a), -99);
  EXPECT_EQ("OTHER"_sym.In(a), -99);
}

TEST(SymbolName, OneLiteralIsOneObject) {
  EXPECT_EQ(&"PERIOD"_sym, &"PERIOD"_sym);
  EXPECT_NE(&"PERIOD"_sym, &"END_IF"_sym);
  EXPECT_STREQ("PERIOD"_sym.Text(), "PERIOD");
}

}  // namespace
}  // namespace d85test
