// Error recovery in the procedure division of whole Siemens programs: a missing scope terminator
// or a faulty statement inside PERFORM and IF costs at most the sentence it is in. Each case
// gives the diagnostics (line:column, code, message) and the paragraphs the tree keeps; the
// three paragraphs after the faulty sentence must all be there.
#include <string>
#include <vector>

#include "RulesParse.h"
#include "dialectcore/SyntaxError.h"
#include "frame/nodes/NodeCasts.h"
#include "siemens_grammar.h"

namespace srules {
namespace {

// Lines 1 to 18; the case's lines follow in area B from line 19, then MOVE 2 TO B. (a sentence
// of P1 after the faulty one) and the paragraphs P2 and P3.
const char* const kHead =
    "IDENTIFICATION DIVISION.\n"
    "PROGRAM-ID. T.\n"
    "ENVIRONMENT DIVISION.\n"
    "INPUT-OUTPUT SECTION.\n"
    "FILE-CONTROL.\n"
    "    SELECT F ASSIGN TO \"F\".\n"
    "DATA DIVISION.\n"
    "FILE SECTION.\n"
    "FD F.\n"
    "01 R PIC X(10).\n"
    "WORKING-STORAGE SECTION.\n"
    "01 A PIC 9.\n"
    "01 B PIC 9.\n"
    "01 S PIC X(10).\n"
    "01 T.\n"
    "    02 E PIC 9 OCCURS 5 INDEXED BY I.\n"
    "PROCEDURE DIVISION.\n"
    "P1.\n";
const char* const kTail =
    "    MOVE 2 TO B.\n"
    "P2.\n"
    "    MOVE 3 TO B.\n"
    "P3.\n"
    "    STOP RUN.\n";

struct RecoveryCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> diagnostics;  // "line:column code message"
  std::vector<std::string> paragraphs;
  int sentencesOfP1;  // the faulty sentence (or what is left of it) and MOVE 2 TO B.
};

void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

std::string Diagnostic(const ErrorEntry& e) {
  return std::to_string(e.position.Line()) + ":" + std::to_string(e.position.Column()) + " " +
         std::to_string(e.code) + " " + CErrorTable::FormatMessage(e);
}

CSequence* Paragraphs(const Parsed& p) {
  CcobProgram* program = ToCcobProgram(p.program);
  if (program == nullptr || program->GetProcedureDivision() == nullptr) return nullptr;
  CSequence* sections = ToCSequence(program->GetProcedureDivision()->GetSections());
  if (sections == nullptr || sections->First() == nullptr) return nullptr;
  auto* section = ToCcobSection(sections->First()->GetNode());
  return section != nullptr ? ToCSequence(section->GetParagraphs()) : nullptr;
}

std::vector<std::string> ParagraphNames(const Parsed& p) {
  std::vector<std::string> names;
  if (CSequence* list = Paragraphs(p))
    for (const NodeRef* r = list->First(); r != nullptr; r = r->Next())
      if (auto* paragraph = ToCcobParagraph(r->GetNode())) names.push_back(paragraph->Name.str());
  return names;
}

// The sentences of the first paragraph, -1 without one.
int SentencesOfFirstParagraph(const Parsed& p) {
  CSequence* list = Paragraphs(p);
  if (list == nullptr || list->First() == nullptr) return -1;
  auto* paragraph = ToCcobParagraph(list->First()->GetNode());
  return paragraph != nullptr ? ToCSequence(paragraph->GetBody())->GetCount() : -1;
}

class ProcedureRecovery : public ::testing::TestWithParam<RecoveryCase> {};

TEST_P(ProcedureRecovery, CostsAtMostTheSentence) {
  const RecoveryCase& c = GetParam();
  SetSymbolNameProvider([](int symbol) { return siemens::grammar.SymbolName(symbol); });
  std::string text = kHead;
  for (const std::string& line : c.lines) text += "    " + line + "\n";
  Parsed p = ParseProgram(text + kTail);
  EXPECT_TRUE(p.syntaxError);
  std::vector<std::string> diagnostics;
  for (const ErrorEntry& e : p.errors) diagnostics.push_back(Diagnostic(e));
  EXPECT_EQ(diagnostics, c.diagnostics);
  EXPECT_EQ(ParagraphNames(p), c.paragraphs);
  EXPECT_EQ(SentencesOfFirstParagraph(p), c.sentencesOfP1);
  SetSymbolNameProvider(nullptr);
}

const std::vector<std::string> kAll = {"P1", "P2", "P3"};

const RecoveryCase kCases[] = {
    // In an in-line PERFORM.
    {"IfWithoutEndIfInPerform", {"PERFORM UNTIL A > 5", "   IF A > 2", "      MOVE 1 TO B", "END-PERFORM."},
     {"22:12 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"EvaluateWithoutEndEvaluateInPerform",
     {"PERFORM UNTIL A > 5", "   EVALUATE A", "   WHEN 1 MOVE 1 TO B", "   WHEN OTHER MOVE 2 TO B", "END-PERFORM."},
     {"23:12 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"ReadAtEndWithoutEndReadInPerform", {"PERFORM UNTIL A > 5", "   READ F AT END", "      MOVE 1 TO B", "END-PERFORM."},
     {"22:12 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"SearchWithoutEndSearchInPerform",
     {"PERFORM UNTIL A > 5", "   SEARCH E AT END MOVE 1 TO B", "     WHEN E(I) = 1 MOVE 2 TO B", "END-PERFORM."},
     {"22:12 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"StringOnOverflowWithoutEndStringInPerform",
     {"PERFORM UNTIL A > 5", "   STRING S DELIMITED BY SIZE INTO S", "     ON OVERFLOW MOVE 1 TO B", "END-PERFORM."},
     {"22:12 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"PerformWithoutEndPerformInPerform",
     {"PERFORM UNTIL A > 5", "   PERFORM UNTIL B > 5", "      MOVE 1 TO B", "END-PERFORM."}, {"22:23 7050 syntax error at '.': extension start or one of 42 other tokens expected"}, kAll, 2},
    {"PerformWithoutEndPerformAtThePeriod", {"PERFORM UNTIL A > 5", "   MOVE 1 TO B."}, {"20:26 7050 syntax error at '.': identifier or one of 240 other tokens expected"}, kAll, 2},
    // The misspelt verb and its operands stand in area B: no paragraph name, they are discarded.
    {"MisspeltVerbInPerform", {"PERFORM UNTIL A > 5", "   MOVEE 1 TO B", "END-PERFORM."}, {"20:15 7050 syntax error at 'MOVEE': identifier or one of 85 other tokens expected"}, kAll, 2},
    {"StrayTokensInPerform", {"PERFORM UNTIL A > 5", "   MOVE 1 TO B ) )", "END-PERFORM."}, {"20:27 7050 syntax error at ')': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"ElseInPerform", {"PERFORM UNTIL A > 5", "   MOVE 1 TO B", "   ELSE MOVE 2 TO B", "END-PERFORM."}, {"21:15 7050 syntax error at 'ELSE': identifier or one of 240 other tokens expected", "22:12 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    // In IF, the unclosed statement inside an in-line PERFORM.
    {"PerformWithoutEndPerformInIf", {"IF A > 2", "   PERFORM UNTIL A > 5", "      MOVE 1 TO B", "END-IF."}, {"22:12 7050 syntax error at 'END-IF': identifier or one of 240 other tokens expected"},
     kAll, 2},
    {"IfWithoutEndIfInPerformInIf",
     {"IF A > 1", "   PERFORM UNTIL A > 5", "      IF A > 2", "         MOVE 1 TO B", "   END-PERFORM", "END-IF."},
     {"23:15 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected", "24:18 7050 syntax error at '.': extension start or one of 42 other tokens expected"}, kAll, 2},
    {"EvaluateInPerformInIf",
     {"IF A > 1", "   PERFORM UNTIL A > 5", "   EVALUATE A", "   WHEN 1 MOVE 1 TO B", "   END-PERFORM", "END-IF."},
     {"23:15 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"ReadAtEndInPerformInIf",
     {"IF A > 1", "   PERFORM UNTIL A > 5", "   READ F AT END", "      MOVE 1 TO B", "   END-PERFORM", "END-IF."},
     {"23:15 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"SearchInPerformInIf",
     {"IF A > 1", "   PERFORM UNTIL A > 5", "   SEARCH E AT END MOVE 1 TO B", "     WHEN E(I) = 1 MOVE 2 TO B",
      "   END-PERFORM", "END-IF."},
     {"23:15 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"StringOnOverflowInPerformInIf",
     {"IF A > 1", "   PERFORM UNTIL A > 5", "   STRING S DELIMITED BY SIZE INTO S", "     ON OVERFLOW MOVE 1 TO B",
      "   END-PERFORM", "END-IF."},
     {"23:15 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"MisspeltVerbInIf", {"IF A > 5", "   MOVEE 1 TO B", "END-IF."}, {"20:15 7050 syntax error at 'MOVEE': identifier or one of 85 other tokens expected"}, kAll, 2},
    // Scope terminators with nothing to close.
    {"StrayEndIf", {"MOVE 1 TO B END-IF."}, {"19:24 7050 syntax error at 'END-IF': identifier or one of 240 other tokens expected"}, kAll, 2},
    {"StrayEndPerform", {"MOVE 1 TO B", "END-PERFORM."}, {"20:12 7050 syntax error at 'END-PERFORM': identifier or one of 240 other tokens expected"}, kAll, 2},
};
INSTANTIATE_TEST_SUITE_P(Statements, ProcedureRecovery, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A word in area A after a syntax error is the next paragraph's name: it ends the sentence in
// error, whose missing period the syntax error covers.
TEST(ProcedureRecovery, ParagraphNameInAreaAEndsTheSentenceInError) {
  Parsed p = ParseProgram(std::string(kHead) + "    MOVE ) 1 TO B\nP2.\n    STOP RUN.\n");
  EXPECT_EQ(p.codes, std::vector<int>{7050});
  EXPECT_EQ(ParagraphNames(p), (std::vector<std::string>{"P1", "P2"}));
}

// The end of the source inside the unclosed statements closes the sentence in error: the
// procedure division and its paragraphs stay in the tree.
TEST(ProcedureRecovery, EndOfSourceInsideAnUnclosedPerformKeepsTheDivision) {
  SetSymbolNameProvider([](int symbol) { return siemens::grammar.SymbolName(symbol); });
  Parsed p = ParseProgram(std::string(kHead) + "    MOVE 2 TO B.\nP2.\n    PERFORM UNTIL A > 5\n    IF A > 2\n"
                          "    MOVE 1 TO B\n");
  // The position of the end-of-source report is not at issue here.
  EXPECT_EQ(p.codes, std::vector<int>{8084});
  EXPECT_EQ(ParagraphNames(p), (std::vector<std::string>{"P1", "P2"}));
  SetSymbolNameProvider(nullptr);
}

}  // namespace
}  // namespace srules
