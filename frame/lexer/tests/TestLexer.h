/*
 * Gives the lexer tests a five-keyword grammar, a scanner over it and a fixture that resets global
 * state. A ScanRules call consumes one piece of input at Text(): for a word or period it sets the
 * token's end and type, marks its position, and only then runs the extension and area A steps,
 * which work on the finished token. Blanks and directive lines get kNoToken, so callers of
 * NextToken don't see them as tokens.
 */
#pragma once
#include <string>
#include <vector>

#include "corelib/CNode.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/DialectCoreScannerCalls.h"
#include "dialectcore/ScannerState.h"
#include "frame/lexer/CCobolLexer.h"
#include "kit/parse/GrammarData.h"
#include "nodemodel/NodeModelCfg.h"
#include "settings/Settings.h"
#include "frame/lexer/tests/CleanScannerGlobals.h"

namespace lexer_test {

// Token numbers of the small grammar below, as in the COBOL-85 grammars.
enum : int {
  kEof = 0, kIdentifier = 1, kDot = 4, kExtensionStart = 30, kExtensionEnd = 31, kExtension = 32,
  kParaName = 33, kCopy = 81, kMove = 200, kProcedure = 233, kDivision = 108
};

inline const char kKeywordTexts[] = "copy\0move\0procedure\0division\0move-it";
// Each entry is token, length, offset into kKeywordTexts, where a NUL follows each word:
// "division" starts at 20 and is 8 long, so "move-it" starts at 20 + 8 + 1 = 29. Two spellings may
// share a token, as kMove does.
inline const kit::KeywordEntry kKeywords[] = {
    {kCopy, 4, 0}, {kMove, 4, 5}, {kProcedure, 9, 10}, {kDivision, 8, 20}, {kMove, 7, 29},
};
inline const std::int32_t kAreaA[] = {kProcedure, kIdentifier};

inline kit::GrammarData MakeGrammar() {
  kit::GrammarData g{};
  g.name = "test";
  g.areaATokens = kAreaA;
  g.keywords = kKeywords;
  // Must match the number of entries in kKeywords.
  g.keywordCount = 5;
  g.keywordTexts = kKeywordTexts;
  g.tokens = kit::FrameTokens{kIdentifier, kDot, 9, 29, kExtensionStart, kExtensionEnd, kExtension, kParaName, kEof, 27, -2};
  return g;
}
inline const kit::GrammarData kGrammar = MakeGrammar();

// The frame over the least rules that exercise it: blanks, directive lines, words (looked up in
// the symbol table), periods and the end of input; '#' is rejected.
class TestLexer : public CCobolLexer {
 public:
  TestLexer(kit::Input* in, kit::SymbolTable* symbols, const kit::GrammarData& grammar = kGrammar)
      : CCobolLexer(in, symbols, 0, grammar) {}

 protected:
  void ScanRules() override {
    auto at = [&](std::size_t i) { return Text() + i < BufferEnd() ? Text()[i] : '\0'; };
    const std::size_t span = static_cast<std::size_t>(BufferEnd() - Text());
    if (span == 0) {
      *GetTokenType() = kEof;
      MarkTokenPosition(true);
      TrackExtensionStatement();
      return;
    }
    std::size_t k = 0;
    while (k < span && (at(k) == ' ' || at(k) == '\n')) ++k;
    if (k < span && at(k) == '{') {
      const std::size_t brace = k;
      while (k < span && at(k) != '\n') ++k;
      SetTokenEnd(Text() + k + 1);
      *GetTokenType() = TokenValue::kNoToken;
      // The brace is dropped but the closing one stays: for "{abc:1}" the handler gets "abc:1}",
      // so it can tell an unclosed line.
      HandleDirective(std::string_view(Text() + brace + 1, k - brace - 1));
      return;
    }
    if (k > 0) {
      SetTokenEnd(Text() + k);
      *GetTokenType() = TokenValue::kNoToken;
      MarkTokenPosition(true);
      return;
    }
    if (at(0) == '.') {
      SetTokenEnd(Text() + 1);
      *GetTokenType() = kDot;
      MarkTokenPosition(true);
      TrackExtensionStatement();
      return;
    }
    // Must come before the word loop, which would take '#' as a letter; inside a word, as in "A#",
    // it still is one.
    if (at(0) == '#') return RejectCharacter();
    while (k < span && at(k) != ' ' && at(k) != '\n' && at(k) != '.' && at(k) != '{') ++k;
    SetTokenEnd(Text() + k);
    // A word already in the table keeps its type, so "MOVE" yields kMove, while a new word is
    // entered as kIdentifier.
    kit::SymbolEntry* e = Symbols()->InstallIfAbsent(Text(), TokenLength(), kIdentifier);
    *GetTokenType() = e->Type();
    GetTokenValue()->value = reinterpret_cast<std::intptr_t>(e);
    MarkTokenPosition(true);
    TrackExtensionStatement();
    CheckAreaA();
  }
  void RunScanAction(int) override {}
};

using StringText = kit::StringInput;

class LexerFixture : public ::testing::Test {
 protected:
  // Cleaned on both sides, since tests change globals such as cfg and FileTable that outlive them.
  void SetUp() override { CleanScannerGlobals(); }
  void TearDown() override { CleanScannerGlobals(); }
  std::vector<int> Codes() const {
    std::vector<int> out;
    for (const ErrorEntry& e : ErrorTable->Entries()) out.push_back(e.code);
    return out;
  }
};

}  // namespace lexer_test
