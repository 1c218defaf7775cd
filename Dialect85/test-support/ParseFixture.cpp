/*
 * Parses COBOL text with a caller's grammar tables and renders the captured tree as one string.
 * Parse joins its lines and hands them to ParseText, which resets the scanner globals, runs the
 * lexer with the parser attached, and then collects the tree, its dump, the error codes and the
 * syntax-error flag. Compact passes a sink to the root's Dump, and the sink appends to one string
 * as nodes open and close.
 */
#include "ParseFixture.h"

#include <algorithm>

#include "corelib/Dump.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/Extensions.h"
#include "frame/extension/ExtensionChecker.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/CCobolParser.h"
#include "Scanner85/Cobol85Scanner.h"
#include "kit/scan/Input.h"
#include "kit/scan/SymbolTable.h"

namespace d85support {

void ConnectFoundExtensions() {
  ExtensionsStorage.SetExtensionChecker(CheckExtension);
  ExtensionsStorage.RemoveExtensions();
  DialectCoreScannerCalls.GetExtensionStatement = [](core::FileCoordinate start) {
    return ExtensionsStorage.GetStatements()->GetStatement(start);
  };
  DialectCoreScannerCalls.PendingExtensionCount = ExtensionsStorage.GetStatements()->CountAddress();
}

CNode* FirstOf(CNode* list) {
  CSequence* s = ToCSequence(list);
  return s != nullptr && s->First() != nullptr ? s->First()->GetNode() : nullptr;
}

namespace {

class CompactDumpSink : public DumpSink {
 public:
  explicit CompactDumpSink(const CompactStyle& style) : style_(style) {}

  void BeginNode(const CNode& node) override {
    // A list is written without its class name. The flag pushed here tells EndNode which closing
    // bracket belongs to the node.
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
    // With quietZeros holding only "Rounded", Rounded=0 is left out while Rounded=1 and Mode=0 are
    // written.
    if (value == 0 && Quiet(name)) return;
    out += std::string(" ") + name + "=" + std::to_string(value);
  }
  void Child(const char* name, const CNode* child) override {
    if (!child && !style_.nullChildShown) return;
    // The output ends in '[' only straight after a list was opened, so without spaceAfterBracket
    // two elements give "[(A) (B) ]".
    const bool firstInList = !name && !out.empty() && out.back() == '[';
    if (style_.spaceAfterBracket || !firstInList) out += " ";
    if (name) out += std::string(name) + "=";
    if (child) child->Dump(*this);
    else out += "-";
  }
  void Reference(const char* name, const CNode* target) override {
    // The target is named but not dumped, so a reference back to an enclosing node cannot recurse.
    if (target) out += std::string(" ") + name + "->" + target->Name();
  }
  void EndNode(const CNode&) override {
    // BeginNode and EndNode must pair up, since list_ must not be empty here. A list without
    // elements comes out as "[ ]".
    out += list_.back() ? " ]" : ")";
    list_.pop_back();
  }
  std::string out;

 private:
  bool Quiet(const char* name) const {
    return style_.allZerosQuiet ||
           std::find(style_.quietZeros.begin(), style_.quietZeros.end(), name) != style_.quietZeros.end();
  }

  const CompactStyle& style_;
  std::vector<bool> list_;
};

}  // namespace

std::string Compact(const CNode* node, const CompactStyle& style) {
  if (!node) return "<null>";
  CompactDumpSink sink(style);
  node->Dump(sink);
  return sink.out;
}

// The test grammars number their symbols as Siemens does, floating-point literal among them.
constexpr scan85::ScannerVariant kTestScannerVariant{.floatingLiteral = true};

ParseResult ParseText(const ParseFixture& fixture, int goal, const std::string& text) {
  CleanScannerGlobals();
  if (fixture.prepare) fixture.prepare();
  // Cleared so that a goal whose action never runs yields "<null>" and not the tree of an earlier
  // parse.
  fixture.captured = nullptr;
  kit::SymbolTable symbols(true);
  kit::StringInput in("{connection:0,1,7}\n" + text);
  scan85::Cobol85Lexer lexer(&in, &symbols, 0, fixture.grammar,
                             fixture.variant != nullptr ? *fixture.variant : kTestScannerVariant);
  CCobolParser parser(&lexer, fixture.grammar, 0, goal);
  // The parser is constructed with the lexer's address, so the lexer can learn of its parser only
  // afterwards, and must before Run.
  lexer.Attach(&parser);
  lexer.Run();
  ParseResult out;
  out.tree = fixture.captured;
  out.dump = Compact(fixture.captured, fixture.style);
  for (const ErrorEntry& e : ErrorTable->Entries()) out.codes.push_back(e.code);
  out.syntaxError = parser.HasSyntaxError();
  return out;
}

ParseResult Parse(const ParseFixture& fixture, int goal, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return ParseText(fixture, goal, text);
}

}  // namespace d85support
