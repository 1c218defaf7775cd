/*
 * Parses small procedure divisions and checks how sentences, paragraphs, sections and declaratives
 * are put together, including the sections and paragraphs the parser supplies when the source has
 * none. The table-driven cases compare the full tree dump and the full list of codes. The single
 * tests read global state after ParseSource returns: ErrorTable for positions and inserts,
 * InProcedureDivision for the header's effect. The area A check is switched on through the
 * callback that ParseSource takes.
 */
#include "ParseSupport.h"
#include "nodemodel/NodeModelCfg.h"

namespace d85test {
namespace {

// CONTINUE and EXIT stand as text nodes (the test grammar's placeholders for their statements).
struct DivisionCase {
  const char* name;
  const char* source;
  const char* tree;
  // The codes expected, in the order posted; an empty list means that the source must parse
  // without a report.
  std::vector<int> codes;
};
// The sources span several lines, so gtest shows the short case name for a failing parameter
// instead.
std::ostream& operator<<(std::ostream& os, const DivisionCase& c) { return os << c.name; }

class ProcedureDivisionTree : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(ProcedureDivisionTree, AssemblesSectionsParagraphsAndSentences) {
  ParseResult r = ParseSource(sym::test_procedure_division, GetParam().source);
  EXPECT_EQ(r.dump, GetParam().tree);
  EXPECT_EQ(r.codes, GetParam().codes);
}

// Expands to adjacent string literals that the compiler joins with the text around them, so the
// argument must itself be a literal. It is given in lower case because the dump shows CONTINUE as
// "continue".
#define SENTENCE(word) "(CcobSentence Body=[ (CcobStrng Text=\"" word "\") ] ParsedFlag=1)"
// In the dumps "-" stands for an absent child and "[ ]" for a list without elements. UsingPhrase
// has a USING list and so spells these fields out.
#define NO_PHRASES "Using=- Returning=- WithEntryPoints=-"

// A supplied section carries createdBy=2, which a section written in the source lacks. A supplied
// paragraph is recognised by its name: section S2 gets _Par_S2, and the supplied section _S1 gets
// _Par_S1. Sections between DECLARATIVES and END DECLARATIVES go to the Declaratives list and not
// to Sections, and they and their paragraphs are marked Declarative=1.
INSTANTIATE_TEST_SUITE_P(Structure, ProcedureDivisionTree, ::testing::Values(
    DivisionCase{"ImplicitSectionAndParagraph",
        "PROCEDURE DIVISION.\n    CONTINUE.\n",
        "(CcobProcedureDivision Sections=[ (CcobSection createdBy=2 Name=\"_S1\" Paragraphs=[ (CcobParagraph "
        "Name=\"_Par_S1\" Body=[ " SENTENCE("continue") " ] SectionRef->CcobSection) ] UseStmt=-) ] " NO_PHRASES
        " Declaratives=-)", {}},
    // No sentence before the first header: the implicit paragraph is dropped, the paragraph goes
    // to the implicit section.
    DivisionCase{"ParagraphInImplicitSection",
        "PROCEDURE DIVISION.\nP1.\n    CONTINUE.\n",
        "(CcobProcedureDivision Sections=[ (CcobSection createdBy=2 Name=\"_S1\" Paragraphs=[ (CcobParagraph "
        "Name=\"P1\" Body=[ " SENTENCE("continue") " ] SectionRef->CcobSection) ] UseStmt=-) ] " NO_PHRASES
        " Declaratives=-)", {}},
    // The empty implicit section is not attached; S1's first sentences stay in its implicit
    // paragraph; S2, never followed by a paragraph, gets one when it is closed. The 5 after
    // SECTION is not kept.
    DivisionCase{"SectionsWithImplicitParagraphs",
        "PROCEDURE DIVISION.\nS1 SECTION 5.\n    CONTINUE.\nP1.\n    EXIT.\nS2 SECTION.\n",
        "(CcobProcedureDivision Sections=[ (CcobSection Name=\"S1\" Paragraphs=[ (CcobParagraph Name=\"_Par_S1\" "
        "Body=[ " SENTENCE("continue") " ] SectionRef->CcobSection) (CcobParagraph Name=\"P1\" Body=[ " SENTENCE("exit")
        " ] SectionRef->CcobSection) ] UseStmt=-) (CcobSection Name=\"S2\" Paragraphs=[ (CcobParagraph "
        "Name=\"_Par_S2\" Body=[ ] SectionRef->CcobSection) ] UseStmt=-) ] " NO_PHRASES " Declaratives=-)", {}},
    DivisionCase{"UsingPhrase",
        "PROCEDURE DIVISION USING A B.\n    CONTINUE.\n",
        "(CcobProcedureDivision Sections=[ (CcobSection createdBy=2 Name=\"_S1\" Paragraphs=[ (CcobParagraph "
        "Name=\"_Par_S1\" Body=[ " SENTENCE("continue") " ] SectionRef->CcobSection) ] UseStmt=-) ] "
        "Using=[ (CcobVar Text=\"A\") (CcobVar Text=\"B\") ] Returning=- WithEntryPoints=- Declaratives=-)", {}},
    // USE AFTER ERROR: ErrorWord 1, ON INPUT: OpenMode 0; the paragraph joins the section before it.
    DivisionCase{"Declaratives",
        "PROCEDURE DIVISION.\nDECLARATIVES.\nD1 SECTION.\n    USE AFTER ERROR PROCEDURE ON INPUT.\nD1-P.\n"
        "    EXIT.\nEND DECLARATIVES.\nMAIN SECTION.\n    CONTINUE.\n",
        "(CcobProcedureDivision Sections=[ (CcobSection Name=\"MAIN\" Paragraphs=[ (CcobParagraph Name=\"_Par_MAIN\" "
        "Body=[ " SENTENCE("continue") " ] SectionRef->CcobSection) ] UseStmt=-) ] " NO_PHRASES " Declaratives=[ "
        "(CcobSection Name=\"D1\" Paragraphs=[ (CcobParagraph Name=\"D1-P\" Body=[ " SENTENCE("exit")
        " ] SectionRef->CcobSection Declarative=1) ] UseStmt=(CcobUse Global=0 Files=- ErrorWord=1 OpenMode=0) "
        "Declarative=1) ])", {}},
    // USE on files: OpenMode 4; the sentences after the USE statement become the section's
    // implicit paragraph. A paragraph before any section: 8076, not in the tree.
    DivisionCase{"DeclarativeSectionSentencesAndOrphanParagraph",
        "PROCEDURE DIVISION.\nDECLARATIVES.\nDP.\n    EXIT.\nD1 SECTION.\n    USE GLOBAL AFTER EXCEPTION PROCEDURE F1.\n"
        "    EXIT.\nEND DECLARATIVES.\n",
        "(CcobProcedureDivision Sections=[ ] " NO_PHRASES " Declaratives=[ (CcobSection Name=\"D1\" Paragraphs=[ "
        "(CcobParagraph Name=\"_Par_D1\" Body=[ " SENTENCE("exit") " ] SectionRef->CcobSection Declarative=1) ] "
        "UseStmt=(CcobUse Global=1 Files=[ (CcobVar Text=\"F1\") ] ErrorWord=0 OpenMode=4) Declarative=1) ])",
        {8076}}));

// Both mistakes are only reported. The trees equal those of ImplicitSectionAndParagraph and
// ParagraphInImplicitSection, whose sources have the period and the area A header in place.
INSTANTIATE_TEST_SUITE_P(Periods, ProcedureDivisionTree, ::testing::Values(
    DivisionCase{"SentenceWithoutPeriodAtEndOfInput",
        "PROCEDURE DIVISION.\n    CONTINUE\n",
        "(CcobProcedureDivision Sections=[ (CcobSection createdBy=2 Name=\"_S1\" Paragraphs=[ (CcobParagraph "
        "Name=\"_Par_S1\" Body=[ " SENTENCE("continue") " ] SectionRef->CcobSection) ] UseStmt=-) ] " NO_PHRASES
        " Declaratives=-)", {8137}},
    DivisionCase{"ParagraphNameInAreaB",
        "PROCEDURE DIVISION.\n    P1.\n    CONTINUE.\n",
        "(CcobProcedureDivision Sections=[ (CcobSection createdBy=2 Name=\"_S1\" Paragraphs=[ (CcobParagraph "
        "Name=\"P1\" Body=[ " SENTENCE("continue") " ] SectionRef->CcobSection) ] UseStmt=-) ] " NO_PHRASES
        " Declaratives=-)", {8154}}));

TEST(ProcedureDivision, MissingPeriodIsReportedJustAfterTheSentence) {
  ParseResult r = ParseSource(sym::test_procedure_division, "PROCEDURE DIVISION.\n    CONTINUE\n");
  // The exact count matters twice: a second report would be wrong, and without any entry the index
  // below would be out of range.
  ASSERT_EQ(ErrorTable->Entries().size(), 1u);
  const core::FileCoordinate at = ErrorTable->Entries()[0].position;
  // CONTINUE takes columns 12 to 19 of line 2; the report names the column after it.
  EXPECT_EQ(at.Line(), 2);
  // The first character of a source line counts as column 8, so four spaces put CONTINUE at 12,
  // and its eight letters end at 19.
  EXPECT_EQ(at.Column(), 20);
}

// The flag is read after the whole parse, so it must also still be set once the sentences have
// been read.
TEST(ProcedureDivision, SetsInProcedureDivisionAtTheHeader) {
  ParseSource(sym::test_procedure_division, "PROCEDURE DIVISION.\n    CONTINUE.\n");
  EXPECT_TRUE(InProcedureDivision);
}

}  // namespace
}  // namespace d85test

namespace d85test {
namespace {

// Passed to ParseSource as its callback, so that the switch is on for that parse; the null result
// means that no program node is supplied.
CNode* WithAreaACheck() {
  NodeModelCfg.AreaACheck = true;
  return nullptr;
}

TEST(AreaACheck, StatementsBeginningBeforeAreaBAreReportedAndKept) {
  ParseResult r = ParseSource(sym::test_procedure_division,
                              "PROCEDURE DIVISION.\nP1.\nCONTINUE.\n  EXIT.\n    CONTINUE.\n", WithAreaACheck);
  EXPECT_FALSE(r.syntaxError);
  std::vector<std::pair<int, int>> at;
  // Pairing each code with its line ties a report to its statement, which a bare list of codes
  // could not do.
  for (const ErrorEntry& e : ErrorTable->Entries()) at.push_back({e.code, e.position.Line()});
  EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{8138, 3}, {8138, 4}}));
  // All three statements must stay in P1, in source order, although two of them were reported.
  EXPECT_NE(r.dump.find("Name=\"P1\" Body=[ " SENTENCE("continue") " " SENTENCE("exit") " " SENTENCE("continue") " ]"),
            std::string::npos) << r.dump;
}

// The same misplaced CONTINUE as above, but without the callback, must give no 8138 or other code.
TEST(AreaACheck, IsOffByDefault) {
  ParseResult r = ParseSource(sym::test_procedure_division, "PROCEDURE DIVISION.\nP1.\nCONTINUE.\n");
  EXPECT_TRUE(r.codes.empty());
}

// The phrase is reported through 8056 with its own words as the insert, and not as a syntax error.
// The section still gets a CcobUse node, with no files and its numbers at 0.
TEST(Declaratives, UseForDebuggingIsReportedAsAPhraseAndKeepsAUse) {
  ParseResult r = ParseSource(sym::test_procedure_division,
                              "PROCEDURE DIVISION.\nDECLARATIVES.\nD1 SECTION.\n    USE FOR DEBUGGING ON ALL PROCEDURES.\n"
                              "END DECLARATIVES.\n");
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.codes, std::vector<int>{8056});
  EXPECT_EQ(ErrorTable->Entries()[0].inserts, std::vector<std::string>{"USE FOR DEBUGGING"});
  EXPECT_NE(r.dump.find("UseStmt=(CcobUse Global=0 Files=- ErrorWord=0 OpenMode=0)"), std::string::npos) << r.dump;
}

}  // namespace
}  // namespace d85test
