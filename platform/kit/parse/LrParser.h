#pragma once
#include <string>
#include <utility>
#include <vector>

#include "corelib/FileCoordinate.h"
#include "kit/Ports.h"
#include "kit/TokenValue.h"
#include "kit/parse/GrammarData.h"
#include "kit/parse/Stack.h"

namespace kit {

// Push-style LR driver over the converter's Bison tables. The scanner writes each token into
// LookaheadValue() and calls ParseToken(). All state lives in the object, so an action may run a
// whole parse on a second parser.
//
// Values: a state entry records the value index where its symbol's values begin. Helper and
// marker reductions pop states only, so the values of parenthesised, optional and repeated parts
// stay in the frame of their production. A frame (one per production being recognised that has
// run an action) holds $$, created at its first action as a copy of the first token of the
// production, or of the current lookahead when the production has shifted nothing yet.
class LrParser : public TokenSink {
 public:
  static constexpr int kMaxStateEntries = 262144;
  static constexpr int kMaxFrames = 1024;

  explicit LrParser(const GrammarData& grammar);
  ~LrParser() override;
  LrParser(const LrParser&) = delete;
  LrParser& operator=(const LrParser&) = delete;

  // TokenSink
  TokenValue* LookaheadValue() override { return &lookahead_; }
  void ParseToken() override { Step(); }
  bool IsFinished() const override { return finished_; }
  void SetFinished(bool finished) override { finished_ = finished; }
  bool HasSyntaxError() const override { return syntaxError_; }
  void SetSyntaxError(bool on) override { syntaxError_ = on; }

  // Start-state selection: symbol 0 takes the group's first entry. Begins a fresh parse.
  // False (and nothing changed) when the group has no such start symbol.
  bool SelectStart(int group, int symbol);
  int StartGroup() const { return startGroup_; }
  int StartSymbol() const { return startSymbol_; }

  // True once the goal has been reduced and the end of input shifted, or the end of input came
  // while tokens were being discarded after a syntax error.
  bool IsAccepted() const { return accepted_; }
  bool IsDiscarding() const { return discarding_; }
  int CurrentState() const { return states_.empty() ? -1 : states_.back().state; }
  // The lowest terminal the current state accepts, or 0.
  int FirstExpectedToken() const;
  void SetStopOnFirstError(bool stop) { stopOnFirstError_ = stop; }
  const GrammarData& Grammar() const { return grammar_; }
  int StateDepth() const { return static_cast<int>(states_.size()); }
  int FrameDepth() const { return static_cast<int>(frames_.size()); }
  // The number of the action running now, -1 outside actions.
  int CurrentAction() const { return currentAction_; }
  // The left-hand symbol of the production being reduced or acted on, -1 outside.
  int CurrentLhs() const { return currentLhs_; }

  // Value access for the actions of the innermost frame.
  TokenValue* RhsValue(int k) {
    if (currentFrame_ >= 0) {
      int i = frames_[currentFrame_].valueBase + k - 1;
      if (k >= 1 && i < static_cast<int>(slots_.size())) return &slots_[i].value;
    }
    return OutOfFrame("RhsValue index out of range", __LINE__);
  }
  int RhsLength() const {
    return currentFrame_ < 0 ? 0 : static_cast<int>(slots_.size()) - frames_[currentFrame_].valueBase;
  }
  TokenValue* ResultValue() {
    return currentFrame_ >= 0 ? &frames_[currentFrame_].result : OutOfFrame("ResultValue outside an action", __LINE__);
  }

  // Helpers that read like the rule tables.
  TokenValue& Dollar(int k) { return *RhsValue(k); }            // $k
  TokenValue& Last(int back = 0) { return *RhsValue(RhsLength() - back); }  // $last, $last-1
  TokenValue& DollarDollar() { return *ResultValue(); }        // $$
  int TokenOf(int k) { return RhsValue(k)->token; }            // $k.token
  // The value just below the innermost frame, what precedes an empty production; null when the
  // frame starts the stack.
  const TokenValue* PrecedingValue() const {
    if (currentFrame_ < 0) return nullptr;
    const int i = frames_[currentFrame_].valueBase - 1;
    return i >= 0 && i < static_cast<int>(slots_.size()) ? &slots_[i].value : nullptr;
  }
  // at $k: the message position (start file, start line - 1, start column + 1).
  core::FileCoordinate At(int k);
  // just after $k: (end file, end line - 1, end column + 2).
  core::FileCoordinate JustAfter(int k);
  // span($a, $b): ($a.start, $b.end), converted unchanged.
  std::pair<core::FileCoordinate, core::FileCoordinate> Span(int a, int b);

  // Runs an action through the grammar's dispatch; an unknown number is kit error 401 and ends
  // the parse.
  virtual void RunReduceAction(int action);
  // A lookahead discarded during error recovery. Values have owners elsewhere; the default does
  // nothing.
  virtual void DeleteValueNode(TokenValue* /*record*/) {}

 protected:
  // The reduce step, after the final action of a real production (operand 2) or with no action
  // (operand 1). The default propagates the span of the right-hand side into $$.
  virtual void ReduceWithCoordinates(int operand);
  // Called on a syntax error before the report; true when the lookahead was changed and is to
  // be tried again.
  virtual bool RetryKeywordAsIdentifier() { return false; }
  virtual void ReportSyntaxError() {}
  // Failed engine checks (stack limits, bad arguments). The parse stops after it.
  virtual int AssertHook(const char* expression, const char* file, int line);
  // Kit messages (401 unknown action, 406 out of memory, 408 bad value size), on standard
  // output as "kit error NNN: INSERT[, INSERT...]".
  virtual void ReportKitError(int number, const std::vector<std::string>& inserts);

  const TokenValue& Lookahead() const { return lookahead_; }

 private:
  static constexpr int kMaxEndShifts = 8;
  struct StateEntry {
    int state;
    int valueBase;
  };
  // A symbol's value and the first token of that symbol, side by side: a shift or a reduction
  // moves both.
  struct Slot {
    TokenValue value;
    TokenValue first;
  };
  struct Frame {
    int stateIndex;  // the state entry of the production's first symbol (frame key)
    int production;
    int valueBase;
    TokenValue opening;
    TokenValue result;
  };
  enum class Kind { Shift, Reduce, Error };
  struct Action {
    Kind kind;
    int target;  // state for a shift, rule for a reduce
  };
  // One decision of the lookahead check: in `state` the symbol takes `action`; a reduce then
  // uncovers `below`, whose goto is `target`.
  struct PlannedStep {
    int state;
    Action action;
    int below;
    int target;
  };

  void Step();
  Action Decode(int state, int symbol) const;
  int Goto(int state, int gotoRow) const;
  int Translate(int token) const;
  bool WillShift(int symbol);
  bool Drive(int symbol, const TokenValue& value);
  bool Shift(int state, const TokenValue& value);
  // A planned goto (the state uncovered and its target) is taken without the table when the
  // uncovered state matches.
  bool Reduce(int rule, int plannedBelow = -1, int plannedTarget = 0);
  void RunDefaultReductions();
  bool Recover(const TokenValue& offending);
  void PopState();
  bool PushState(int state, int valueBase) {
    if (static_cast<int>(states_.size()) >= kMaxStateEntries) return StateOverflow();
    states_.push_back({state, valueBase});
    return true;
  }
  bool StateOverflow();
  // Drops the slots from n on; n is not above the current size.
  void TruncateSlots(int n) { slots_.resize(n); }
  int OpenFrame(int stateIndex, int production, int valueBase);
  void Fail(const char* expression, int line);
  TokenValue* OutOfFrame(const char* expression, int line);
  void RunAction(int frame, int action, int lhs);

  const GrammarData& grammar_;
  Stack<StateEntry> states_;
  Stack<Slot> slots_;
  Stack<Frame> frames_;
  Stack<int> scratch_;        // states pushed by the lookahead check
  Stack<PlannedStep> plan_;   // the lookahead check's decisions, for Drive
  int planSymbol_ = -1;
  TokenValue lookahead_;
  TokenValue dummy_;                // returned for an out-of-range $k after the assertion
  int currentFrame_ = -1;
  int currentAction_ = -1;
  int currentLhs_ = -1;
  int startGroup_ = 0;
  int startSymbol_ = 0;
  bool finished_ = false;
  bool accepted_ = false;
  bool syntaxError_ = false;
  bool discarding_ = false;
  bool stopOnFirstError_ = false;
};

}  // namespace kit
