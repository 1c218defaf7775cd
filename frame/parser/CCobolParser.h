#pragma once
#include <cstdint>

#include "corelib/FileCoordinate.h"
#include "corelib/String.h"
#include "kit/Ports.h"
#include "kit/TokenValue.h"
#include "kit/parse/GrammarData.h"
#include "kit/parse/LrParser.h"

class CCobolLexer;

// The parser of every plug-in: the LR engine over one grammar bundle, with the frame's reduce
// step, syntax-error report, keyword retry and the value factory. The grammar's actions are the
// bundle's generated action table.
class CCobolParser : public kit::LrParser {
 public:
  // Selects the start state of (group, goal), calls DialectCore InitParser and sets
  // LocationStampingFlag to 1. The scanner is the parser's token source; it is not owned.
  CCobolParser(kit::TokenSource* scanner, const kit::GrammarData& grammar, int group = 0, int goal = 0);
  ~CCobolParser() override;

  kit::TokenSource* Scanner() const { return scanner_; }

  // The current token's text up to its first newline, trimmed.
  String GetTokenText() const;
  int GetTokenLine() const;
  // The start column of the current token in message form (its recorded start column + 1).
  int GetTokenColumn() const;
  int GetTokenFile() const;

  // Error 8056 at $n with the phrase as insert; returns result. An n outside the frame is an
  // engine check failure and posts nothing.
  int ReportPhraseError(int result, String phrase, int n);
  // Sets the engine's finished flag.
  void SetDynamicFlag(bool finished) { SetFinished(finished); }

  // The start symbols of the nested parses this parser runs (the grammar's numbers).
  void SetEntrySymbols(int addedCopybookEntry, int hostIdentifierEntry) {
    addedCopybookEntry_ = addedCopybookEntry;
    hostIdentifierEntry_ = hostIdentifierEntry;
  }
  // Scanner operations of the parser glue, on the CCobolLexer this parser reads from.
  // An added copybook: preprocessed and opened as a nested input, parsed from the start state
  // of `addedcopybook_entry` in the current group. False when nothing was started (the copybook
  // preprocesses to nothing or cannot be read).
  bool ParseAddedCopybook(const char* name);
  // A host-variable name parsed whole from `host_identifier_entry`, on a nested string input.
  void ParseHostIdentifier(const char* text);
  void ResetAreaAState();
  void SkipToCoordinate(const core::FileCoordinate& target);
  void RepositionLexer(const core::FileCoordinate& position, int length);
  void AdvanceColumn(int n);
  // The scanner as the frame's lexer; null (after the engine check) when it is another source.
  CCobolLexer* Lexer() const;

  // Value factory. Records come from the global operator new; allocation failure is kit error
  // 406 and the assertion "space unavailable from new", with a null result.
  virtual TokenValue* NewValue(int token, std::intptr_t value);
  virtual TokenValue* NewValueArray(int n);
  // Does nothing: the value words hold symbol-table entries, nodes owned by the tree or
  // DialectCore, and small numbers, none of which this parser owns.
  void DeleteValueNode(TokenValue* record) override;
  virtual void DeleteValue(TokenValue* record);
  virtual void DeleteValueArray(TokenValue* array);
  // A new array of n records: the first headCount old records at its front, the last tailCount
  // at its end (both bounded by the old and the new size), the rest empty.
  virtual TokenValue* GrowValueArray(int n, const TokenValue* old, int oldCount, int headCount, int tailCount);
  // The token word only when the source token is not -3; the other words always.
  virtual void CopyValue(TokenValue* to, const TokenValue* from);
  virtual void CopyValueIntoArray(TokenValue* array, int i, const TokenValue* from);
  virtual void CopyValueWithinArray(TokenValue* array, int to, int from);
  virtual TokenValue* ValueAt(TokenValue* array, int i);
  virtual std::intptr_t* SemanticValueAt(TokenValue* array, int i);
  // A size other than sizeof(TokenValue) is kit error 408; returns sizeof(TokenValue).
  virtual int CheckValueSize(int size, const char* name, int otherSize);
  virtual const TokenValue* StoreValue(const TokenValue* from, TokenValue* array, int i);
  virtual TokenValue* LoadValue(TokenValue* to, const TokenValue* array, int i);
  virtual int GetValueSize() const { return static_cast<int>(sizeof(TokenValue)); }

 protected:
  // After each token the scanner's identifier-action flag is cleared.
  void TokenDone() override;
  void ReportSyntaxError() override;
  bool RetryKeywordAsIdentifier() override;
  bool MayEndDiscarding(const TokenValue& token) const override;
  int AssertHook(const char* expression, const char* file, int line) override;
  // 7080 at the first token of the construct that did not fit; the parse goes on.
  bool ReportNestingTooDeep(const TokenValue& construct) override;

  // What ReportSyntaxError hands to DialectCore, separately so that tests can observe it.
  virtual void PostSyntaxError(core::FileCoordinate position, const String& text, int expected);
  virtual void PostEndOfInputError(const TokenValue& token);

 private:
  void ReportOutOfMemory(int line);

  kit::TokenSource* scanner_;
  mutable CCobolLexer* lexer_ = nullptr;  // scanner_ as a CCobolLexer, once asked for
  bool identifierFlagSought_ = false;  // whether the scanner was asked for its flag (TokenDone)
  int addedCopybookEntry_ = -1;
  int hostIdentifierEntry_ = -1;
};
