// Through the OSVS tables, scanner and parser in the test's process: an extension statement
// followed by ON identifier statements (the IDMS command takes the clause as its ON clause; any
// other extension statement keeps its node and the clause is reported, 8000), and a conditional
// statement that starts in area A while the area-A check is on (8138). The extension statement is
// put where the scanner finds it, as DialectCore would after the extension language had found it.
#include <gtest/gtest.h>

#include <string>

#include "Dialect74/OsvsScanner.h"
#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/Extensions.h"
#include "dialectcore/RunState.h"
#include "frame/extension/ExtensionChecker.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/CCobolParser.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/NodeModelCfg.h"
#include "osvs_grammar.h"
#include "osvs_symbols.h"

namespace {

const d85support::CompactStyle kStyle{{}, true, true, true};

// The program around the statement; line 4 holds OBTAIN CALC E in columns 12 to 24 (message
// form: the first line is 1, area A is column 8), line 5 the ON clause.
const char* const kProgram =
    "IDENTIFICATION DIVISION.\n"
    "PROGRAM-ID. T.\n"
    "PROCEDURE DIVISION.\n"
    "    OBTAIN CALC E\n"
    "    ON S GO TO X.\n";

struct Result {
  std::string sentence;
  std::string codes;
  CNode* first = nullptr;
};

// Parses the program, with the extension statement whose node is `node` (if any) found at line 4
// and the area-A check as given. The
// scanner asks for a statement by the start of its first token in its own counting (lines one
// more than the message form, columns one less) and closes it at the token whose last character
// is the statement's end (node form: lines from 0).
Result Parse(const char* text, CNode* node, bool areaACheck = false) {
  CleanScannerGlobals();
  NodeModelCfg.AreaACheck = areaACheck;
  ResetRunState();
  ClearDeclarationTable();
  Program = new CcobProgram(new CSequence(), nullptr, nullptr);
  ExtensionsStorage.Reset();
  if (node != nullptr) {
    auto* extension = new CcobExtension(node);
    extension->Start = core::FileCoordinate(0, 4 + 1, 12 - 1);
    extension->End = core::FileCoordinate(0, 4 - 1, 24 - 1);
    ExtensionsStorage.AddFound(extension, extension);
  }
  d85support::ConnectFoundExtensions();

  kit::SymbolTable symbols(true);
  kit::StringInput in(std::string("{connection:0,1,7}\n") + text);
  osvs::OsvsLexer lexer(&in, &symbols, 0, osvs::grammar);
  CCobolParser parser(&lexer, osvs::grammar, 0, osvs::sym::program);
  lexer.Attach(&parser);
  lexer.Run();

  Result out;
  auto* program = ToCcobProgram(Program);
  CcobProcedureDivision* division = program != nullptr ? program->GetProcedureDivision() : nullptr;
  auto* section = division != nullptr ? ToCcobSection(d85support::FirstOf(division->GetSections())) : nullptr;
  auto* paragraph = section != nullptr ? ToCcobParagraph(d85support::FirstOf(section->GetParagraphs())) : nullptr;
  auto* sentence = paragraph != nullptr ? ToCcobSentence(d85support::FirstOf(paragraph->GetBody())) : nullptr;
  out.sentence = sentence != nullptr ? d85support::Compact(sentence->GetBody(), kStyle) : "<no sentence>";
  out.first = sentence != nullptr ? d85support::FirstOf(sentence->GetBody()) : nullptr;
  out.codes = "errors:";
  for (const ErrorEntry& e : ErrorTable->Entries())
    out.codes += " " + std::to_string(e.code) + "@" + std::to_string(e.position.Line()) + "." +
                 std::to_string(e.position.Column());
  ExtensionsStorage.Reset();
  ExtensionsStorage.SetExtensionChecker(nullptr);
  NodeModelCfg.AreaACheck = false;
  return out;
}

const char* const kGoToX = "(CcobGoTo Target=(CcobProcedure ProcName=(CcobProcName Name=\"X\")))";

TEST(OsvsIdmsOnClause, AnIdmsCommandTakesTheClauseWithItsStatementsAndPathStatus) {
  const Result r = Parse(kProgram, new CidmsCommand());
  EXPECT_EQ(r.sentence, std::string("[ (CidmsCommand OnClause=(CidmsOnClause Condition=- Statements=[ ") + kGoToX +
                            " ] OnPathStatus=(CcobVar Text=\"S\"))) ]");
  EXPECT_EQ(r.codes, "errors:");
  // The clause spans its words, from ON (line 5, column 12: node form 4.11) to X (column 23: 4.22).
  auto* command = dynamic_cast<CidmsCommand*>(r.first);
  ASSERT_NE(command, nullptr);
  ASSERT_NE(command->GetOnClause(), nullptr);
  EXPECT_EQ(command->GetOnClause()->Start.Line(), 4);
  EXPECT_EQ(command->GetOnClause()->Start.Column(), 11);
  EXPECT_EQ(command->GetOnClause()->End.Line(), 4);
  EXPECT_EQ(command->GetOnClause()->End.Column(), 22);
  NodeHeap::ReleaseAll();
}

TEST(OsvsIdmsOnClause, AnotherExtensionStatementKeepsItsNodeAndTheClauseIsReported) {
  const Result r = Parse(kProgram, new CcobText(String("OBTAIN"), false));
  EXPECT_EQ(r.sentence, "[ (CcobText Text=\"OBTAIN\") ]");
  // At the clause's node: from ON, line 5, column 12.
  EXPECT_EQ(r.codes, "errors: 8000@5.12");
  NodeHeap::ReleaseAll();
}

// A conditional statement in area A is reported at its node; so is the list of a statement body
// joined to an ON statement, whose first element is no area-A statement. Statements in area B
// are not.
TEST(OsvsAreaA, AConditionalStatementLeftOfAreaBIsReported) {
  const char* text =
      "IDENTIFICATION DIVISION.\n"
      "PROGRAM-ID. T.\n"
      "PROCEDURE DIVISION.\n"
      "IF A = 1 GO TO P.\n"
      "ADD A TO B ON 2 GO TO P.\n"
      "    IF A = 1 GO TO P.\n";
  const Result r = Parse(text, nullptr, true);
  EXPECT_EQ(r.codes, "errors: 8138@4.8 8138@5.8");
  NodeHeap::ReleaseAll();
}

}  // namespace
