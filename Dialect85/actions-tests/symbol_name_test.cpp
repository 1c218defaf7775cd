#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(SymbolNumber, EveryNameOfALargeTableIsFoundAndAGivenTwiceNameKeepsItsFirstNumber) {
  // As many names as a real grammar has, so that the index must probe past collisions. Made once
  // and kept: the index of a grammar lives as long as the process.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (int i = 0; i < 3000; ++i) t.push_back("S" + std::to_string(i));
    t.push_back("S17");  // again, under the number 3000
    return t;
  }();
  static const std::vector<const char*> names = [] {
    std::vector<const char*> n{"$end", "error"};
    for (const std::string& t : texts) n.push_back(t.c_str());
    return n;
  }();
  static const kit::GrammarData large = GrammarOf(names.data(), static_cast<int>(names.size()));
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(d85::SymbolNumber(large, texts[i].c_str()), i) << texts[i];
  EXPECT_EQ(d85::SymbolNumber(large, "S17"), 17);
  EXPECT_EQ(d85::SymbolNumber(large, "$end"), -2);
  EXPECT_EQ(d85::SymbolNumber(large, "S3000"), -99);
  EXPECT_EQ(d85::SymbolNumber(large, ""), -99);
}

TEST(SymbolName, OneLiteralIsOneObject) {
  EXPECT_EQ(&"PERIOD"_sym, &"PERIOD"_sym);
  EXPECT_NE(&"PERIOD"_sym, &"END_IF"_sym);
  EXPECT_STREQ("PERIOD"_sym.Text(), "PERIOD");
}

}  // namespace
}  // namespace d85test
