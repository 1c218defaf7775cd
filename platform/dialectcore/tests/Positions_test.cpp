#include <gtest/gtest.h>

#include <list>

#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ScannerState.h"
#include "dialectcore/SyntaxError.h"

namespace {

core::FileCoordinate At(int file, int line, int column) { return core::FileCoordinate(file, line, column); }

TEST(NodeConnections, AddConnectedListMovesElementsAndWidensTheSpan) {
  auto* to = new CSequence();
  auto* a = SetNodeConnection(new CNode(), At(0, 5, 7), At(0, 5, 12));
  to->AddNext(a);
  to->Start = a->Start;
  to->End = a->End;
  auto* from = new CSequence();
  auto* b = SetNodeConnection(new CNode(), At(0, 3, 8), At(0, 3, 9));
  auto* c = SetNodeConnection(new CNode(), At(0, 9, 7), At(0, 9, 30));
  from->AddNext(b);
  from->AddNext(c);

  AddConnectedList(to, from);

  ASSERT_EQ(to->GetCount(), 3);
  EXPECT_EQ(to->At(1), b);
  EXPECT_EQ(to->At(2), c);
  EXPECT_TRUE(from->IsEmpty());
  EXPECT_EQ(to->Start, At(0, 3, 8));
  EXPECT_EQ(to->End, At(0, 9, 30));
}

TEST(NodeConnections, NullNodesPassThrough) {
  EXPECT_EQ(SetNodeConnection(nullptr, At(0, 1, 1), At(0, 1, 2)), nullptr);
  EXPECT_EQ(ConnectErrNode(nullptr), nullptr);
  auto* list = new CSequence();
  EXPECT_EQ(AddConnectedList(list, list), list);  // a list is never appended to itself
  EXPECT_EQ(AddConnectedList(nullptr, list), nullptr);
}

TEST(NodeConnections, ImplicitNodeSitsAtOnePositionAndIsMarkedAsMadeByTheAnalysis) {
  auto* n = SetImplicitConnection(new CNode(), At(1, 4, 7));
  EXPECT_EQ(n->Start, At(1, 4, 7));
  EXPECT_EQ(n->End, At(1, 4, 7));
  EXPECT_EQ(n->GetCreatedBy(), 2);
}

TEST(NodeConnections, ErrorNodeSpansFromTheSyntaxErrorToTheSyncPeriod) {
  ErrorTable->Clear();
  // Message form (line 12, column 9) is node form (line 11, column 8).
  psrYYError(At(0, 12, 9), "MOVEE", 0);
  // The sync period ended at scanner line 14 (node line 12), column 20.
  LastSyncToken = At(0, 14, 20);
  auto* n = ConnectErrNode(new CNode());
  EXPECT_EQ(n->Start, At(0, 11, 8));
  EXPECT_EQ(n->End, At(0, 12, 20));

  // A sync period before the error (an older one) does not make the span run backwards.
  LastSyncToken = At(0, 5, 3);
  n = ConnectErrNode(new CNode());
  EXPECT_EQ(n->Start, At(0, 11, 8));
  EXPECT_EQ(n->End, At(0, 11, 8));
  LastSyncToken = core::FileCoordinate();
}

// A position on the text line of the last joined line takes the last of that line's entries
// whose column it reaches; positions elsewhere, and those before the line's first entry, stay.
TEST(LongLineCorrections, LastEntryOfTheLastJoinedLineThatCoversThePosition) {
  // Text line 3 of file 0 joined once, then text line 5 twice (from columns 30 and 50).
  std::list<String> entries = {String("0,0"), String("0,3,20,4,11"), String("0,5,30,6,11"), String("0,5,50,7,11")};
  const struct {
    core::FileCoordinate position;  // the scanner's line runs one ahead of the entry's
    bool longLine;
    core::FileCoordinate corrected;
  } cases[] = {
      {At(0, 6, 10), false, At(0, 6, 10)},   // before the first entry of its line
      {At(0, 6, 30), false, At(0, 7, 11)},
      {At(0, 6, 49), false, At(0, 7, 30)},
      {At(0, 6, 50), false, At(0, 8, 11)},   // the later entry wins
      {At(0, 6, 61), false, At(0, 8, 22)},
      {At(0, 4, 25), false, At(0, 4, 25)},   // an earlier joined line's entries no longer apply
      {At(1, 6, 55), false, At(1, 6, 55)},   // another file
      {At(0, 6, 55), true, At(0, 6, 55)},    // the directive line itself
  };
  for (const auto& c : cases) {
    core::FileCoordinate p = c.position;
    CorrectConnection(entries, p, c.longLine);
    EXPECT_EQ(p, c.corrected) << c.position.Line() << ':' << c.position.Column();
  }
  std::list<String> none;
  core::FileCoordinate p = At(0, 6, 55);
  CorrectConnection(none, p, false);
  EXPECT_EQ(p, At(0, 6, 55));
}

const char* TestNames(int symbol) {
  switch (symbol) {
    case 1: return "identifier_lex";
    case 4: return "dot_separator_lex";
    case 151: return "FD";
    case 0: return "yy_eof";
    case 15: return "exp_lex";
    case 113: return "ELSE";
    case 124: return "END_IF";
    default: return nullptr;
  }
}

TEST(SyntaxErrors, MessageNamesTheTokenAndWhatWasExpected) {
  SetSymbolNameProvider(TestNames);
  struct Case {
    int expected;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {4, kSyntaxErrorExpected, "syntax error at 'MOVEE': dot separator expected"},
      {151, kSyntaxErrorExpected, "syntax error at 'MOVEE': 'FD' expected"},
      {1, kSyntaxErrorExpected, "syntax error at 'MOVEE': identifier expected"},
      {999, kSyntaxErrorExpected, "syntax error at 'MOVEE': token 999 expected"},
      {0, kSyntaxError, "syntax error at 'MOVEE'"},
  };
  for (const Case& c : cases) {
    ErrorTable->Clear();
    psrYYError(At(2, 7, 12), "MOVEE", c.expected);
    ASSERT_EQ(ErrorTable->Entries().size(), 1u) << c.expected;
    const ErrorEntry& e = ErrorTable->Entries()[0];
    EXPECT_EQ(e.code, c.code);
    EXPECT_EQ(e.position, At(2, 7, 12));
    EXPECT_EQ(e.severity, kSeverityError);
    EXPECT_EQ(CErrorTable::FormatMessage(e), c.message);
  }
  SetSymbolNameProvider(nullptr);
}

// The parser's context: a short expected list is named in full, a long one by its first entry and
// the count of the others (the lowest entry alone, most often the identifier, would read as the
// one thing wanted); a token without text is named. The second insert stays the first expected
// token.
TEST(SyntaxErrors, MessageSaysWhatWasMetAndTheShortListOfWhatCouldFollow) {
  SetSymbolNameProvider(TestNames);
  const std::int32_t one[] = {124};
  const std::int32_t two[] = {113, 124};
  const std::int32_t three[] = {1, 113, 124};
  const std::int32_t many[] = {1, 4, 113, 124, 151};
  const std::int32_t other[] = {4, 113};
  struct Case {
    const char* text;
    int token;
    int expected;
    std::span<const std::int32_t> accepted;
    const char* message;
  };
  const Case cases[] = {
      {"END-PERFORM", 127, 124, one, "syntax error at 'END-PERFORM': 'END_IF' expected"},
      {"END-PERFORM", 127, 113, two, "syntax error at 'END-PERFORM': 'ELSE' or 'END_IF' expected"},
      {"END-PERFORM", 127, 1, three, "syntax error at 'END-PERFORM': identifier, 'ELSE' or 'END_IF' expected"},
      {"END-PERFORM", 127, 1, many, "syntax error at 'END-PERFORM': identifier or one of 4 other tokens expected"},
      // A list that does not start with the expected token is not the state's: not shown.
      {"MOVEE", 1, 1, other, "syntax error at 'MOVEE': identifier expected"},
      {"", 15, 4, one, "syntax error at exp token: dot separator expected"},
      {"", 0, 0, {}, "syntax error at the end of the source"},
      {"", 999, 0, {}, "syntax error at a token without text"},
      {"", SyntaxErrorContext::kUnknownToken, 0, {}, "syntax error at a token without text"},
  };
  for (const Case& c : cases) {
    ErrorTable->Clear();
    psrYYError(At(2, 7, 12), c.text, c.expected, SyntaxErrorContext{c.token, c.accepted});
    ASSERT_EQ(ErrorTable->Entries().size(), 1u) << c.message;
    const ErrorEntry& e = ErrorTable->Entries()[0];
    EXPECT_EQ(e.code, c.expected > 0 ? kSyntaxErrorExpected : kSyntaxError);
    EXPECT_EQ(e.position, At(2, 7, 12));
    if (c.expected > 0) {
      ASSERT_GE(e.inserts.size(), 2u);
      EXPECT_EQ(e.inserts[1], ExpectedTokenText(c.expected).str());
    }
    EXPECT_EQ(CErrorTable::FormatMessage(e), c.message);
  }
  SetSymbolNameProvider(nullptr);
}

TEST(SyntaxErrors, HugeTokenTextIsShownShortened) {
  ErrorTable->Clear();
  psrYYError(At(0, 1, 1), String(std::string(5000, 'X')), 0);
  ASSERT_EQ(ErrorTable->Entries().size(), 1u);
  EXPECT_LT(ErrorTable->Entries()[0].inserts[0].size(), 100u);
}

}  // namespace
