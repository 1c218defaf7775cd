/*
 * Parses whole programs from the grammar's program symbol and checks which divisions end up on the
 * program node. NewProgram supplies that node through the ParseSource callback, and the tests read
 * it back from the Program global. The later cases feed junk ahead of the divisions to see what
 * recovery still attaches.
 */
#include <algorithm>

#include "ParseSupport.h"
#include "frame/nodes/NodeCasts.h"

namespace d85test {
namespace {

CNode* NewProgram() { return new CcobProgram(new CSequence(), nullptr, nullptr); }

ParseResult ParseProgram(const std::string& source) {
  ParseResult r = ParseSource(sym::program, source, NewProgram);
  // The program's result is the Program global, not a value handed to a test goal.
  r.dump = Compact(Program);
  return r;
}

// IS INITIAL shows as CommonInitial=1. END PROGRAM names PROG2, yet no code is posted and the name
// stays PROG1.
TEST(Program, IdentificationAndProcedureDivisionsAreAttached) {
  ParseResult r = ParseProgram(
      "IDENTIFICATION DIVISION.\nPROGRAM-ID. PROG1 IS INITIAL.\nPROCEDURE DIVISION.\n    CONTINUE.\n"
      "END PROGRAM PROG2.\n");
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump,
            "(CcobProgram Contents=[ ] ProcedureDivision=(CcobProcedureDivision Sections=[ (CcobSection createdBy=2 "
            "Name=\"_S1\" Paragraphs=[ (CcobParagraph Name=\"_Par_S1\" Body=[ (CcobSentence Body=[ (CcobStrng "
            "Text=\"continue\") ] ParsedFlag=1) ] SectionRef->CcobSection) ] UseStmt=-) ] Using=[ ] Returning=- "
            "WithEntryPoints=- Declaratives=-) IdDiv=(CcobIdentificationDivision ProgramName=\"PROG1\" "
            "CommonInitial=1) EnvDiv=- DataDivision=- DecimalPointIsComma=0 QuoteIsApostrophe=0 SignTrailing=0 "
            "SignSeparate=0 NumericSignTrailing=0 NumericSignSeparate=0)");
  EXPECT_TRUE(r.codes.empty());
}

TEST(Program, IdentificationDivisionAloneKeepsItsName) {
  ParseResult r = ParseProgram("ID DIVISION.\nPROGRAM-ID. P$1.\n");
  EXPECT_FALSE(r.syntaxError);
  CcobProgram* program = ToCcobProgram(Program);
  ASSERT_NE(program->GetIdDiv(), nullptr);
  EXPECT_EQ(program->GetIdDiv()->ProgramName.str(), "P$1");
}

TEST(Program, JunkBeforeTheFirstDivisionIsSkippedToTheProcedureDivision) {
  ParseResult r = ParseProgram("JUNK MORE JUNK.\nPROCEDURE DIVISION.\n    CONTINUE.\n");
  EXPECT_TRUE(r.syntaxError);
  CcobProgram* program = ToCcobProgram(Program);
  ASSERT_NE(program->GetProcedureDivision(), nullptr);
  // The program spans from its first division (line 2) to its end.
  EXPECT_EQ(program->Start.Line(), 1);
  // The syntax error is critical: no 8077 after it.
  EXPECT_EQ(std::count(r.codes.begin(), r.codes.end(), 8077), 0);
}

// With no header to resume at, nothing is attached: the program node exists, but both division
// pointers stay null.
TEST(Program, JunkWithoutDivisionHeaderEndsTheParseAsAccepted) {
  ParseResult r = ParseProgram("JUNK MORE JUNK.\n");
  EXPECT_TRUE(r.syntaxError);
  CcobProgram* program = ToCcobProgram(Program);
  EXPECT_EQ(program->GetProcedureDivision(), nullptr);
  EXPECT_EQ(program->GetIdDiv(), nullptr);
}

}  // namespace
}  // namespace d85test
