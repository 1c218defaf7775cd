/*
 * Forwards the parser's scanner operations to the frame's lexer, which each of them obtains
 * through Lexer(); over another token source they run into the engine check there and do nothing
 * more. The two nested parses open their input first and only then move the parser to the entry
 * symbol, staying in the current group. An added copybook is only set up here, while a host
 * identifier is also run.
 */
#include "frame/lexer/CCobolLexer.h"
#include "frame/parser/CCobolParser.h"

CCobolLexer* CCobolParser::Lexer() const {
  // The scanner is fixed for the parser's life: the cast is made once (the area-A checks ask
  // for the lexer at every sentence).
  if (lexer_ == nullptr) lexer_ = dynamic_cast<CCobolLexer*>(scanner_);
  if (lexer_ == nullptr) const_cast<CCobolParser*>(this)->AssertHook("scanner is not a CCobolLexer", __FILE__, __LINE__);
  return lexer_;
}

bool CCobolParser::ParseAddedCopybook(const char* name) {
  CCobolLexer* lexer = Lexer();
  // The entry number is tested before the copybook is opened, so a parser without SetEntrySymbols
  // (entry -1) leaves the lexer's input as it was.
  if (lexer == nullptr || addedCopybookEntry_ < 0 || !lexer->OpenAddedCopybook(name)) return false;
  SelectStart(StartGroup(), addedCopybookEntry_);
  SetDynamicFlag(false);
  return true;
}

void CCobolParser::ParseHostIdentifier(const char* text) {
  CCobolLexer* lexer = Lexer();
  if (lexer == nullptr || hostIdentifierEntry_ < 0) return;
  lexer->OpenHostIdentifier(text);
  SelectStart(StartGroup(), hostIdentifierEntry_);
  lexer->Run();
  // Cleared after the run, not before: whatever the nested parse left in the finished flag must
  // not stop the caller's own parse.
  SetDynamicFlag(false);
}

void CCobolParser::ResetAreaAState() {
  if (CCobolLexer* lexer = Lexer()) lexer->ResetAreaAState();
}

void CCobolParser::SkipToCoordinate(const core::FileCoordinate& target) {
  if (CCobolLexer* lexer = Lexer()) lexer->SkipToCoordinate(target);
}

void CCobolParser::RepositionLexer(const core::FileCoordinate& position, int length) {
  if (CCobolLexer* lexer = Lexer()) lexer->RepositionLexer(position, length);
}

void CCobolParser::AdvanceColumn(int n) {
  if (CCobolLexer* lexer = Lexer()) lexer->AdvanceColumn(n);
}
