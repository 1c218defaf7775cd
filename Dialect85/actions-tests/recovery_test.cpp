#include "ParseSupport.h"

namespace d85test {
namespace {

// Error recovery at the places the grammar defines, in the procedure division: each case gives
// the tree the recovery leaves and the codes posted (7050 is the syntax error report).
struct RecoveryCase {
  const char* name;
  const char* source;
  const char* tree;
  std::vector<int> codes;
};
std::ostream& operator<<(std::ostream& os, const RecoveryCase& c) { return os << c.name; }

class Recovery : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(Recovery, ResumesWhereTheErrorProductionSays) {
  ParseResult r = ParseSource(sym::test_procedure_division, GetParam().source);
  EXPECT_EQ(r.dump, GetParam().tree);
  EXPECT_EQ(r.codes, GetParam().codes);
}

#define SENTENCE(word) "(CcobSentence Body=[ (CcobStrng Text=\"" word "\") ] ParsedFlag=1)"
// An error sentence: attribute 19 set (bit 19 of the marks), an empty body.
#define ERROR_SENTENCE "(CcobSentence attributes=524288 Body=[ ] ParsedFlag=1)"
#define IN_P1(body)                                                                              \
  "(CcobProcedureDivision Sections=[ (CcobSection createdBy=2 Name=\"_S1\" Paragraphs=[ (CcobParagraph " \
  "Name=\"P1\" Body=[ " body " ] SectionRef->CcobSection) ] UseStmt=-) ] Using=- Returning=- "            \
  "WithEntryPoints=- Declaratives=-)"
#define IN_IMPLICIT(body)                                                                        \
  "(CcobProcedureDivision Sections=[ (CcobSection createdBy=2 Name=\"_S1\" Paragraphs=[ (CcobParagraph " \
  "Name=\"_Par_S1\" Body=[ " body " ] SectionRef->CcobSection) ] UseStmt=-) ] Using=- Returning=- "       \
  "WithEntryPoints=- Declaratives=-)"

INSTANTIATE_TEST_SUITE_P(ErrorProductions, Recovery, ::testing::Values(
    // statements_sequence (264): the tokens up to the next statement keyword are discarded and
    // that statement is the next one of the same sentence.
    RecoveryCase{"MisspeltStatementInAParagraph",
        "PROCEDURE DIVISION.\nP1.\n    CONTINUE \"JUNK\" EXIT.\n",
        IN_P1("(CcobSentence Body=[ (CcobStrng Text=\"continue\") (CcobStrng Text=\"exit\") ] ParsedFlag=1)"),
        {7050}},
    // sentence (263): the end of input closes the error sentence and the parse completes.
    RecoveryCase{"SentenceInErrorWithoutPeriodAtEndOfInput",
        "PROCEDURE DIVISION.\nP1.\n    CONTINUE.\n    \"JUNK\"\n",
        IN_P1(SENTENCE("continue") " " ERROR_SENTENCE), {7050}},
    // sentence (263): the error sentence ends at its period; the next sentence parses normally.
    RecoveryCase{"SentenceInErrorUpToItsPeriod",
        "PROCEDURE DIVISION.\n    \"JUNK\" \"MORE\".\n    EXIT.\n",
        IN_IMPLICIT(ERROR_SENTENCE " " SENTENCE("exit")), {7050}},
    // par_sect (245, 247): the header in error leaves an error sentence in the paragraph before
    // it, and the sentences after it go on there.
    RecoveryCase{"ParagraphHeaderInError",
        "PROCEDURE DIVISION.\nP1.\n    CONTINUE.\nP2 \"X\".\n    EXIT.\n",
        IN_P1(SENTENCE("continue") " " ERROR_SENTENCE " " SENTENCE("exit")), {7050}},
    // par_sect (247): the end of input in a header in error: 8084 and an error sentence.
    RecoveryCase{"ParagraphHeaderCutByEndOfInput",
        "PROCEDURE DIVISION.\nP1.\n    CONTINUE.\nP2 \"X\"",
        IN_P1(SENTENCE("continue") " " ERROR_SENTENCE), {7050, 8084}},
    // procedure_division (250): the header phrase in error is skipped to its period.
    RecoveryCase{"DivisionHeaderPhraseInError",
        "PROCEDURE DIVISION \"X\".\n    CONTINUE.\n",
        IN_IMPLICIT(SENTENCE("continue")), {7050}},
    // sect_use (257): a section named "" that keeps its USE statement and does not become the
    // current section.
    RecoveryCase{"DeclarativeSectionHeaderInError",
        "PROCEDURE DIVISION.\nDECLARATIVES.\nD1 \"X\".\n    USE AFTER ERROR PROCEDURE ON INPUT.\nEND DECLARATIVES.\n",
        "(CcobProcedureDivision Sections=[ ] Using=- Returning=- WithEntryPoints=- Declaratives=[ (CcobSection "
        "Paragraphs=[ ] UseStmt=(CcobUse Global=0 Files=- ErrorWord=1 OpenMode=0)) ])", {7050}},
    // sect_use (259): a USE statement in error is skipped to its period; the section keeps its
    // name and no USE statement, and its sentences become its implicit paragraph.
    RecoveryCase{"UseStatementInErrorSkippedToItsPeriod",
        "PROCEDURE DIVISION.\nDECLARATIVES.\nD1 SECTION.\n    USE AFTER \"X\" ON ALL.\n    CONTINUE.\n"
        "END DECLARATIVES.\n",
        "(CcobProcedureDivision Sections=[ ] Using=- Returning=- WithEntryPoints=- Declaratives=[ (CcobSection "
        "Name=\"D1\" Paragraphs=[ (CcobParagraph Name=\"_Par_D1\" Body=[ " SENTENCE("continue") " ] "
        "SectionRef->CcobSection Declarative=1) ] UseStmt=- Declarative=1) ])", {7050}},
    // declaratives_phrase (238): the end of input inside the declaratives keeps every section.
    RecoveryCase{"DeclarativesCutByEndOfInput",
        "PROCEDURE DIVISION.\nDECLARATIVES.\nD1 SECTION.\n    USE AFTER ERROR PROCEDURE ON INPUT.\n",
        "(CcobProcedureDivision Sections=[ ] Using=- Returning=- WithEntryPoints=- Declaratives=[ (CcobSection "
        "Name=\"D1\" Paragraphs=[ ] UseStmt=(CcobUse Global=0 Files=- ErrorWord=1 OpenMode=0) Declarative=1) ])",
        {8084}},
    // explicit_dot_separator (273): a backquote standing alone ends the sentence with 8132.
    RecoveryCase{"BackquoteInPlaceOfThePeriod",
        "PROCEDURE DIVISION.\n    CONTINUE `\n    EXIT.\n",
        IN_IMPLICIT(SENTENCE("continue") " " SENTENCE("exit")), {8132}}));

TEST(ExecBlock, EmbeddedStatementBecomesTheBodyAndTheScannerGoesOnAfterEndExec) {
  ParseResult r = ParseSource(sym::test_procedure_division,
                              "PROCEDURE DIVISION.\n    EXEC SQL SELECT A INTO :HV FROM T END-EXEC.\n    CONTINUE.\n");
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump,
            IN_IMPLICIT("(CcobSentence Body=[ [ (CcobExec ExplicitEnd=1 Body=(EmbeddedStatement language=\"SQL\" "
                        "text=\"SELECT A INTO :HV FROM T\" hostVariables=[ (HostVariableName name=\"HV\") ]) "
                        "Word=\"SQL\" EmbedmentType=\"SQL\" SourceWord=\"SQL\") ] ] ParsedFlag=1) " SENTENCE("continue")));
  EXPECT_TRUE(r.codes.empty());
  // The registered host variables are taken by the second parse and then dropped.
  EXPECT_EQ(HostVarsToProcess.Count(), 0);
}

TEST(ExecBlock, WithoutEndExecKeepsTheExecWithoutBody) {
  ParseResult r = ParseSource(sym::test_procedure_division, "PROCEDURE DIVISION.\n    EXEC SQL SELECT A.\n");
  EXPECT_NE(r.dump.find("(CcobExec Body=[ ] Word=\"SQL\""), std::string::npos) << r.dump;
}

}  // namespace
}  // namespace d85test
