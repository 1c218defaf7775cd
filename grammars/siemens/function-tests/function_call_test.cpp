// FUNCTION calls in whole Siemens programs, parsed with the real Siemens tables: the call nodes
// of the tree in source order, and the diagnostics posted for them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/RunState.h"
#include "nodemodel/Nodes.h"
#include "fntest_grammar.h"
#include "siemens_grammar.h"

namespace {

// ResultType is a reference and prints as its target's class: the picture is checked apart.
const d85support::CompactStyle kStyle{{"Rounded", "Qualified"}, false, true, false};

CNode* Unused = nullptr;

struct Parsed {
  std::vector<std::string> calls;  // outermost calls only; nested ones show inside them
  std::vector<const CcobFuncCall*> nodes;
  std::vector<ErrorEntry> errors;
  bool syntaxError = false;
};

void Collect(CNode* node, Parsed& out) {
  if (node == nullptr) return;
  if (node->IsKindOf(McobFuncCall())) {
    out.calls.push_back(d85support::Compact(node, kStyle));
    out.nodes.push_back(static_cast<const CcobFuncCall*>(node));
    return;
  }
  node->ForEachSubNode([&](CNode* child) { Collect(child, out); });
}

// The statements go into the procedure division of a program that declares A, B, C, D, T.
Parsed ParseProgram(const std::vector<std::string>& statements, const kit::GrammarData& grammar = siemens::grammar) {
  std::string text =
      "IDENTIFICATION DIVISION.\n"
      "PROGRAM-ID. FN.\n"
      "DATA DIVISION.\n"
      "WORKING-STORAGE SECTION.\n"
      "01 A PIC 9(4).\n"
      "01 B PIC X(20).\n"
      "01 C PIC 9(4).\n"
      "01 D PIC 9(4).\n"
      "01 T PIC 9 OCCURS 5.\n"
      "PROCEDURE DIVISION.\n"
      "P1.\n";
  for (const std::string& s : statements) text += "    " + s + "\n";
  d85support::ParseFixture fixture{grammar, Unused, kStyle, [] {
                                     ResetRunState();
                                     InitDeclStack();
                                     Program = new CcobProgram(new CSequence(), nullptr, nullptr);
                                   }};
  d85support::ParseResult r = d85support::ParseText(fixture, 0, text);
  Parsed out;
  Collect(Program, out);
  out.errors = ErrorTable->Entries();
  out.syntaxError = r.syntaxError;
  return out;
}

struct CallCase {
  const char* statement;
  const char* call;
};
std::ostream& operator<<(std::ostream& os, const CallCase& c) { return os << c.statement; }

class FunctionCallTree : public ::testing::TestWithParam<CallCase> {};

// Every call is (CcobFuncCall FuncName Args ResultType->picture); an argument list is always
// there, empty when the function is written without one.
TEST_P(FunctionCallTree, BuildsOneCallWithItsArgumentsInSourceOrder) {
  Parsed p = ParseProgram({GetParam().statement});
  EXPECT_FALSE(p.syntaxError);
  EXPECT_TRUE(p.errors.empty());
  ASSERT_EQ(p.calls.size(), 1u);
  EXPECT_EQ(p.calls[0], GetParam().call);
}

INSTANTIATE_TEST_SUITE_P(Forms, FunctionCallTree, ::testing::Values(
    CallCase{"MOVE FUNCTION CURRENT-DATE TO B.",
             "(CcobFuncCall FuncName=\"CURRENT-DATE\" Args=[ ] ResultType->CcobPicture)"},
    // LENGTH and RANDOM are keywords: the name is the keyword table's text, carried by a string node.
    CallCase{"COMPUTE D = FUNCTION LENGTH (A).",
             "(CcobFuncCall FuncName=\"length\" Args=[(CcobVar DeclRef->CcobDeclare Text=\"A\") ] ResultType->CcobPicture)"},
    CallCase{"COMPUTE D = FUNCTION RANDOM.",
             "(CcobFuncCall FuncName=\"random\" Args=[ ] ResultType->CcobPicture)"},
    CallCase{"COMPUTE D = FUNCTION MAX (A B D).",
             "(CcobFuncCall FuncName=\"MAX\" Args=[(CcobVar DeclRef->CcobDeclare Text=\"A\") (CcobVar DeclRef->CcobDeclare Text=\"B\") "
             "(CcobVar DeclRef->CcobDeclare Text=\"D\") ] ResultType->CcobPicture)"},
    // An argument gives way to a following sign: (A - 1 C) is two arguments, the first a difference.
    CallCase{"COMPUTE D = FUNCTION MIN (A - 1 C).",
             "(CcobFuncCall FuncName=\"MIN\" Args=[(CcobBinaryOp Left=(CcobVar DeclRef->CcobDeclare Text=\"A\") "
             "Right=(CcobConst Text=\"1\" Type=1) Op=1) (CcobVar DeclRef->CcobDeclare Text=\"C\") ] ResultType->CcobPicture)"},
    CallCase{"COMPUTE D = FUNCTION MOD (A 7).",
             "(CcobFuncCall FuncName=\"MOD\" Args=[(CcobVar DeclRef->CcobDeclare Text=\"A\") (CcobConst Text=\"7\" Type=1) ] "
             "ResultType->CcobPicture)"}));

TEST(FunctionCall, EveryFunctionIsTypedAsANineDigitUnsignedInteger) {
  Parsed p = ParseProgram({"COMPUTE D = FUNCTION MAX (A B) + FUNCTION LENGTH (B)."});
  ASSERT_EQ(p.nodes.size(), 2u);
  for (const CcobFuncCall* call : p.nodes) {
    ASSERT_NE(call->ResultType, nullptr);
    CNode* type = call->ResultType->GetNode();
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->IsKindOf(McobPicture()));
    EXPECT_EQ(static_cast<CcobPicture*>(type)->Category, 0);
    EXPECT_EQ(static_cast<CcobPicture*>(type)->Picture, "9(9)");
  }
  // Each call has a type of its own.
  EXPECT_NE(p.nodes[0]->ResultType->GetNode(), p.nodes[1]->ResultType->GetNode());
}

TEST(FunctionCall, CallSpansFromFunctionToItsLastToken) {
  Parsed p = ParseProgram({"COMPUTE D = FUNCTION MAX (A B D)."});
  ASSERT_EQ(p.nodes.size(), 1u);
  // Line 12 of the text, FUNCTION in column 17 (the statement starts in area B, column 5);
  // nodes carry lines from 0.
  EXPECT_EQ(p.nodes[0]->Start.Line(), 11);
  EXPECT_EQ(p.nodes[0]->End.Line(), 11);
  EXPECT_LT(p.nodes[0]->Start.Column(), p.nodes[0]->End.Column());
}

// No written argument has an empty value in the Siemens tables; the test grammar reads OMITTED
// as one.
TEST(FunctionCall, EmptyArgumentIsLeftOutAndTheOthersKeepTheirOrder) {
  Parsed p = ParseProgram({"COMPUTE D = FUNCTION MAX (A OMITTED D).", "COMPUTE D = FUNCTION MAX (OMITTED)."},
                          fntest::grammar);
  EXPECT_FALSE(p.syntaxError);
  EXPECT_TRUE(p.errors.empty());
  EXPECT_EQ(p.calls, (std::vector<std::string>{
                         "(CcobFuncCall FuncName=\"MAX\" Args=[(CcobVar DeclRef->CcobDeclare Text=\"A\") (CcobVar DeclRef->CcobDeclare Text=\"D\") ] "
                         "ResultType->CcobPicture)",
                         "(CcobFuncCall FuncName=\"MAX\" Args=[ ] ResultType->CcobPicture)"}));
}

struct RefModCase {
  const char* statement;
  const char* call;
  int colons;
};
std::ostream& operator<<(std::ostream& os, const RefModCase& c) { return os << c.statement; }

class FunctionReferenceModification : public ::testing::TestWithParam<RefModCase> {};

// A reference modification of a call is read and not kept: 8056 at FUNCTION with the text of
// message 8050 as the phrase, once per colon; the call keeps its arguments.
TEST_P(FunctionReferenceModification, IsReportedAtFunctionAndLeftOutOfTheCall) {
  Parsed p = ParseProgram({GetParam().statement});
  EXPECT_FALSE(p.syntaxError);
  ASSERT_EQ(p.calls.size(), 1u);
  EXPECT_EQ(p.calls[0], GetParam().call);
  const char* phrase = CErrorTable::MessageText(8050);
  ASSERT_NE(phrase, nullptr);
  ASSERT_EQ(static_cast<int>(p.errors.size()), GetParam().colons);
  for (const ErrorEntry& e : p.errors) {
    EXPECT_EQ(e.code, 8056);
    ASSERT_EQ(e.inserts.size(), 1u);
    EXPECT_EQ(e.inserts[0], phrase);
    // Message form: line 12 of the text, FUNCTION in column 17.
    EXPECT_EQ(e.position.Line(), 12);
    EXPECT_EQ(e.position.Column(), 17);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, FunctionReferenceModification, ::testing::Values(
    RefModCase{"MOVE FUNCTION CURRENT-DATE (1:8) TO B.",
               "(CcobFuncCall FuncName=\"CURRENT-DATE\" Args=[ ] ResultType->CcobPicture)", 1},
    RefModCase{"MOVE FUNCTION CURRENT-DATE (1:) TO B.",
               "(CcobFuncCall FuncName=\"CURRENT-DATE\" Args=[ ] ResultType->CcobPicture)", 1},
    RefModCase{"MOVE FUNCTION X (A)(1:2) TO B.",
               "(CcobFuncCall FuncName=\"X\" Args=[(CcobVar DeclRef->CcobDeclare Text=\"A\") ] ResultType->CcobPicture)", 1},
    RefModCase{"MOVE FUNCTION LENGTH (A) (C:D) TO B.",
               "(CcobFuncCall FuncName=\"length\" Args=[(CcobVar DeclRef->CcobDeclare Text=\"A\") ] ResultType->CcobPicture)", 1}));

TEST(FunctionCall, EachReferenceModificationOfASentenceIsReportedOnce) {
  Parsed p = ParseProgram({"MOVE FUNCTION CURRENT-DATE (1:8) TO B", "MOVE FUNCTION X (A)(1:2) TO B."});
  EXPECT_FALSE(p.syntaxError);
  EXPECT_EQ(p.calls.size(), 2u);
  ASSERT_EQ(p.errors.size(), 2u);
  EXPECT_EQ(p.errors[0].position.Line(), 12);
  EXPECT_EQ(p.errors[1].position.Line(), 13);
}

}  // namespace
