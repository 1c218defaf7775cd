#include "ParseSupport.h"

namespace d85test {
namespace {

struct NameCase {
  const char* source;
  const char* tree;
};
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

TEST(ProcedureName, TwoQualifiersGiveANamelessNameAndTheAssertion) {
  ParseResult r = ParseUnder(sym::test_procedure_name, "P OF S OF T.");
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, "(CcobProcedure ProcName=(CcobProcName))");
  EXPECT_FALSE(r.codes.empty());
}

TEST(FileName, ResolvesToTheItemOfItsName) {
  ParseResult r = ParseUnder(sym::test_file_name, "MASTER-FILE.");
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, "(CcobVar Text=\"MASTER-FILE\")");
}

}  // namespace
}  // namespace d85test
