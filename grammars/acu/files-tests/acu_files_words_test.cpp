// What the COM declarations of an analysis make of later words: a word naming a declared class
// scans as a user control type wherever it stands, and a member name (not a METHOD's) as a
// control property only while a statement that takes property words has the flag on. The
// program goes through the ACU scanner and parser with a state of its own, which the test then
// hands to a scanner of the following words.
#include <gtest/gtest.h>

#include <string>

#include "acu_grammar.h"
#include "acu_symbols.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "grammars/acu/AcuParser.h"
#include "grammars/acu/AcuScanner.h"
#include "grammars/acu/AcuState.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/NodeModelCfg.h"
#include "nodemodel/Nodes.h"

namespace {

const char* const kProgram =
    "IDENTIFICATION DIVISION.\n"
    "PROGRAM-ID. T.\n"
    "ENVIRONMENT DIVISION.\n"
    "CONFIGURATION SECTION.\n"
    "SPECIAL-NAMES.\n"
    "    OBJECT @Obj CLASS \"MyCtl\"\n"
    "        CONSTRUCTOR 1 @Make\n"
    "        METHOD 2 @Launch\n"
    "        PROPERTY-GET 3 @Caption\n"
    "        PROPERTY-PUTREF 4 \"Hint\"\n"
    "    .\n"
    "PROCEDURE DIVISION.\n"
    "    STOP RUN.\n";

void Analyse(acu::AcuState& state) {
  CleanScannerGlobals();
  NodeModelCfg.DialectName = String("ACU");
  NodeModelCfg.AreaACheck = false;
  ResetRunState();
  ExceptionHandlersInfo.Reset();
  CalledMethod = 2;
  Program = new CcobProgram(new CSequence(), nullptr, nullptr);
  kit::SymbolTable symbols(true);
  kit::StringInput in(std::string("{connection:0,1,7}\n") + kProgram);
  acu::AcuLexer lexer(&in, &symbols, 0, acu::grammar);
  acu::AcuParser parser(&lexer, acu::grammar, 0, acu::sym::program);
  lexer.AttachDialectState(&state);
  parser.AttachDialectState(&state);
  lexer.Attach(&parser);
  lexer.Run();
  EXPECT_FALSE(parser.HasSyntaxError());
}

// The token names of the words, scanned with the analysis's state.
std::string Words(acu::AcuState& state, const std::string& line) {
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n" + line);
  acu::AcuLexer lexer(&in, &symbols, 0, acu::grammar);
  lexer.AttachDialectState(&state);
  std::string out;
  for (int guard = 0; guard < 20; ++guard) {
    const int t = lexer.NextToken();
    if (t == acu::sym::yy_eof) break;
    out += (out.empty() ? "" : " ") + std::string(acu::grammar.SymbolName(t));
  }
  return out;
}

TEST(AcuFilesWords, ClassNamesAreControlTypesMemberNamesPropertiesUnderTheFlag) {
  acu::AcuState state{};
  Analyse(state);
  EXPECT_EQ(state.ControlPropertyNameMap.Size(), 3u);  // MAKE, CAPTION, HINT; not LAUNCH
  const std::string line = "MyCtl Caption Make Hint Launch Obj Spare";
  EXPECT_EQ(Words(state, line),
            "user_control_type_lex identifier_lex identifier_lex identifier_lex identifier_lex identifier_lex "
            "identifier_lex");
  state.PropertyWordDepth = 1;
  EXPECT_EQ(Words(state, line),
            "user_control_type_lex control_property_lex control_property_lex control_property_lex identifier_lex "
            "identifier_lex identifier_lex");
  // Another dialect's analysis has no user control types.
  state.PropertyWordDepth = 0;
  NodeModelCfg.DialectName = String("HP");
  EXPECT_EQ(Words(state, "MyCtl"), "identifier_lex");
  CleanScannerGlobals();
  ClearDeclarationTable();
}

}  // namespace
