#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/Dump.h"
#include "corelib/ErrorTable.h"
#include "d85data_grammar.h"
#include "d85data_symbols.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/RunState.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "frame/parser/CCobolParser.h"
#include "grammars/siemens/SiemensScanner.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"
#include "nodemodel/Nodes.h"

namespace d85data {

void Capture(CCobolParser& parser);
void CaptureLast(CCobolParser& parser);
void SpecialNameOfWord(CCobolParser& p);
void RecordingMode(CCobolParser& p);
void AcceptedParagraph(CCobolParser& p);
void RenamesName(CCobolParser& p);
void RedefinedName(CCobolParser& p);

// The value the test goal took from its division.
extern CNode* captured;

// A tree on one line: (Class field=value Child=(...)), list elements inside [ ]. Numbers at 0,
// empty texts and references without a target are left out, so that a row shows what the
// entry set; a null child is "-".
class CompactDumpSink : public DumpSink {
 public:
  void BeginNode(const CNode& node) override {
    if (node.Name() == std::string("CSequence")) { out += "["; list_.push_back(true); return; }
    out += "(";
    out += node.Name();
    list_.push_back(false);
  }
  void Field(const char* name, const std::string& value) override {
    if (!value.empty()) out += std::string(" ") + name + "=\"" + value + "\"";
  }
  void Field(const char* name, long long value) override {
    if (value != 0) out += std::string(" ") + name + "=" + std::to_string(value);
  }
  void Child(const char* name, const CNode* child) override {
    if (!child) return;
    out += " ";
    if (name) out += std::string(name) + "=";
    child->Dump(*this);
  }
  void Reference(const char* name, const CNode* target) override {
    if (target) out += std::string(" ") + name + "->" + target->Name();
  }
  void EndNode(const CNode&) override {
    out += list_.back() ? " ]" : ")";
    list_.pop_back();
  }
  std::string out;

 private:
  std::vector<bool> list_;
};

inline std::string Compact(const CNode* node) {
  if (!node) return "<null>";
  CompactDumpSink sink;
  node->Dump(sink);
  return sink.out;
}

struct ParseResult {
  std::string dump;
  std::vector<int> codes;
  bool syntaxError = false;
  CNode* tree = nullptr;
};

// Parses the lines as the preprocessor writes them: each starts at column 7, area A, and four
// spaces put a word in area B. The lines are read under one goal of the test grammar; `program`
// stands for the program node the driver makes before a parse.
inline ParseResult ParseLines(int goal, const std::vector<std::string>& lines, CNode* program = nullptr) {
  CleanScannerGlobals();
  ResetRunState();
  Program = program;
  // With a program node the scanner reads numbers as a program analysis does.
  if (program != nullptr) {
    CalledMethod = 2;
    DialectCoreScannerCalls.ProgramDecimalPointIsComma = [] {
      return Program != nullptr && Program->IsKindOf(McobProgram()) &&
             static_cast<CcobProgram*>(Program)->DecimalPointIsComma != 0;
    };
  }
  captured = nullptr;
  std::string text = "{connection:0,1,7}\n";
  for (const std::string& l : lines) text += l + "\n";
  kit::SymbolTable symbols(true);
  kit::StringInput in(text);
  siemens::SiemensLexer lexer(&in, &symbols, 0, d85data::grammar);
  CCobolParser parser(&lexer, d85data::grammar, 0, goal);
  lexer.Attach(&parser);
  lexer.Run();
  ParseResult out;
  out.tree = captured;
  out.dump = Compact(captured);
  for (const ErrorEntry& e : ErrorTable->Entries()) out.codes.push_back(e.code);
  out.syntaxError = parser.HasSyntaxError();
  return out;
}

}  // namespace d85data
