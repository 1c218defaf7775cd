#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/Dump.h"
#include "corelib/ErrorTable.h"
#include "d85test_grammar.h"
#include "d85test_symbols.h"
#include "dialectcore/RunState.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "frame/parser/CCobolParser.h"
#include "grammars/siemens/SiemensScanner.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"

namespace d85test {

// The value that the test goal's action took from its construct.
extern CNode* captured;

// A tree on one line, for golden cases that read against the rule tables: (Class field=value
// Child=(...)), list elements in order inside [ ]. The marks Rounded, Qualified, Declarative and Chaining at 0, empty texts and
// references without a target are left out; a null child is "-".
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
    const std::string n = name;
    if (value == 0 && (n == "Rounded" || n == "Qualified" || n == "Declarative" || n == "Chaining")) return;
    out += " " + n + "=" + std::to_string(value);
  }
  void Child(const char* name, const CNode* child) override {
    out += " ";
    if (name) out += std::string(name) + "=";
    if (child) child->Dump(*this); else out += "-";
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

// The tree of what the goal captured (Compact, or "<null>"), the error codes posted, and
// whether a syntax error was met.
struct ParseResult {
  std::string dump;
  std::vector<int> codes;
  bool syntaxError = false;
};

// Parses a preprocessed source text under one goal: its lines start at area A (column 8), the
// sequence area already taken off.
// `program` becomes the DialectCore Program of the parse (the analysis of a program makes it
// before the parse).
inline ParseResult ParseSource(int goal, const std::string& source, CNode* (*program)() = nullptr) {
  CleanScannerGlobals();
  ResetRunState();
  if (program) Program = program();
  captured = nullptr;
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n" + source);
  siemens::SiemensLexer lexer(&in, &symbols, 0, d85test::grammar);
  CCobolParser parser(&lexer, d85test::grammar, 0, goal);
  lexer.Attach(&parser);
  lexer.Run();
  ParseResult out;
  out.dump = Compact(captured);
  for (const ErrorEntry& e : ErrorTable->Entries()) out.codes.push_back(e.code);
  out.syntaxError = parser.HasSyntaxError();
  return out;
}

}  // namespace d85test

namespace d85test {

// One line in area B.
inline ParseResult ParseUnder(int goal, const std::string& line) { return ParseSource(goal, "    " + line + "\n"); }

}  // namespace d85test
