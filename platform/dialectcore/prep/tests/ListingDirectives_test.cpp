// Listing directives (IBM): a line that holds nothing but EJECT, SKIP1, SKIP2 or SKIP3, with or
// without a period, is a comment line when the dialect has them, and program text when it has not.
// A line where the word stands beside others is always program text.
#include "PrepTestSupport.h"

namespace prep::testing {
namespace {

using Strings = std::vector<std::string>;

struct DirectiveCase {
  const char* name;
  Strings cards;       // the source lines after the sequence area
  std::string words;   // the program text that reaches the scanner with listing directives
};

void PrintTo(const DirectiveCase& c, std::ostream* os) { *os << c.name; }

class ListingDirectiveLines : public PrepTest, public ::testing::WithParamInterface<DirectiveCase> {
 protected:
  std::string Text(bool directives) {
    options.listingDirectives = directives;
    Strings lines;
    for (const std::string& card : GetParam().cards) lines.push_back("000000" + card);
    const std::string text = Run(WriteLines("A.cbl", lines));
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(sink.all.empty());
    return Words(text);
  }
};

TEST_P(ListingDirectiveLines, AreCommentsOnlyAloneOnTheirLine) {
  EXPECT_EQ(Text(true), GetParam().words);
}

TEST_P(ListingDirectiveLines, AreTextWhereTheDialectHasNone) {
  std::string all;
  for (const std::string& card : GetParam().cards) {
    const std::string words = card.substr(1);
    const std::size_t from = words.find_first_not_of(' ');
    if (from == std::string::npos) continue;
    if (!all.empty()) all += ' ';
    all += words.substr(from, words.find_last_not_of(' ') - from + 1);
  }
  EXPECT_EQ(Text(false), all);
}

INSTANTIATE_TEST_SUITE_P(
    Ibm, ListingDirectiveLines,
    ::testing::Values(
        DirectiveCase{"InAreaB", {"     EJECT", " MOVE A TO B."}, "MOVE A TO B."},
        DirectiveCase{"InAreaAWithAPeriod", {" SKIP1.", " MOVE A TO B.", "     skip3"}, "MOVE A TO B."},
        DirectiveCase{"AnyLetterCase", {"     Skip2", " MOVE A TO B.", " eJeCt ."}, "MOVE A TO B."},
        DirectiveCase{"OtherWordsAreText", {"     SKIP4", "     EJECTS", "     SKIP"}, "SKIP4 EJECTS SKIP"},
        // One byte off each directive, at each of its places.
        DirectiveCase{"NearMissesAreText",
                      {"     SKIP0", " SKIQ2", " SKOP3.", " SJIP1", " TKIP1", " EJECU", " EJEBT", " EJFCT", " EKECT", " FJECT"},
                      "SKIP0 SKIQ2 SKOP3. SJIP1 TKIP1 EJECU EJEBT EJFCT EKECT FJECT"},
        DirectiveCase{"BesideOtherWordsItIsText", {"     MOVE EJECT TO SKIP1."}, "MOVE EJECT TO SKIP1."},
        DirectiveCase{"TwoDirectivesOnALineAreText", {"     EJECT EJECT"}, "EJECT EJECT"},
        DirectiveCase{"WordEndingInADirectiveIsText", {"     XSKIP1.", "     PRE-EJECT", " EJECT"}, "XSKIP1. PRE-EJECT"}));

}  // namespace
}  // namespace prep::testing
