/*
 * Runs the Siemens lexer over text in memory and turns what it yields into plain values that tests
 * can compare. ScanLine puts a directive line ahead of the text and passes it to ScanText, which
 * collects tokens until the end of input. Diagnostics go to the global ErrorTable, so Codes must
 * be read after the scan. ScannerFixture cleans the shared state on both sides of a test.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "grammars/siemens/SiemensScanner.h"
#include "nodemodel/NodeModelCfg.h"
#include "settings/Settings.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"
#include "siemens_grammar.h"

namespace siemens_test {

namespace sym = siemens::sym;

struct Tok {
  int token;
  std::string text;
  int startLine, startColumn, endLine, endColumn;
  friend bool operator==(const Tok&, const Tok&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Tok& t) {
  return os << "{" << t.token << " '" << t.text << "' " << t.startLine << ":" << t.startColumn << "-"
            << t.endLine << ":" << t.endColumn << "}";
}

using StringText = kit::StringInput;

// The tokens that reach the parser, up to the end of input (not included).
inline std::vector<Tok> ScanText(const std::string& text, kit::SymbolTable& symbols) {
  StringText in(text);
  siemens::SiemensLexer lx(&in, &symbols, 0, siemens::grammar);
  std::vector<Tok> out;
  // The bound ends the loop even if the lexer fails to reach the end of input.
  for (int guard = 0; guard < 100000; ++guard) {
    const int t = lx.NextToken();
    if (t == sym::yy_eof) break;
    const TokenValue* v = lx.GetTokenValue();
    out.push_back({t, std::string(lx.TokenText(), lx.TokenLength()), v->start.line, v->start.column, v->end.line, v->end.column});
  }
  return out;
}

inline std::vector<Tok> ScanLine(const std::string& line) {
  kit::SymbolTable symbols;
  return ScanText("{connection:0,1,7}\n" + line, symbols);
}

inline std::vector<int> Codes() {
  std::vector<int> out;
  for (const ErrorEntry& e : ErrorTable->Entries()) out.push_back(e.code);
  return out;
}

class ScannerFixture : public ::testing::Test {
 protected:
  void SetUp() override { CleanScannerGlobals(); }
  void TearDown() override { CleanScannerGlobals(); }
};

}  // namespace siemens_test
