// INQUIRE MAP and its map-state conditions, in whole programs.
#include <gtest/gtest.h>

#include <string>

#include "IdmsParse.h"

namespace idms_test {
namespace {

// One map-state condition and the members its actions set.
struct MapCondition {
  const char* condition;
  int options;       // 0 INPUT, 1 CURSOR, 2 a field test
  const char* dfld;  // the DFLD name, or null
  int inputState, fieldScope, dataState, editState;
};
std::ostream& operator<<(std::ostream& os, const MapCondition& c) { return os << c.condition; }

std::string MapTest(const MapCondition& c) {
  const std::string dfld = c.dfld ? std::string("(CcobVar DeclRef->CcobDeclare Text=\"") + c.dfld + "\")" : "-";
  return "(CidmsInquireMapExpression Options=" + std::to_string(c.options) + " Dfld=" + dfld +
         " InputState=" + std::to_string(c.inputState) + " FieldScope=" + std::to_string(c.fieldScope) +
         " DataState=" + std::to_string(c.dataState) + " EditState=" + std::to_string(c.editState) + ")";
}

class InquireMapCondition : public ::testing::TestWithParam<MapCondition> {};

TEST_P(InquireMapCondition, SetsTheMembersOfItsTest) {
  const MapCondition& c = GetParam();
  ProgramParse r = ParseProgram({std::string("INQUIRE MAP M IF ") + c.condition + " THEN CONTINUE END-IF."});
  EXPECT_FALSE(r.syntaxError);
  EXPECT_TRUE(r.codes.empty());
  EXPECT_EQ(r.statements, "(CidmsInquireMap ExplicitEnd=1 Map=(CcobVar DeclRef->CcobDeclare Text=\"M\") IfCond=" + MapTest(c) +
                              " Then=[ (CcobContinue) ] Else=-)");
}

// Scopes: 0 CURRENT, 1 ALL, 2 NONE, 3 ANY, 4 SOME, 5 ALL BUT CURRENT, 6 ALL BUT DFLD.
// Data states: 0 YES, 1 NO, 2 ERASE, 3 TRUNCATED, 4 IDENTICAL, 5 DIFFERENT. Edit: 0 ERROR, 1 CORRECT.
INSTANTIATE_TEST_SUITE_P(
    EveryForm, InquireMapCondition,
    ::testing::Values(MapCondition{"INPUT UNFORMATTED", 0, nullptr, 0, 0, 0, 0},
                      MapCondition{"INPUT TRUNCATED", 0, nullptr, 1, 0, 0, 0},
                      MapCondition{"INPUT CHANGED", 0, nullptr, 2, 0, 0, 0},
                      MapCondition{"INPUT EXTRANEOUS", 0, nullptr, 3, 0, 0, 0},
                      MapCondition{"CURSOR AT DFLD F", 1, "F", 0, 0, 0, 0},
                      MapCondition{"CURSOR DFLD F", 1, "F", 0, 0, 0, 0},
                      MapCondition{"CURRENT DATA YES", 2, nullptr, 0, 0, 0, 0},
                      MapCondition{"CURRENT DATA IS NO", 2, nullptr, 0, 0, 1, 0},
                      MapCondition{"ANY DFLD F EDIT CORRECT", 2, "F", 0, 3, 0, 1},
                      MapCondition{"NONE DATA IS ERASE", 2, nullptr, 0, 2, 2, 0},
                      MapCondition{"SOME EDIT IS ERROR", 2, nullptr, 0, 4, 0, 0},
                      // TRUNCATED after DATA is a data state, not the input state.
                      MapCondition{"ALL DATA TRUNCATED", 2, nullptr, 0, 1, 3, 0},
                      MapCondition{"ALL DFLD F DATA IDENTICAL", 2, "F", 0, 1, 4, 0},
                      MapCondition{"ALL BUT CURRENT DATA DIFFERENT", 2, nullptr, 0, 5, 5, 0},
                      MapCondition{"ALL BUT DFLD F EDIT CORRECT", 2, "F", 0, 6, 0, 1},
                      // A field named alone keeps the scope the test is made with.
                      MapCondition{"DFLD F DATA IS YES", 2, "F", 0, 0, 0, 0}));

struct StatementCase {
  const char* source;
  const char* tree;
};
std::ostream& operator<<(std::ostream& os, const StatementCase& c) { return os << c.source; }

class InquireMapStatement : public ::testing::TestWithParam<StatementCase> {};

TEST_P(InquireMapStatement, BuildsItsTree) {
  ProgramParse r = ParseProgram({GetParam().source});
  EXPECT_FALSE(r.syntaxError);
  EXPECT_TRUE(r.codes.empty());
  EXPECT_EQ(r.statements, GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, InquireMapStatement,
    ::testing::Values(
        StatementCase{"INQUIRE MAP M IF ALL BUT CURRENT DATA IS ERASE THEN MOVE 1 TO A ELSE MOVE 2 TO A END-IF.",
                      "(CidmsInquireMap ExplicitEnd=1 Map=(CcobVar DeclRef->CcobDeclare Text=\"M\") IfCond=(CidmsInquireMapExpression "
                      "Options=2 Dfld=- InputState=0 FieldScope=5 DataState=2 EditState=0) Then=[ (CcobMoveTo "
                      "From=(CcobConst Text=\"1\" Type=1) To=[ (CcobVar DeclRef->CcobDeclare Text=\"A\") ]) ] Else=[ (CcobMoveTo "
                      "From=(CcobConst Text=\"2\" Type=1) To=[ (CcobVar DeclRef->CcobDeclare Text=\"A\") ]) ])"},
        // Without END-IF the statement ends the sentence and keeps no ELSE part.
        StatementCase{"INQUIRE MAP M IF INPUT CHANGED THEN MOVE 1 TO A CONTINUE.",
                      "(CidmsInquireMap Map=(CcobVar DeclRef->CcobDeclare Text=\"M\") IfCond=(CidmsInquireMapExpression Options=0 "
                      "Dfld=- InputState=2 FieldScope=0 DataState=0 EditState=0) Then=[ (CcobMoveTo "
                      "From=(CcobConst Text=\"1\" Type=1) To=[ (CcobVar DeclRef->CcobDeclare Text=\"A\") ]) (CcobContinue) ] Else=-)"},
        // An ELSE after the THEN statements is the INQUIRE MAP's, not the enclosing IF's.
        StatementCase{"IF A = 1 INQUIRE MAP M IF INPUT CHANGED THEN CONTINUE ELSE MOVE 2 TO A.",
                      "(CcobIf Condition=(CcobBinaryOp Left=(CcobVar DeclRef->CcobDeclare Text=\"A\") Right=(CcobConst Text=\"1\" "
                      "Type=1) Op=12 Text=\"=\") Then=[ (CidmsInquireMap Map=(CcobVar DeclRef->CcobDeclare Text=\"M\") "
                      "IfCond=(CidmsInquireMapExpression Options=0 Dfld=- InputState=2 FieldScope=0 DataState=0 "
                      "EditState=0) Then=[ (CcobContinue) ] Else=[ (CcobMoveTo From=(CcobConst Text=\"2\" "
                      "Type=1) To=[ (CcobVar DeclRef->CcobDeclare Text=\"A\") ]) ]) ] Else=[ ])"},
        // END-IF closes the INQUIRE MAP first; the ELSE after it is the IF's.
        StatementCase{"IF A = 1 INQUIRE MAP M IF INPUT CHANGED THEN CONTINUE END-IF ELSE MOVE 2 TO A.",
                      "(CcobIf Condition=(CcobBinaryOp Left=(CcobVar DeclRef->CcobDeclare Text=\"A\") Right=(CcobConst Text=\"1\" "
                      "Type=1) Op=12 Text=\"=\") Then=[ (CidmsInquireMap ExplicitEnd=1 Map=(CcobVar DeclRef->CcobDeclare Text=\"M\") "
                      "IfCond=(CidmsInquireMapExpression Options=0 Dfld=- InputState=2 FieldScope=0 DataState=0 "
                      "EditState=0) Then=[ (CcobContinue) ] Else=-) ] Else=[ (CcobMoveTo From=(CcobConst "
                      "Text=\"2\" Type=1) To=[ (CcobVar DeclRef->CcobDeclare Text=\"A\") ]) ])"}));

}  // namespace
}  // namespace idms_test
