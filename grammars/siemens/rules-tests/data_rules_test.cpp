// The Siemens data division rules: the VALUE clause with ranges, WHEN FALSE and value groups,
// the qualified REDEFINES name and DYNAMIC.
#include <string>
#include <vector>

#include "RulesParse.h"
#include "frame/nodes/NodeCasts.h"

namespace srules {
namespace {

// Each test parses a small WORKING-STORAGE SECTION, looks up a declaration by name and compares
// its written-out tree, the error codes or the node positions with fixed expectations. The
// ValueClause table covers the shape of the values, and the single tests after it cover positions,
// REDEFINES and DYNAMIC. ValuesOf and Declaration take only a name and no Parsed, so they have to
// follow the parse they ask about.
const char* const kOne = "(CcobConst Text=\"1\" Type=1)";
const char* const kTwo = "(CcobConst Text=\"2\" Type=1)";

// The default "-" is how Compact writes a null child, so Range(kOne) stands for a single value:
// From holds the constant, Till and WhenFalse are null.
std::string Range(const std::string& from, const std::string& till = "-", const std::string& whenFalse = "-") {
  return "(CcobRange From=" + from + " Till=" + till + " WhenFalse=" + whenFalse + ")";
}
// Type=1 shows on the numeric constants here; the alphanumeric "A" in the DYNAMIC test is written
// without a Type.
std::string Number(const char* text) { return std::string("(CcobConst Text=\"") + text + "\" Type=1)"; }

struct ValueCase {
  const char* name;
  std::vector<std::string> lines;
  const char* item;
  std::string values;
  std::vector<int> codes;
};
// The case's name stands for it in test names and failure reports.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class ValueClause : public ::testing::TestWithParam<ValueCase> {};

// Syntax errors are ruled out for the error cases too: 8000 and 8048 are reported while the clause
// still parses. The codes are compared as a whole and in order, so an empty list demands that
// nothing is reported.
TEST_P(ValueClause, BuildsRangesOrValueGroups) {
  const ValueCase& c = GetParam();
  Parsed p = ParseWorkingStorage(c.lines);
  EXPECT_FALSE(p.syntaxError);
  EXPECT_EQ(Compact(ValuesOf(c.item)), c.values);
  EXPECT_EQ(p.codes, c.codes);
}

// A condition name gets a list of CcobRange in each case. An item gets one for a lone value or a
// lone THRU range, but a single CcobArrayInit once values stand side by side or are repeated. In
// VALUE 1 2 THRU 3 the group has already begun, so 8000 is reported and the group holds 1 and 2
// without the 3.
const ValueCase kValueCases[] = {
    {"ConditionRangeWithWhenFalse",
     {"01 X PIC 9.", "    88 C VALUE 1 THRU 5 WHEN FALSE 0."},
     "C",
     "[ " + Range(kOne, Number("5"), Number("0")) + " ]",
     {}},
    {"ConditionValuesSideBySideAreRanges",
     {"01 X PIC 9.", "    88 C VALUES ARE 1 2 THRU 4."},
     "C",
     "[ " + Range(kOne) + " " + Range(kTwo, Number("4")) + " ]",
     {}},
    {"ElementaryRangeIsNoTable", {"01 D PIC 9 VALUE 1 THRU 5."}, "D", "[ " + Range(kOne, Number("5")) + " ]", {}},
    {"ValuesSideBySideMakeOneGroup",
     {"01 A PIC 9 VALUE 1 3 5."},
     "A",
     "[ (CcobArrayInit Values=[ (CcobArrayValue From=- Values=[ " + std::string(kOne) + " " + Number("3") + " " +
         Number("5") + " ] Times=-) ]) ]",
     {}},
    {"EachValueWordOpensAGroupWithItsIndicesAndRepetition",
     {"01 T PIC 9 VALUES FROM (1 2) ARE 1 2 REPEATED 3 TIMES VALUES ARE 9 REPEATED TO END."},
     "T",
     "[ (CcobArrayInit Values=[ (CcobArrayValue From=[ " + std::string(kOne) + " " + kTwo + " ] Values=[ " + kOne +
         " " + kTwo + " ] Times=" + Number("3") + ") (CcobArrayValue From=- Values=[ " + Number("9") +
         " ] Times=- ToEnd=1) ]) ]",
     {}},
    {"RepetitionAloneMakesAGroup",
     {"01 R PIC 9 VALUE 7 REPEATED 4."},
     "R",
     "[ (CcobArrayInit Values=[ (CcobArrayValue From=- Values=[ " + Number("7") + " ] Times=" + Number("4") + ") ]) ]",
     {}},
    // Errors: 8000 for what the form does not take, the rest of the clause still built.
    {"ThroughInsideAGroupIsRefused",
     {"01 E PIC 9 VALUE 1 2 THRU 3."},
     "E",
     "[ (CcobArrayInit Values=[ (CcobArrayValue From=- Values=[ " + std::string(kOne) + " " + kTwo + " ] Times=-) ]) ]",
     {8000}},
    {"SecondValueWordOfAConditionIsRefused",
     {"01 X PIC 9.", "    88 C VALUE 1 VALUE 2."},
     "C",
     "[ " + Range(kOne) + " " + Range(kTwo) + " ]",
     {8000}},
    {"RepetitionOfAConditionIsRefused",
     {"01 X PIC 9.", "    88 C VALUE 1 REPEATED 2 TIMES."},
     "C",
     "[ " + Range(kOne) + " ]",
     {8000}},
    {"IndicesOfAConditionAreRefused", {"01 X PIC 9.", "    88 C VALUE FROM (1) 1."}, "C", "[ " + Range(kOne) + " ]", {8000}},
    {"SecondClauseKeepsTheFirst", {"01 F PIC 9 VALUE 1 USAGE DISPLAY VALUE 2."}, "F", "[ " + Range(kOne) + " ]", {8048}},
};

// GoogleTest needs these names to be unique and made of letters, digits and underscores, which
// binds the name of a new row.
INSTANTIATE_TEST_SUITE_P(Siemens, ValueClause, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueClauseErrors, AreReportedAtTheOffendingWord) {
  // The second VALUE word stands at column 18 of the line (area A at 8).
  Parsed p = ParseWorkingStorage({"01 X PIC 9.", "    88 C VALUE 1 VALUE 2."});
  const ErrorEntry* e = FirstError(p, 8000);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->position.Column(), 8 + 17);
  EXPECT_TRUE(e->inserts.empty());

  // A second clause: at the token after it, with that token's text and the clause's name.
  p = ParseWorkingStorage({"01 F PIC 9 VALUE 1 VALUE 2 USAGE DISPLAY VALUE 3."});
  // VALUE 1 VALUE 2 is one clause with two groups. USAGE ends it, so VALUE 3 is the second clause
  // and the token after it is the period.
  e = FirstError(p, 8048);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->inserts, (std::vector<std::string>{".", "VALUE"}));
}

TEST(ValueClauseSpans, TheFirstValueOfAnItemSpansTheClause) {
  ParseWorkingStorage({"01 D PIC 9 VALUE 1 THRU 5."});
  CSequence* values = ToCSequence(ValuesOf("D"));
  ASSERT_NE(values, nullptr);
  CcobRange* range = ToCcobRange(values->First()->GetNode());
  // From VALUE to the 5 (node columns: area A at 7, the last character of a word).
  EXPECT_EQ(range->Start.Column(), 7 + 11);
  EXPECT_EQ(range->End.Column(), 7 + 24);
  // The constant 1 itself stands at 7 + 17 = 24; 18 is the column of VALUE, so the first value's
  // own span is widened to the start of the clause.
  EXPECT_EQ(range->GetFrom()->Start.Column(), 18);
}

TEST(QualifiedRedefines, NamesTheQualifiedItemAndCountsItsQualifier) {
  Parsed p = ParseWorkingStorage({"01 R1.", "    05 R2 PIC X.", "    05 R3 REDEFINES R2 OF R1 PIC X."});
  EXPECT_FALSE(p.syntaxError);
  EXPECT_TRUE(p.codes.empty());
  auto* item = ToCcobDataItem(ToCcobDeclare(Declaration("R3"))->TypeNode);
  EXPECT_EQ(Compact(item->GetRedefines()), "(CcobVar DeclRef->CcobDeclare Qualified=1 Text=\"R2 OF R1\")");
  // One OF in the REDEFINES name gives a count of 1, kept on R2, the declaration referred to, and
  // not on R3.
  EXPECT_EQ(ToCcobDeclare(Declaration("R2"))->QualifierCount, 1);
}

TEST(QualifiedRedefines, AnUndeclaredNameHasNoTarget) {
  Parsed p = ParseWorkingStorage({"01 R1 PIC X.", "01 R3 REDEFINES NOTHERE PIC X."});
  EXPECT_FALSE(p.syntaxError);
  auto* item = ToCcobDataItem(ToCcobDeclare(Declaration("R3"))->TypeNode);
  EXPECT_EQ(Compact(item->GetRedefines()), "(CcobVar Text=\"NOTHERE\")");
}

TEST(DynamicClause, IsTakenWithoutAValue) {
  Parsed p = ParseWorkingStorage({"01 G PIC X(10) IS DYNAMIC VALUE \"A\"."});
  EXPECT_FALSE(p.syntaxError);
  EXPECT_TRUE(p.codes.empty());
  EXPECT_EQ(Compact(ValuesOf("G")), "[ " + Range("(CcobConst Text=\"A\")") + " ]");
}

}  // namespace
}  // namespace srules
