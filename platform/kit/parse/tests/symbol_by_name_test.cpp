// Symbols found by name in a grammar bundle, with and without its ordered index.
#include <gtest/gtest.h>

#include <string_view>

#include "kit/parse/GrammarData.h"

namespace {

// Symbols -2 .. 6; "B" names 1, 4 and 6, "" names 3, and "AB" sorts between "A" and "B".
const char kNames[] = "yy_error\0yy_eof\0yy_eof\0B\0A\0\0B\0AB\0B";
const std::uint32_t kNameStarts[] = {0, 9, 16, 23, 25, 27, 28, 30, 33};
// The same symbols ordered by name, then by number.
const std::int32_t kByName[] = {3, 2, 5, 1, 4, 6, -1, 0, -2};

// The first 8 bytes of those names, big-endian.
const std::uint64_t kPrefixes[] = {0,
                                   0x4100000000000000u,
                                   0x4142000000000000u,
                                   0x4200000000000000u,
                                   0x4200000000000000u,
                                   0x4200000000000000u,
                                   0x79795f656f660000u,
                                   0x79795f656f660000u,
                                   0x79795f6572726f72u};

// 0: names searched in order; 1: the ordered index; 2: the index and its prefixes.
kit::GrammarData Bundle(int indexed) {
  kit::GrammarData g{};
  g.symbolNameTexts = kNames;
  g.symbolNameStarts = kNameStarts;
  g.symbolNameCount = 9;
  g.highestSymbol = 6;
  if (indexed > 0) {
    g.symbolsByName = kByName;
    g.symbolsByNameCount = 9;
  }
  if (indexed > 1) g.symbolNamePrefixes = kPrefixes;
  return g;
}

TEST(FindSymbol, AgreesWithAndWithoutTheIndex) {
  struct Case {
    std::string_view name;
    int first, last;
    bool highest;
    int symbol;  // -99: none found
  } cases[] = {
      {"B", -2, 6, false, 1},  {"B", -2, 6, true, 6},   {"B", 2, 5, false, 4},  {"B", 2, 5, true, 4},
      {"B", 5, 5, false, -99}, {"A", -2, 6, true, 2},   {"AB", -2, 6, false, 5}, {"ABC", -2, 6, false, -99},
      {"", -2, 6, false, 3},   {"yy_eof", 1, 6, false, -99}, {"yy_eof", -2, 6, true, 0}, {"C", -2, 6, false, -99},
      {"yy_error", -2, -2, false, -2}, {"yy_erro", -2, 6, false, -99}, {"yy_errorx", -2, 6, false, -99},
      {"yy_eo", -2, 6, false, -99},
  };
  for (int indexed : {0, 1, 2}) {
    const kit::GrammarData g = Bundle(indexed);
    for (const Case& c : cases) {
      int symbol = -99;
      const bool found = g.FindSymbol(c.name, c.first, c.last, c.highest, symbol);
      EXPECT_EQ(found, c.symbol != -99) << c.name << " indexed " << indexed;
      EXPECT_EQ(symbol, c.symbol) << c.name << " from " << c.first << " to " << c.last << " indexed " << indexed;
    }
  }
}

}  // namespace
