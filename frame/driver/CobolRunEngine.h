#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "dialectcore/Files.h"
#include "frame/driver/DialectState.h"
#include "frame/driver/Driver.h"
#include "frame/driver/RunEngine.h"
#include "frame/parser/CCobolParser.h"
#include "kit/parse/GrammarData.h"
#include "kit/scan/Input.h"
#include "kit/scan/KitObjects.h"
#include "kit/scan/SymbolTable.h"

// The start symbols a run needs beyond its goal.
struct EntrySymbols {
  int addedCopybookEntry;
  int hostIdentifierEntry;
};

// The parser objects are published in MainParser / HostVariableParser when they are the frame's
// parsers; other parser classes publish nothing.
template <class Parser>
void PublishParsers(Parser*, Parser*) {}
inline void PublishParsers(CCobolParser* main, CCobolParser* host) {
  MainParser = main;
  HostVariableParser = host;
}

// The engine objects of one run over a grammar: the kit error object, the main input and its
// command line, one symbol table, and two scanner/parser pairs (the second for host variables).
// `Lexer` is the grammar's scanner (a CCobolLexer); `Parser` (CCobolParser or a class derived from
// it) is built as Parser(lexer, grammar, group 0, goal) and attached to its scanner; `State` is the
// dialect's state of one analysis (frame/driver/DialectState.h), handed to the scanners and parsers
// that use it. Everything is released with the engine at the end of the run, but for the
// lookahead memo of the main parser: with a keeper, the main parser starts with the memo that
// the keeper holds (the last engine's over the grammar) and leaves its own there at the end.
template <class Lexer, class Parser, class State = NoDialectState>
class CobolRunEngine : public RunEngine {
 public:
  CobolRunEngine(const kit::GrammarData& grammar, int goal, EntrySymbols entries,
                 kit::LrParser::LookaheadMemo* memoKeeper = nullptr)
      : memoKeeper_(memoKeeper),
        state_(),
        entries_(entries),
        errors_(stdout),
        symbols_(true),
        lexer_(&mainInput_, &symbols_, 0, grammar),
        parser_(&lexer_, grammar, 0, goal),
        hostLexer_(&hostInput_, &symbols_, 0, grammar),
        hostParser_(&hostLexer_, grammar, 0, goal) {
    parser_.SetEntrySymbols(entries.addedCopybookEntry, entries.hostIdentifierEntry);
    hostParser_.SetEntrySymbols(entries.addedCopybookEntry, entries.hostIdentifierEntry);
    lexer_.Attach(&parser_);
    hostLexer_.Attach(&hostParser_);
    PublishParsers(&parser_, &hostParser_);
    AttachState(lexer_);
    AttachState(parser_);
    AttachState(hostLexer_);
    AttachState(hostParser_);
    if (memoKeeper_ != nullptr) parser_.AdoptLookaheadMemo(std::move(*memoKeeper_));
  }
  ~CobolRunEngine() override {
    if (memoKeeper_ != nullptr) *memoKeeper_ = parser_.TakeLookaheadMemo();
    CloseMainInput();
    PublishParsers(static_cast<Parser*>(nullptr), static_cast<Parser*>(nullptr));
  }

  void OpenMainInput(const std::string& path) override {
    bool lent = false;
    if (std::string text; LendPreprocessedText(path, text, lent)) {
      mainInput_.OpenText(path, std::move(text));
      // The main text is scanned once, from its start to its end; what is behind the scanner
      // need not stay while the tree grows.
      mainInput_.ReleaseAsRead();
      if (lent) lentPath_ = path;
      return;
    }
    kit::CommandLine command(path);
    command.OpenInput(mainInput_, errors_);
  }
  bool ParseAddedCopybook(const char* name) override { return parser_.ParseAddedCopybook(name); }
  // One run of the scanner ends at the end of the copybook's input at the latest: a second one
  // would go on in the main input under the copybook's start symbol.
  void RunToEnd() override { lexer_.Run(); }
  void ParseMain(int goal) override {
    lexer_.Reset();
    parser_.SelectStart(0, goal);
    parser_.SetFinished(false);
    lexer_.Run();
  }
  void ClearMainSyntaxError() override { parser_.SetSyntaxError(false); }
  void CloseMainInput() override {
    mainInput_.Close();
    if (lentPath_.empty()) return;
    ReturnPreprocessedText(lentPath_);
    lentPath_.clear();
  }

  void PositionHostScanner(int file, int line, int column) override {
    hostLexer_.FileIndex = file;
    hostLexer_.Line = line;
    hostLexer_.Column = column;
  }
  void ParseHostIdentifier(const char* text) override { hostParser_.ParseHostIdentifier(text); }
  bool HostSyntaxError() const override { return hostParser_.HasSyntaxError(); }
  void ClearHostSyntaxError() override { hostParser_.SetSyntaxError(false); }

  Lexer& MainLexer() { return lexer_; }
  Parser& MainParse() { return parser_; }
  Lexer& HostLexer() { return hostLexer_; }
  State& DialectState() { return state_; }

 private:
  template <class T>
  void AttachState(T& user) {
    if constexpr (std::is_base_of_v<UsesDialectState<State>, T>) user.AttachDialectState(&state_);
  }

  kit::LrParser::LookaheadMemo* memoKeeper_;
  // First, so that it is made before and gone after the objects that hold its address.
  State state_;
  EntrySymbols entries_;
  kit::ErrorObject errors_;
  kit::FileInput mainInput_;
  std::string lentPath_;  // the path whose text mainInput_ holds lent, until it closes
  kit::FileInput hostInput_;
  kit::SymbolTable symbols_;
  Lexer lexer_;
  Parser parser_;
  Lexer hostLexer_;
  Parser hostParser_;
};
