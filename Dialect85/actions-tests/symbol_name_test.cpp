#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialect85/RuleAccess.h"

namespace d85test {
namespace {

using d85::operator""_sym;

// Two grammars that number the same names differently, as the test grammars and the Siemens
// grammar do. Index = symbol number + 2.
const char kNamesA[] = "$end\0error\0PERIOD\0END_IF";
const std::uint32_t kStartsA[] = {0, 5, 11, 18};
const char kNamesB[] = "$end\0error\0END_IF\0OTHER\0PERIOD";
const std::uint32_t kStartsB[] = {0, 5, 11, 18, 24};

kit::GrammarData GrammarOf(const char* names, const std::uint32_t* starts, int count) {
  kit::GrammarData g{};
  g.symbolNameTexts = names;
  g.symbolNameStarts = starts;
  g.symbolNameCount = count;
  g.highestSymbol = count - 3;
  return g;
}
// At fixed addresses for the life of the process, as generated grammars are: name lookups keep
// their indexes by the grammar's address.
const kit::GrammarData kGrammarA = GrammarOf(kNamesA, kStartsA, 4);
const kit::GrammarData kGrammarB = GrammarOf(kNamesB, kStartsB, 5);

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
  // All the names in one block, each ended by a NUL byte, and where each starts.
  static std::vector<std::uint32_t> starts;
  static const std::string block = [] {
    std::string b;
    for (const char* fixed : {"$end", "error"}) {
      starts.push_back(static_cast<std::uint32_t>(b.size()));
      b.append(fixed).push_back('\0');
    }
    for (const std::string& t : texts) {
      starts.push_back(static_cast<std::uint32_t>(b.size()));
      b.append(t).push_back('\0');
    }
    return b;
  }();
  static const kit::GrammarData large = GrammarOf(block.c_str(), starts.data(), static_cast<int>(starts.size()));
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
