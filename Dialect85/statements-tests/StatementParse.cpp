#include "StatementParse.h"

#include "corelib/Dump.h"
#include "corelib/ErrorTable.h"
#include "d85stmt_grammar.h"
#include "d85stmt_symbols.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "frame/parser/CCobolParser.h"
#include "grammars/siemens/SiemensScanner.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"

namespace d85stmt {

CNode* captured = nullptr;

void Capture(CCobolParser& parser) {
  captured = parser.Dollar(1).Node();
  parser.DollarDollar().SetNode(nullptr);
}

namespace {

class CompactDumpSink : public DumpSink {
 public:
  void BeginNode(const CNode& node) override {
    if (node.Name() == std::string("CSequence")) {
      out += "[";
      list_.push_back(true);
      return;
    }
    out += "(";
    out += node.Name();
    list_.push_back(false);
  }
  void Field(const char* name, const std::string& value) override {
    if (!value.empty()) out += std::string(" ") + name + "=\"" + value + "\"";
  }
  void Field(const char* name, long long value) override {
    const std::string n = name;
    if (value == 0 && (n == "Rounded" || n == "Qualified" || n == "ExplicitEnd")) return;
    out += " " + n + "=" + std::to_string(value);
  }
  void Child(const char* name, const CNode* child) override {
    if (name || out.empty() || out.back() != '[') out += " ";
    if (name) out += std::string(name) + "=";
    if (child) child->Dump(*this);
    else out += "-";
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

}  // namespace

std::string Compact(const CNode* node) {
  if (!node) return "<null>";
  CompactDumpSink sink;
  node->Dump(sink);
  return sink.out;
}

namespace {

// Each line as written behind the columns of the sequence and indicator areas: the first
// character stands in area A.
ParseResult ParseUnder(int goal, const std::vector<std::string>& lines) {
  CleanScannerGlobals();
  captured = nullptr;
  kit::SymbolTable symbols(true);
  std::string text = "{connection:0,1,7}\n";
  for (const std::string& line : lines) text += line + "\n";
  kit::StringInput in(text);
  siemens::SiemensLexer lexer(&in, &symbols, 0, d85stmt::grammar);
  CCobolParser parser(&lexer, d85stmt::grammar, 0, goal);
  lexer.Attach(&parser);
  lexer.Run();
  ParseResult out;
  out.dump = Compact(captured);
  for (const ErrorEntry& e : ErrorTable->Entries()) out.codes.push_back(e.code);
  out.syntaxError = parser.HasSyntaxError();
  return out;
}

}  // namespace

ParseResult ParseStatements(const std::vector<std::string>& lines) {
  std::vector<std::string> inAreaB;
  for (const std::string& line : lines) inAreaB.push_back("    " + line);
  return ParseUnder(sym::test_statements, inAreaB);
}

ParseResult ParseProcedureDivision(const std::vector<std::string>& lines) {
  return ParseUnder(sym::test_procedure_division, lines);
}

}  // namespace d85stmt
