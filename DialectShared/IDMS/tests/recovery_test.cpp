// Faulty IDMS forms: the syntax error is reported, the statement keeps what was read, and the
// next paragraph is read as usual.
#include <gtest/gtest.h>

#include <string>

#include "IdmsParse.h"

namespace idms_test {
namespace {

struct FaultCase {
  const char* source;
  const char* tree;  // what the first paragraph keeps
};
std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.source; }

class FaultyIdmsForm : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultyIdmsForm, IsReportedAndTheNextParagraphIsRead) {
  ProgramParse r = ParseProgram({GetParam().source}, {"MOVE 1 TO A."});
  EXPECT_TRUE(r.syntaxError);
  EXPECT_EQ(r.statements, GetParam().tree);
  EXPECT_EQ(SecondParagraph(), "(CcobMoveTo From=(CcobConst Text=\"1\" Type=1) To=[ (CcobVar DeclRef->CcobDeclare Text=\"A\") ])");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, FaultyIdmsForm,
    ::testing::Values(
        // No statement after THEN: the statement stays, with empty branches.
        FaultCase{"INQUIRE MAP M IF INPUT CHANGED THEN .",
                  "(CidmsInquireMap Map=(CcobVar DeclRef->CcobDeclare Text=\"M\") IfCond=(CidmsInquireMapExpression Options=0 Dfld=- "
                  "InputState=2 FieldScope=0 DataState=0 EditState=0) Then=[ ] Else=-)"},
        FaultCase{"IF SET-A MEMBER .",
                  "(CidmsIf Condition=(CidmsIfExpression What=(CcobVar DeclRef->CcobDeclare Text=\"SET-A\") Options=1) Then=[ ] "
                  "Else=[ ])"},
        // A word that is no map-state condition, or ALL BUT without what it excludes: the
        // statement is lost, reading goes on at the next statement or sentence (the word in
        // area B is no paragraph name).
        FaultCase{"INQUIRE MAP M IF BOGUS THEN CONTINUE.", "(CcobContinue)"},
        FaultCase{"INQUIRE MAP M IF ALL BUT DATA YES THEN MOVE 2 TO A END-IF.",
                  "(CcobMoveTo From=(CcobConst Text=\"2\" Type=1) To=[ (CcobVar DeclRef->CcobDeclare Text=\"A\") ])"},
        FaultCase{"INQUIRE MAP.", ""}));

}  // namespace
}  // namespace idms_test
