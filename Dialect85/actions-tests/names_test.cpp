/*
 * Parses procedure, file, RENAMES and REDEFINES names under test goals and checks what the actions
 * build. Procedure and file names are compared as one-line dumps. For RENAMES and REDEFINES, a
 * callback given to ParseSource fills the declaration table, and the tests then look at the
 * captured node and at the qualifier fields the parse left on the declaration.
 */
#include "ParseSupport.h"
#include "dialectcore/Declarations.h"
#include "frame/nodes/NodeCasts.h"

namespace d85test {
namespace {

struct NameCase {
  const char* source;
  const char* tree;
};
// Without this operator gtest would print a failing parameter as raw bytes; with it the report
// shows the COBOL text.
std::ostream& operator<<(std::ostream& os, const NameCase& c) { return os << c.source; }

class ProcedureNameTree : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProcedureNameTree, GivesParagraphThenSection) {
  ParseResult r = ParseUnder(sym::test_procedure_name, GetParam().source);
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, GetParam().tree);
}

INSTANTIATE_TEST_SUITE_P(Names, ProcedureNameTree, ::testing::Values(
    NameCase{"PARA-1.", "(CcobProcedure ProcName=(CcobProcName Name=\"PARA-1\"))"},
    NameCase{"PARA-1 OF SECT-A.", "(CcobProcedure ProcName=(CcobProcName Name=\"PARA-1\" Qualifier=\"SECT-A\"))"},
    NameCase{"0100.", "(CcobProcedure ProcName=(CcobProcName Name=\"0100\"))"},
    NameCase{"0100 IN 0200.", "(CcobProcedure ProcName=(CcobProcName Name=\"0100\" Qualifier=\"0200\"))"}));

// A paragraph has one section to be qualified by: a further qualifier is a user's mistake,
// reported as such (never as an internal error), and the name keeps its section.
TEST(ProcedureName, FurtherQualifiersAreReportedAndTheSectionIsKept) {
  const struct {
    const char* source;
    const char* tree;
  } cases[] = {
      {"P OF S OF T.", "(CcobProcedure ProcName=(CcobProcName Name=\"P\" Qualifier=\"S\"))"},
      {"P IN S IN T IN U.", "(CcobProcedure ProcName=(CcobProcName Name=\"P\" Qualifier=\"S\"))"},
  };
  for (const auto& c : cases) {
    ParseResult r = ParseUnder(sym::test_procedure_name, c.source);
    EXPECT_FALSE(r.syntaxError) << c.source;
    EXPECT_EQ(r.dump, c.tree) << c.source;
    // The whole list is compared, so 7081 must come once per name: P IN S IN T IN U has two
    // qualifiers too many and still gives one report.
    EXPECT_EQ(r.codes, std::vector<int>{7081}) << c.source;
  }
}

TEST(FileName, ResolvesToTheItemOfItsName) {
  ParseResult r = ParseUnder(sym::test_file_name, "MASTER-FILE.");
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, "(CcobVar Text=\"MASTER-FILE\")");
}

}  // namespace
}  // namespace d85test

namespace d85test {
namespace {

class EntryNames : public ::testing::Test {
 protected:
  // The declaration the names resolve to, entered before the parse.
  CcobDeclare* Declare(const char* name, int qualifierCount) {
    auto* d = new CcobDeclare(nullptr);
    d->SetStrNameAndLegacyName(name);
    d->QualifierCount = qualifierCount;
    // The floor starts at 5, not at the 0 a resolved name leaves, so a test can tell a reset floor
    // from a declaration left untouched.
    d->QualifierFloor = 5;
    return d;
  }
  ParseResult Parse(int goal, const char* text, CcobDeclare* d) {
    // The lambda captures nothing and reaches the declaration through this static member, which
    // must therefore be set before ParseSource runs.
    declared = d;
    return ParseSource(goal, std::string("    ") + text + "\n", [] {
      AddInDeclarationTable(declared);
      return static_cast<CNode*>(nullptr);
    });
  }
  static inline CcobDeclare* declared = nullptr;
};

TEST_F(EntryNames, RenamesWithTwoQualifiersRaisesTheQualifierCount) {
  CcobDeclare* d = Declare("X", 1);
  ParseResult r = Parse(sym::test_renames, "X OF Y OF Z.", d);
  EXPECT_FALSE(r.syntaxError);
  CcobVar* var = ToCcobVar(captured);
  ASSERT_NE(var, nullptr);
  EXPECT_EQ(var->DeclRef->GetNode(), d);
  EXPECT_TRUE(var->Qualified);
  EXPECT_EQ(d->QualifierCount, 2);
  EXPECT_EQ(d->QualifierFloor, 0);
}

TEST_F(EntryNames, RenamesKeepsAHigherQualifierCount) {
  // One qualifier against a count of 3: the larger number stays, yet the floor still drops from 5
  // to 0.
  CcobDeclare* d = Declare("X", 3);
  Parse(sym::test_renames, "X OF Y.", d);
  EXPECT_EQ(d->QualifierCount, 3);
  EXPECT_EQ(d->QualifierFloor, 0);
}

TEST_F(EntryNames, RedefinesOfAnUndeclaredNameHasNoTargetAndChangesNothing) {
  CcobDeclare* d = Declare("OTHER", 0);
  ParseResult r = Parse(sym::test_redefines, "X.", d);
  CcobVar* var = ToCcobVar(captured);
  ASSERT_NE(var, nullptr);
  // A missing DeclRef and a DeclRef without a node both count as no target.
  EXPECT_EQ(var->DeclRef == nullptr ? nullptr : var->DeclRef->GetNode(), nullptr);
  EXPECT_EQ(d->QualifierFloor, 5);
}

}  // namespace
}  // namespace d85test
