#pragma once
// Whole programs through the ACU scanner and parser, as the golden tree tests run them: the
// globals of an analysis reset as a run resets them, one AcuState of the analysis's own.
#include <string>

#include "Dialect85/test-support/ParseFixture.h"
#include "acu_grammar.h"
#include "acu_symbols.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/RunState.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/acu/AcuParser.h"
#include "grammars/acu/AcuScanner.h"
#include "grammars/acu/AcuState.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/NodeModelCfg.h"

namespace acutest {

// Resets the scanner globals; the settings and the dialect name of the run come after this.
inline void CleanScanner() { CleanScannerGlobals(); }

// Parses the source (the text after the connection line) under the program goal with a parser of
// class Parser (acu::AcuParser or a test's subclass of it) and the state given; `after` sees the
// parser once the input is read. The program node the rules fill is the global Program, made anew.
template <class Parser = acu::AcuParser, class After>
void ParseProgram(const std::string& source, acu::AcuState& state, After&& after) {
  NodeModelCfg.AreaACheck = false;
  ResetRunState();
  ClearDeclarationTable();
  ExceptionHandlersInfo.Reset();
  CalledMethod = 2;
  Program = new CcobProgram(new CSequence(), nullptr, nullptr);
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n" + source);
  acu::AcuLexer lexer(&in, &symbols, 0, acu::grammar);
  Parser parser(&lexer, acu::grammar, 0, acu::sym::program);
  lexer.AttachDialectState(&state);
  parser.AttachDialectState(&state);
  lexer.Attach(&parser);
  lexer.Run();
  after(parser);
}

// The statements of the program's first sentence; null when there is none.
inline CNode* FirstSentence(CNode* node) {
  auto* program = node != nullptr && node->IsKindOf(McobProgram()) ? static_cast<CcobProgram*>(node) : nullptr;
  if (program == nullptr || program->GetProcedureDivision() == nullptr) return nullptr;
  auto* section = ToCcobSection(d85support::FirstOf(program->GetProcedureDivision()->GetSections()));
  auto* paragraph = section != nullptr ? ToCcobParagraph(d85support::FirstOf(section->GetParagraphs())) : nullptr;
  auto* sentence = paragraph != nullptr ? ToCcobSentence(d85support::FirstOf(paragraph->GetBody())) : nullptr;
  return sentence != nullptr ? sentence->GetBody() : nullptr;
}

}  // namespace acutest
