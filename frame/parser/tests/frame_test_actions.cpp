/*
 * Feeds hand-made tokens to a FrameTestParser and supplies actions that leave traces for the
 * tests: nodes go into built, list values into kept. Feed sets the fake scanner up before
 * ParseToken, because a syntax-error report takes its line from the scanner but its column from
 * the lookahead. The node actions build on NewNode and differ in the span they give the node and
 * in the CoordinateMode they leave for the reduce step.
 */
#include "FrameTestParser.h"
#include "corelib/CNode.h"
#include "frame/parser/ReduceStep.h"

void FrameTestParser::Feed(const TokenValue& token, bool fromIdentifierAction) {
  auto* scanner = static_cast<FakeScanner*>(Scanner());
  scanner->identifierAction = fromIdentifierAction;
  scanner->line = token.start.line;
  scanner->column = token.end.column + 1;
  *LookaheadValue() = token;
  ParseToken();
}

void FrameTestParser::FeedAll(const std::vector<TokenValue>& tokens) {
  for (const TokenValue& t : tokens) {
    if (IsFinished()) break;
    Feed(t);
  }
}

TokenValue FTok(int token, int line, int column, int length, std::intptr_t value) {
  TokenValue v(token, value);
  v.start = {1, column, line};
  // The end column is inclusive: column 7 with length 3 ends at 9.
  v.end = {1, column + length - 1, line};
  return v;
}

namespace ftest {

void Keep(FrameTestParser& p) {
  p.kept.push_back(p.Last());
  p.DollarDollar().value = 0;
}

void NewNode(FrameTestParser& p) {
  CNode* node = new CNode();
  p.built.push_back(node);
  p.DollarDollar().SetNode(node);
}

// As DialectCore would have positioned the node: file 2, lines 50 to 51.
void NodeWithOwnSpan(FrameTestParser& p) {
  NewNode(p);
  p.built.back()->Start = core::FileCoordinate(2, 50, 4);
  p.built.back()->End = core::FileCoordinate(2, 51, 9);
  CoordinateMode = 1;
}

void NodeWithFixedSpan(FrameTestParser& p) {
  NodeWithOwnSpan(p);
  CoordinateMode = 2;
}

void EmptyNode(FrameTestParser& p) {
  NewNode(p);
  CoordinateMode = 1;
}

void Phrase(FrameTestParser& p) {
  p.DollarDollar().value = p.ReportPhraseError(0, "PHRASE", 2);
  // Meant to lie beyond the frame's last value, so that the engine check is taken and no message
  // posted.
  p.ReportPhraseError(0, "OUTSIDE", 3);
}

}  // namespace ftest
