#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine_test_grammar.h"
#include "kit/parse/LrParser.h"

// What one action saw: its frame's values and $$ at the moment it ran.
struct ActionRecord {
  int action = -1;
  int lhs = -1;         // CurrentLhs()
  int frameDepth = -1;  // FrameDepth()
  int preceding = -1;   // the token of PrecedingValue(), -1 for none
  int rhsLength = 0;
  std::vector<TokenValue> rhs;
  TokenValue result;
};

// A parser over the engine test grammar that records its actions and reports.
class EngineTestParser : public kit::LrParser {
 public:
  explicit EngineTestParser(const kit::GrammarData& grammar = engine_test::grammar) : kit::LrParser(grammar) {}

  // Feeds tokens until the parser finishes; returns how many were taken.
  size_t Feed(const std::vector<TokenValue>& tokens);
  std::vector<int> Actions() const;
  const ActionRecord* Find(int action, int occurrence = 0) const;

  std::vector<ActionRecord> log;
  std::vector<int> reportedTokens;
  // The tokens the state accepted where the last syntax error was reported.
  std::vector<int> expectedAtError;
  std::set<int> retryable;
  int retries = 0;
  int deleted = 0;
  std::vector<std::pair<int, std::string>> kitErrors;
  std::vector<std::string> asserts;
  // Action 60 parses this on a second parser (goal host_entry) and keeps what it saw.
  std::vector<TokenValue> nestedInput;
  std::vector<ActionRecord> nestedLog;
  bool nestedAccepted = false;
  // The second parser takes its lookahead memo from here and leaves it here; none when null.
  LookaheadMemo* nestedMemo = nullptr;
  // Action 10 runs the same parse on a second parser too.
  bool nestInLet = false;
  // Lets kit errors through to the engine's own report on standard output.
  bool printKitErrors = false;
  // Reports nestings too deep (and so lets the engine recover) and keeps what each was met at.
  bool reportNesting = false;
  std::vector<TokenValue> nestingReports;
  // Tokens handed over with no token flag set, counted by TokenDone.
  int tokensDone = 0;
  void UseTokenFlag(bool* flag) { SetTokenFlag(flag); }

 protected:
  bool RetryKeywordAsIdentifier() override;
  void ReportSyntaxError() override {
    reportedTokens.push_back(Lookahead().token);
    const std::span<const std::int32_t> expected = ExpectedTokens();
    expectedAtError.assign(expected.begin(), expected.end());
  }
  void DeleteValueNode(TokenValue*) override { ++deleted; }
  void TokenDone() override { ++tokensDone; }
  int AssertHook(const char* expression, const char*, int) override {
    asserts.push_back(expression);
    return 0;
  }
  bool ReportNestingTooDeep(const TokenValue& construct) override {
    if (!reportNesting) return false;
    nestingReports.push_back(construct);
    return true;
  }
  void ReportKitError(int number, const std::vector<std::string>& inserts) override {
    kitErrors.emplace_back(number, inserts.empty() ? "" : inserts[0]);
    if (printKitErrors) kit::LrParser::ReportKitError(number, inserts);
  }
};

// A token with a value word and a one-line span starting at (line, column).
TokenValue Tok(int token, std::intptr_t value = 0, int line = 3, int column = 10, int length = 1);
