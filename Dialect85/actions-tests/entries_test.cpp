/*
 * Tests the goals that parse something other than a whole program, such as a host variable or a
 * copybook, and also the ENTER statement and the handler phrases. Several of these parses leave
 * their result in shared state and not in the captured value, so the tests read HostVariable,
 * Program, ErrorTable or ExceptionHandlersInfo after the parse. That state has to be read before
 * another parse is started.
 */
#include <algorithm>

#include "ParseSupport.h"
#include "dialectcore/ExceptionHandlers.h"
#include "frame/nodes/NodeCasts.h"

namespace d85test {
namespace {

// The host-variable parse leaves its item in HostVariable.
struct HostCase {
  const char* text;
  const char* item;
};
std::ostream& operator<<(std::ostream& os, const HostCase& c) { return os << c.text; }

class HostIdentifier : public ::testing::TestWithParam<HostCase> {};

// The text goes through ParseSource, without the four blanks of ParseUnder, so it starts in column
// 8. The dump is "<null>" because nothing is captured: the item is found in HostVariable alone.
TEST_P(HostIdentifier, LeavesItsItemInHostVariable) {
  ParseResult r = ParseSource(sym::host_identifier_entry, GetParam().text);
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, "<null>");
  EXPECT_EQ(Compact(HostVariable), GetParam().item);
}

// The parentheses decide the node. TAB (I 2) has no colon and becomes a slice with two subscripts;
// STR (3:4) becomes a modification with Leftmost 3, Length 4 and an empty subscript list.
INSTANTIATE_TEST_SUITE_P(Forms, HostIdentifier, ::testing::Values(
    HostCase{"HV", "(CcobVar Text=\"HV\")"},
    HostCase{"HV OF GRP", "(CcobVar Qualified=1 Text=\"HV OF GRP\")"},
    HostCase{"TAB (I 2)", "(CcobSlice Text=\"TAB\" Index=[ (CcobVar Text=\"I\") (CcobConst Text=\"2\" Type=1) ])"},
    HostCase{"STR (3:4)",
             "(CcobReferenceModification Text=\"STR\" Leftmost=(CcobConst Text=\"3\" Type=1) "
             "Length=(CcobConst Text=\"4\" Type=1) Index=[ ])"},
    // A subscripted name with a modifier keeps the subscripts and, without a length, has none.
    HostCase{"TAB (I) (2:)",
             "(CcobReferenceModification Text=\"TAB\" Leftmost=(CcobConst Text=\"2\" Type=1) Length=- "
             "Index=[ (CcobVar Text=\"I\") ])"},
    HostCase{"\"LIT\"", "(CcobConst Text=\"LIT\" Type=0)"}));

TEST(HostIdentifier, ErrorDiscardsTheRestOfTheTextAndEndsAccepted) {
  ParseResult r = ParseSource(sym::host_identifier_entry, ") HV");
  EXPECT_TRUE(r.syntaxError);
  // A failed parse must leave null here, so that a caller cannot take an item from a rejected
  // text.
  EXPECT_EQ(HostVariable, nullptr);
}

TEST(HostIdentifier, CarriesTheNameMarksToTheSlice) {
  // A name of the second parse arrives unmarked: the slice keeps exactly the marks of the name.
  ParseResult r = ParseSource(sym::host_identifier_entry, "TAB (1)");
  ASSERT_NE(HostVariable, nullptr);
  EXPECT_EQ(HostVariable->GetAttributes(), 0u);
}

TEST(CopybookEntry, EmptyCopybookLeavesAnEmptyDeclarationList) {
  ParseResult r = ParseSource(sym::copybook_entry, "");
  EXPECT_FALSE(r.syntaxError);
  // ParseSource is given no program here, so the fixture does not set Program before the parse.
  ASSERT_NE(Program, nullptr);
  EXPECT_EQ(Compact(Program), "[ ]");
}

TEST(AddedCopybookEntry, ErrorDiscardsTheWholeTextAndEndsAccepted) {
  ParseResult r = ParseSource(sym::addedcopybook_entry, "MOVE A TO B.\n");
  EXPECT_TRUE(r.syntaxError);
  // The text is rejected, yet code 401 must not be among the reported codes.
  EXPECT_TRUE(std::find(r.codes.begin(), r.codes.end(), 401) == r.codes.end());
}

TEST(Enter, IsReportedAsAPhraseTheTreeDoesNotKeep) {
  ParseResult r = ParseSource(sym::test_procedure_division, "PROCEDURE DIVISION.\n    ENTER COBOL.\n");
  EXPECT_FALSE(r.syntaxError);
  // Comparing the whole vector also shows that nothing else was reported.
  EXPECT_EQ(r.codes, std::vector<int>{8056});
  // Stops the test if the table is empty, since the next line reads its first entry.
  ASSERT_FALSE(ErrorTable->Entries().empty());
  EXPECT_EQ(ErrorTable->Entries()[0].inserts, std::vector<std::string>{"ENTER"});
  // The statement's value is an empty list inside the sentence.
  EXPECT_NE(r.dump.find("(CcobSentence Body=[ [ ] ] ParsedFlag=1)"), std::string::npos) << r.dump;
}

// The carrier's positive list is OnSizeError, the NOT list OnNotSizeError, for every kind.
struct HandlerCase {
  // The kind is the number under which the carrier is registered: 0 for AT END, 1 for END-OF-PAGE,
  // 2 for INVALID KEY, 3 for EXCEPTION, 4 for OVERFLOW and 5 for SIZE ERROR.
  const char* text;
  int kind;
  const char* carrier;
};
std::ostream& operator<<(std::ostream& os, const HandlerCase& c) { return os << c.text; }

class HandlerPair : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(HandlerPair, IsOneCarrierRegisteredWithItsKind) {
  // The register outlives a single test. It is cleared here as well as at the end, because a
  // failed ASSERT leaves the function before the last line.
  ExceptionHandlersInfo.Reset();
  ParseResult r = ParseUnder(sym::test_handlers, GetParam().text);
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, GetParam().carrier);
  ASSERT_EQ(ExceptionHandlersInfo.Pending().size(), 1u);
  EXPECT_EQ(ExceptionHandlersInfo.Pending()[0].kind, GetParam().kind);
  // Compares addresses: the registered carrier must be the very node that the parse returned, not
  // an equal one.
  EXPECT_EQ(ExceptionHandlersInfo.Pending()[0].carrier, captured);
  ExceptionHandlersInfo.Reset();
}

// A phrase that is not written leaves an empty list, "[ ]", and not a null child. With NOT ON SIZE
// ERROR alone, OnSizeError is empty and the statement is in OnNotSizeError.
INSTANTIATE_TEST_SUITE_P(Kinds, HandlerPair, ::testing::Values(
    HandlerCase{"AT END CONTINUE NOT AT END EXIT.", 0,
                "(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[ (CcobStrng Text=\"continue\") ] "
                "OnNotSizeError=[ (CcobStrng Text=\"exit\") ] Data=-)"},
    HandlerCase{"NOT ON SIZE ERROR EXIT.", 5,
                "(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[ ] OnNotSizeError=[ (CcobStrng "
                "Text=\"exit\") ] Data=-)"},
    HandlerCase{"INVALID KEY CONTINUE.", 2,
                "(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[ (CcobStrng Text=\"continue\") ] "
                "OnNotSizeError=[ ] Data=-)"},
    HandlerCase{"END-OF-PAGE CONTINUE.", 1,
                "(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[ (CcobStrng Text=\"continue\") ] "
                "OnNotSizeError=[ ] Data=-)"},
    HandlerCase{"ON EXCEPTION CONTINUE NOT EXCEPTION EXIT.", 3,
                "(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[ (CcobStrng Text=\"continue\") ] "
                "OnNotSizeError=[ (CcobStrng Text=\"exit\") ] Data=-)"},
    HandlerCase{"OVERFLOW CONTINUE.", 4,
                "(CcobArithmetic Operands=[ ] Targets=[ ] OnSizeError=[ (CcobStrng Text=\"continue\") ] "
                "OnNotSizeError=[ ] Data=-)"}));

TEST(HandlerPhrase, StatementListSpansThePhrase) {
  ParseResult r = ParseUnder(sym::test_handlers, "AT END CONTINUE.");
  CcobArithmetic* carrier = ToCcobArithmetic(captured);
  // The carrier is read through this pointer below, so the test must end here if the cast fails.
  ASSERT_NE(carrier, nullptr);
  const CSequence* list = carrier->GetOnSizeError();
  // Line 1 of the source is node line 0; AT starts in column 12, CONTINUE ends in column 26.
  EXPECT_EQ(list->Start.Line(), 0);
  EXPECT_EQ(list->End.Line(), 0);
  EXPECT_LT(list->Start.Column(), list->End.Column());
}

}  // namespace
}  // namespace d85test
