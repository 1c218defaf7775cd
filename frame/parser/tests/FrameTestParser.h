#pragma once
#include <string>
#include <vector>

#include "frame/parser/CCobolParser.h"
#include "frame_test_grammar.h"

// A token source standing in for CCobolLexer.
class FakeScanner : public kit::TokenSource {
 public:
  std::string text = "word";
  int line = 3;
  int column = 10;
  int file = 1;
  bool identifierAction = false;
  int restored = 0;

  const char* TokenText() const override { return text.c_str(); }
  int TokenLength() const override { return static_cast<int>(text.size()); }
  int CurrentLine() const override { return line; }
  int CurrentColumn() const override { return column; }
  int CurrentFileIndex() const override { return file; }
  bool CameFromIdentifierAction() const override { return identifierAction; }
  void ClearIdentifierActionFlag() override { identifierAction = false; }
  void RestoreExtensionValue() override { ++restored; }
};

struct PostedSyntaxError {
  core::FileCoordinate position;
  std::string text;
  int expected;
};

class FrameTestParser : public CCobolParser {
 public:
  explicit FrameTestParser(kit::TokenSource* scanner) : CCobolParser(scanner, frame_test::grammar) {}

  // Feeds one token; the scanner's flag says whether it came from the identifier action. Only
  // over a FakeScanner.
  void Feed(const TokenValue& token, bool fromIdentifierAction = false);
  void FeedAll(const std::vector<TokenValue>& tokens);

  std::vector<CNode*> built;   // nodes in the order the actions made them
  std::vector<TokenValue> kept;  // the values the items list took
  std::vector<PostedSyntaxError> posted;
  bool observeOnly = true;     // syntax errors recorded here instead of going to DialectCore

 protected:
  void PostSyntaxError(core::FileCoordinate position, const String& text, int expected) override {
    posted.push_back({position, text.str(), expected});
    if (!observeOnly) CCobolParser::PostSyntaxError(position, text, expected);
  }

};

TokenValue FTok(int token, int line = 3, int column = 10, int length = 1, std::intptr_t value = 0);
