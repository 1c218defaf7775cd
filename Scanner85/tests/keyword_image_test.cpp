// The keyword table a run starts with, taken from the image the grammar converter makes, against
// the table made by installing the grammar's keyword rows one by one: the same entries in the
// same slots, placed again the same way when the case switch changes (which follows the install
// order), and under every encoding mode.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "corelib/Config.h"
#include "frame/lexer/CCobolLexer.h"
#include "hpscan_grammar.h"
#include "kit/scan/SymbolTable.h"
#include "siemens_grammar.h"

namespace {

std::string Describe(const kit::SymbolEntry* e) {
  if (!e) return "(empty)";
  std::string s(e->View());
  s += " type " + std::to_string(e->Type()) + " flags " + std::to_string(e->Flags());
  s += " upper-word " + std::to_string(e->UpperWord());
  if (e->Length() > 8) s += " upper " + std::string(e->Upper(), static_cast<std::size_t>(e->Length()));
  return s;
}

// With `lookUp`, also that a look-up of each entry's text leads to it: the hash bits its slot
// keeps are right (a table of keywords only, where no two texts are equal up to case).
void ExpectSameSlots(const kit::SymbolTable& image, const kit::SymbolTable& installed, const char* when,
                     bool lookUp = false) {
  ASSERT_EQ(image.Size(), installed.Size()) << when;
  ASSERT_EQ(image.SlotCount(), installed.SlotCount()) << when;
  int differing = 0;
  for (std::size_t i = 0; i < image.SlotCount() && differing < 5; ++i) {
    const std::string a = Describe(image.EntryInSlot(i));
    const std::string b = Describe(installed.EntryInSlot(i));
    if (a != b) ++differing;
    EXPECT_EQ(a, b) << when << ", slot " << i;
    if (const kit::SymbolEntry* e = image.EntryInSlot(i); e && lookUp) {
      EXPECT_EQ(image.Lookup(e->Text(), e->Length()), e) << when << ", " << a;
    }
  }
}

struct Case {
  const char* name;
  const kit::GrammarData* grammar;
  int encodingMode;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeywordImageTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override { cfg.EncodingMode = 0; }
};

TEST_P(KeywordImageTest, StartsAsInstallingTheRowsWould) {
  const Case& c = GetParam();
  ASSERT_NE(c.grammar->keywordImage, nullptr);
  cfg.EncodingMode = c.encodingMode;
  kit::GrammarData byRows = *c.grammar;
  byRows.keywordImage = nullptr;
  kit::SymbolTable image, installed;
  StartKeywordTable(image, *c.grammar);
  StartKeywordTable(installed, byRows);
  ExpectSameSlots(image, installed, "as made", true);

  // What a run does next: names of the program, a keyword given another type, and a name that
  // differs from a keyword only in the case of its letters, kept as written.
  for (kit::SymbolTable* t : {&image, &installed}) {
    for (const char* name : {"WS-COUNTER", "MOVE", "working-storage", "A", "PROCEDURE-DIVISION-X"})
      t->InstallIfAbsent(name, static_cast<int>(std::strlen(name)), 7);
    t->Install("move", 4, 9);
    t->InstallExactIfAbsent("Division", 8, 11);
  }
  ExpectSameSlots(image, installed, "after a run's installs");

  // Placed again in install order, twice.
  image.SetIgnoreCase(false);
  installed.SetIgnoreCase(false);
  ExpectSameSlots(image, installed, "case kept");
  image.SetIgnoreCase(true);
  installed.SetIgnoreCase(true);
  ExpectSameSlots(image, installed, "case ignored again");
}

INSTANTIATE_TEST_SUITE_P(Grammars, KeywordImageTest,
                         ::testing::Values(Case{"siemens", &siemens::grammar, 0}, Case{"siemens_sjis", &siemens::grammar, 1},
                                           Case{"siemens_shift_codes", &siemens::grammar, 2},
                                           Case{"hp_data", &hpscan::grammar, 0}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
