#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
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
// stay in the frame of their production; a repetition whose earlier items no action reads keeps
// only its first value and its last item (RuleInfo::lastItemOnly). A frame (one per production
// being recognised that has run an action) holds $$, created at its first action as a copy of
// the first token of the production, or of the current lookahead when the production has
// shifted nothing yet.
// Where the node stamping of a reduce step (NodeStamping.h) takes its switches: the stamping
// is done while *enabled is not 0; *mode is what the next step does with a node's coordinates,
// set by actions and reset by every step.
struct NodeStamping {
  const int* enabled;
  int* mode;
  int lineOffset;  // node lines lie this many below the token lines
};

// The switches that take a token off the parser's common path, side by side so that one load
// of the word they make tests them all (LrParser::ParseToken).
struct TokenSwitches {
  bool finished_ = false;
  bool discarding_ = false;
  bool lookaheadRewritten_ = false;
  // A push refused by the nesting limits, waiting for Step to recover.
  bool nestingOverflow_ = false;
};
static_assert(sizeof(TokenSwitches) == sizeof(std::uint32_t));

class LrParser : public TokenSink, private TokenSwitches {
 public:
  static constexpr int kMaxStateEntries = 262144;
  static constexpr int kMaxFrames = 1024;
  // Entries of either stack beyond those limits that only error recovery uses, whose own
  // reductions need a few: a nesting that reaches a limit is recovered from as a syntax error at
  // what did not fit (ReportNestingTooDeep).
  static constexpr int kRecoveryReserve = 32;

  explicit LrParser(const GrammarData& grammar);
  ~LrParser() override;
  LrParser(const LrParser&) = delete;
  LrParser& operator=(const LrParser&) = delete;

  // TokenSink
  TokenValue* LookaheadValue() override { return &lookahead_; }
  // The step on the lookahead, then the token flag cleared (SetTokenFlag) or TokenDone().
  void ParseToken() override;
  const bool& FinishedFlag() const override { return finished_; }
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
  // Every terminal the current state has an action for, lowest first; empty without the lists.
  std::span<const std::int32_t> ExpectedTokens() const;
  void SetStopOnFirstError(bool stop) { stopOnFirstError_ = stop; }
  const GrammarData& Grammar() const { return grammar_; }
  int StateDepth() const { return static_cast<int>(states_.size()); }
  // The frames open, the one of an action running without a frame of its own counted.
  int FrameDepth() const { return OpenFrames() + (view_->result == &looseResult_ ? 1 : 0); }
  // The number of the action running now, -1 outside actions (and after an action has started
  // a fresh parse on this parser).
  int CurrentAction() const { return view_->action; }
  // The left-hand symbol of the production being reduced or acted on, -1 outside.
  int CurrentLhs() const { return view_->lhs; }

  // Value access for the actions of the innermost frame.
  //
  // The values of the production being acted on, taken from the stacks at once: $1 is at
  // first[0], $k at first[k - 1], a slot apart, and $$ in the frame (null outside an action). An
  // action neither shifts nor reduces, so they stay where they are while it runs; a fresh parse
  // started on this parser (SelectStart) leaves a view taken before it pointing at what the
  // stacks held, so a view is not kept past one.
 private:
  struct Slot;

 public:
  class RhsValues {
   public:
    TokenValue& operator[](int k) const {  // $k
      if (k >= 1 && k <= count_) [[likely]]
        return first_[k - 1].value;
      return *parser_->OutOfFrame("RhsValue index out of range", __LINE__);
    }
    // The number of values, as RhsLength() counts them.
    int size() const { return count_; }
    TokenValue& last(int back = 0) const { return (*this)[count_ - back]; }  // $last, $last-1
    TokenValue* result() const { return result_; }                           // $$

   private:
    friend class LrParser;
    RhsValues(LrParser* parser, Slot* first, int count, TokenValue* result)
        : parser_(parser), first_(first), result_(result), count_(count) {}
    LrParser* parser_;
    Slot* first_;
    TokenValue* result_;
    int count_;
  };
  RhsValues Rhs() { return RhsValues(this, view_->first, view_->count, view_->result); }
  TokenValue* RhsValue(int k) { return &Rhs()[k]; }
  int RhsLength() const { return view_->count; }
  TokenValue* ResultValue() {
    return view_->result != nullptr ? view_->result : OutOfFrame("ResultValue outside an action", __LINE__);
  }

  // Helpers that read like the rule tables.
  TokenValue& Dollar(int k) { return Rhs()[k]; }                // $k
  TokenValue& Last(int back = 0) { return Rhs().last(back); }   // $last, $last-1
  TokenValue& DollarDollar() { return *ResultValue(); }         // $$
  int TokenOf(int k) { return Rhs()[k].token; }                 // $k.token
  // The value just below the innermost frame, what precedes an empty production; null when the
  // frame starts the stack.
  const TokenValue* PrecedingValue() const {
    if (view_->result == nullptr) return nullptr;
    const int i = static_cast<int>(view_->first - &slots_[0]) - 1;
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
  void RunReduceAction(int action) {
    if (static_cast<unsigned>(action) < static_cast<unsigned>(actionCount_) && actionTable_[action] != nullptr) {
      actionTable_[action](*this);
    } else {
      UnknownAction(action);
    }
  }
  // The function of an action number that has none, for a complete bundle's table: kit error
  // 401 for the running action, as RunReduceAction reports an unknown number.
  static void MissingAction(LrParser& parser) { parser.UnknownAction(parser.CurrentAction()); }
  // A lookahead discarded during error recovery. Values have owners elsewhere; the default does
  // nothing.
  virtual void DeleteValueNode(TokenValue* /*record*/) {}

  // A reduction that needs the lookahead runs while that token is scanned but not yet shifted.
  // When its action turns a scanner switch that decides how such a token is read, it rewrites
  // the held token in LookaheadValue() and calls LookaheadRewritten(): the parser then goes on
  // with the token as it now reads. HoldsLookahead() tells whether there is such a token; in a
  // reduction made right after a shift the next token is not scanned yet.
  bool HoldsLookahead() const { return holdingLookahead_; }
  void LookaheadRewritten() {
    if (holdingLookahead_) {
      lookaheadRewritten_ = true;
      planSymbol_ = -1;  // ends a plan Drive follows, which then looks at the flag
    }
  }

  // The memo of the lookahead check (below). What it keeps depends on the grammar's tables
  // only, so the parser of the next source over the same grammar may take over the last one's
  // and find the checks already made. One parser holds it at a time: its own checks, those of
  // the parses its actions start on it included, are all that write it while a plan read from
  // it is followed. Whoever makes the parsers keeps it between them.
  class LookaheadMemo;
  // Hands the memo over, leaving this parser an empty one; not while a parse on it is running.
  LookaheadMemo TakeLookaheadMemo();
  // Takes a memo made over this parser's grammar in place of its own; an empty one, or one made
  // over other tables, is left where it is.
  void AdoptLookaheadMemo(LookaheadMemo&& memo);

 protected:
  // The reduce step of a production, after its final action if it has one: $$ takes the span of
  // the right-hand side, and with a node stamping set (NodeStamping.h) the node in $$ is stamped
  // as its switches say; the switches are not copied.
  void SetReduceStep(const NodeStamping* stamping) { stamping_ = stamping != nullptr ? *stamping : spanOnly_; }
  // Called on a syntax error before the report; true when the lookahead was changed and is to
  // be tried again.
  virtual bool RetryKeywordAsIdentifier() { return false; }
  // While tokens are discarded: false for a token that is to be discarded even where the error
  // production in force would take it.
  virtual bool MayEndDiscarding(const TokenValue& /*token*/) const { return true; }
  virtual void ReportSyntaxError() {}
  // Failed engine checks (stack limits, bad arguments). The parse stops after it.
  virtual int AssertHook(const char* expression, const char* file, int line);
  // Nesting deeper than the stack limits, met in the text that starts at `construct`: the first
  // token that the recovery abandons, or the lookahead when it abandons none. True when the
  // parser has reported it; the engine then recovers as from a syntax error (unless it stops on
  // the first error) and asks no more in this parse. False, the default, ends the parse through
  // the assertion hook.
  virtual bool ReportNestingTooDeep(const TokenValue& /*construct*/) { return false; }
  // Kit messages (401 unknown action, 406 out of memory, 408 bad value size), on standard
  // output as "kit error NNN: INSERT[, INSERT...]".
  virtual void ReportKitError(int number, const std::vector<std::string>& inserts);

  const TokenValue& Lookahead() const { return lookahead_; }

  // A flag of the token source that holds for one token only: the engine clears it after each
  // token it is handed, in place. Without one, TokenDone() runs after each token instead.
  void SetTokenFlag(bool* flag) { tokenFlag_ = flag; }
  virtual void TokenDone() {}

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
  // $$ opens as a copy of the first token of the production: the `first` of its first slot, or
  // the lookahead when the production has no values yet. Only the lookahead is kept in the
  // frame; the slot's copy stays readable as long as the slot exists, and a frame whose first
  // slot error recovery drops takes its copy then (PopState).
  struct alignas(128) Frame {
    int stateIndex;  // the state entry of the production's first symbol (frame key)
    int production;
    int valueBase;
    bool openingKept;  // `opening` holds the first token; else it is slots_[valueBase].first
    TokenValue opening;
    TokenValue result;
  };
  // What the running action reads, taken from the stacks once as it is called: its values from
  // first[0] on (where they would begin when there are none), how many, $$ (null outside an
  // action), the action's number and the left-hand symbol it reports (-1 for a marker's, and
  // outside). It lives on the machine stack of the call that runs the action.
  // No two of its numbers lie side by side: the compiler would pack such a pair in a vector
  // register to store it, at twice the instructions of two stores.
  struct ActionView {
    int count = 0;
    Slot* first = nullptr;
    int action = -1;
    TokenValue* result = nullptr;
    int lhs = -1;
  };
  // One decision of the lookahead check: in `state` the symbol reduces by `rule`, which
  // uncovers `below`, whose goto is `target`.
  struct PlannedStep {
    int state;
    int rule;
    int below;
    int target;
  };

  // ParseToken's path for a token it does not shift at once: the whole step, then EndToken.
  [[gnu::noinline]] void SlowToken();
  // The step from its first decision on, the symbol and its action already looked up, and the
  // tests that Step makes before them passed; then EndToken.
  [[gnu::noinline]] void TakeToken(int symbol, int action);
  // The step from a reduction on the symbol by the comb entry `entry` (-1 for the state's
  // default), then EndToken.
  [[gnu::noinline]] void ReduceToken(int symbol, int action, int entry);
  // The default reductions after a shift, their nesting recovery, then EndToken.
  [[gnu::noinline]] void ReduceAfterShift();
  // The step on the lookahead; the body of SlowToken.
  void Step();
  // What a step has counted of its rounds on one token.
  struct StepRounds {
    bool retried = false;  // RetryKeywordAsIdentifier has been asked
    int endShifts = 0;     // the end of input taken again
    bool nestingRecovered = false;
  };
  enum class StepOutcome { Done, Again };
  // Step from its first decision on: with `decided`, symbol and action are the lookahead's and
  // the top state's action on it; else they are looked up first.
  void RunStep(int symbol, int action, StepRounds rounds, bool decided);
  StepOutcome AfterShift(bool shifted, StepRounds& rounds);
  // Through Drive, or with its body in the caller (the token's path that reduces first).
  template <bool kInPlace>
  bool DriveLookahead(int symbol, int action);
  void EndToken() {
    if (tokenFlag_ != nullptr) [[likely]] {
      *tokenFlag_ = false;
    } else {
      TokenDone();
    }
  }
  std::uint32_t Switches() const {
    std::uint32_t word;
    std::memcpy(&word, static_cast<const TokenSwitches*>(this), sizeof word);
    return word;
  }
  // Bison's action of a state on a symbol as one code: a state to shift to (above 0), a rule to
  // reduce by (negated), or 0 for an error. States that reduce by default take no other action.
  int Decode(int state, int symbol) const {
    int entry;
    return Decode(state, symbol, entry);
  }
  // Decode, also giving the comb entry the action comes from (-1 for the state's default).
  int Decode(int state, int symbol, int& entry) const {
    const StateRow& row = stateRows_[state];
    if (row.pact != pactDefault_) {
      const int n = row.pact + symbol;
      if (static_cast<unsigned>(n) <= static_cast<unsigned>(last_) && comb_[n].check == symbol) {
        entry = n;
        const int a = comb_[n].action;
        return a == tableError_ ? 0 : a;
      }
    }
    entry = -1;
    return -row.defact;
  }
  // The comb entry reduces on its symbol into states that all shift it (the tables' bit).
  bool ShiftFollows(int entry) const { return (shiftFollows_[entry >> 5] >> (entry & 31) & 1u) != 0; }
  // The goto of a state on a row: a state, or ~index of a unit step (UnitStep) below 0.
  int Goto(int state, int gotoRow) const {
    const GotoRow& row = gotoRows_[gotoRow];
    const int n = row.pgoto + state;
    if (static_cast<unsigned>(n) <= static_cast<unsigned>(last_) && comb_[n].check == state) return comb_[n].action;
    return row.defgoto;
  }
  // The state a goto from `below` reaches once its unit steps are made, as the lookahead
  // check and the recovery search simulate them.
  int GotoState(int below, int target) const {
    while (target < 0) target = Goto(below, rules_[unitSteps_[~target].rule].gotoRow);
    return target;
  }
  // A goto's target as a plan for the lookahead `symbol` keeps it: a state that reduces by the
  // rule of its lookahead step (ParseTables::lookaheadSteps) on the symbol gives that step.
  int PlannedTarget(int target, int symbol) const {
    if (target < 0 || lookaheadSteps_ == nullptr) return target;
    const int i = lookaheadSteps_[target];
    return (i >= 0 && Decode(target, symbol) == -unitSteps_[i].rule) ? ~i : target;
  }
  // The unit steps of a goto from `below` (target below 0) on the values of the production whose
  // first symbol is the state entry `first` and whose values start at valueBase: each is made as
  // ReduceProduction makes it without a frame, or left to the state that reduces by it where it
  // would need one; the state reached.
  int UnitSteps(int below, int target, int first, int valueBase, int len);
  int Translate(int token) const {
    const unsigned i = static_cast<unsigned>(token - TokenValue::kNoToken);
    if (i >= static_cast<unsigned>(stepSymbolCount_)) return 2;
    const int s = stepSymbols_[i];
    return s >= 0 ? s : ~s;
  }
  // The action is the top state's on the symbol (Decode).
  bool WillShift(int symbol, int action);
  // WillShift past the memo: the reductions on the scratch stack, kept in set setIndex when
  // they succeed.
  [[gnu::noinline]] bool CheckShift(int symbol, int setIndex);
  // Whether the top state reduces on the symbol by an entry that the tables mark as leading to
  // its shift, which needs no check and no plan: Drive then decodes each step itself.
  bool ReductionEndsInShift(int symbol) {
    const StateRow& row = stateRows_[states_.back().state];
    if (row.pact == pactDefault_) return false;
    const int n = row.pact + symbol;
    if (static_cast<unsigned>(n) > static_cast<unsigned>(last_) || comb_[n].check != symbol) return false;
    if (!ShiftFollows(n)) return false;
    planCount_ = 0;
    return true;
  }
  bool Drive(int symbol, const TokenValue& value);
  // Drive's body, `action` the top state's on the symbol (Decode).
  bool DriveInPlace(int symbol, const TokenValue& value, int action);
  bool Shift(int state, const TokenValue& value) {
    if (!PushState(state, slots_.size())) return false;
    FillSlot(slots_.push(), value);
    return true;
  }
  // A shifted token is the slot's value and first token both: read once, as the stores could
  // alias it.
  // Copied as its bytes, padding and all: two wide moves and a word, where the members one by
  // one take four.
  static void FillSlot(Slot& slot, const TokenValue& value) {
    using Wide = long long __attribute__((vector_size(16)));
    static_assert(sizeof(TokenValue) == 2 * sizeof(Wide) + sizeof(std::uint64_t));
    const char* const from = reinterpret_cast<const char*>(&value);
    Wide head, middle;
    std::uint64_t tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&middle, from + sizeof head, sizeof middle);
    std::memcpy(&tail, from + 2 * sizeof head, sizeof tail);
    for (TokenValue* to : {&slot.value, &slot.first}) {
      char* const bytes = reinterpret_cast<char*>(to);
      std::memcpy(bytes, &head, sizeof head);
      std::memcpy(bytes + sizeof head, &middle, sizeof middle);
      std::memcpy(bytes + 2 * sizeof head, &tail, sizeof tail);
    }
  }
  // A planned goto (the state uncovered and its target) is taken without the table when the
  // uncovered state matches; no state is -1. Returns the state the reduction leaves on top, its
  // goto's target, or -1 when the parse cannot go on.
  template <bool kPlanned>
  int Reduce(std::ptrdiff_t rule, int plannedBelow = -1, int plannedTarget = 0);
  bool ReduceProduction(const RuleInfo& info, int first, int valueBase);
  void ValueInFirstSlot(int valueBase, int n, std::intptr_t value, int lhs);
  bool RunMarker(const RuleInfo& info, int top);
  std::intptr_t PassedValue(ValuePass pass, int base, int top) const;
  bool PassInFrame(ValuePass pass, Frame& frame);
  void KeepLastItem(int first);
  // Most shifts reach a state that reduces nothing without a lookahead: the test is inline, the
  // chain of reductions a call.
  void RunDefaultReductions() {
    if (ReducesByDefault()) ReduceByDefault();
  }
  bool ReducesByDefault() const { return !finished_ && TopReducesByDefault(); }
  bool TopReducesByDefault() const {
    const int s = states_.back().state;
    return s != finalState_ && StateReducesByDefault(s);
  }
  // A state whose row has no entries reduces by default: the converter leaves no other such
  // state but the final one, whose default is the error; reached by a shift only, it is left out
  // by the caller.
  bool StateReducesByDefault(int s) const { return stateRows_[s].pact == pactDefault_; }
  // The chain of default reductions from the top state: a call for error recovery, inline in
  // the steps after a shift (ReduceChainByDefault), where a call's register saves cost more than
  // most chains, which are one reduction long.
  void ReduceByDefault();
  void ReduceChainByDefault();
  bool Recover(const TokenValue& offending, bool nesting = false);
  bool RecoverFromNesting();
  bool ReportNesting(const TokenValue& construct);
  // While tokens are discarded: a token `symbol` that the error production in force reduces on
  // but cannot shift ends the discarding in the innermost enclosing error production that takes
  // yy_error and then it.
  bool ResumeInEnclosingRecovery(int symbol);
  // Whether the states_[0..entries) with `first` and then `second` shifted on top parse: the
  // reductions on a scratch stack, as the lookahead check makes them.
  bool WouldShiftBoth(int entries, int first, int second);
  int OpenFrames() const { return frames_.size() - 1; }
  // Keeps the first n frames, n above 0.
  void DropFramesTo(int n) {
    frames_.truncate(n);
    topFrameStart_ = frames_[n - 1].stateIndex;
  }
  void PopState();
  bool PushState(int state, int valueBase) {
    if (states_.size() >= stateLimit_) return StateOverflow();
    StateEntry& entry = states_.push();
    entry.state = state;
    entry.valueBase = valueBase;
    return true;
  }
  bool StateOverflow();
  // Drops the slots from n on; n is not above the current size.
  void TruncateSlots(int n) { slots_.truncate(n); }
  // The frame of the production whose first symbol is the state entry stateIndex: the top one
  // when a marker of that production opened it, else a new one; -1 on overflow.
  int OpenFrame(int stateIndex, int production, int valueBase) {
    // A frame above the production's first entry can only be one that error recovery left.
    while (topFrameStart_ > stateIndex) DropFramesTo(frames_.size() - 1);
    if (topFrameStart_ == stateIndex && frames_.back().production == production) {
      return frames_.size() - 1;
    }
    return PushFrame(stateIndex, production, valueBase);
  }
  int PushFrame(int stateIndex, int production, int valueBase) {
    if (OpenFrames() >= frameLimit_) return FrameOverflow();
    Frame& frame = frames_.push();
    frame.stateIndex = stateIndex;
    topFrameStart_ = stateIndex;
    frame.production = production;
    frame.valueBase = valueBase;
    if (valueBase < slots_.size()) {
      frame.openingKept = false;
      frame.result = slots_[valueBase].first;
    } else {
      frame.openingKept = true;
      frame.opening = lookahead_;
      frame.result = lookahead_;
    }
    return frames_.size() - 1;
  }
  int FrameOverflow();
  // frames_[0], below every frame, keys no production and holds no slot, so that the frame
  // searches need no test for an empty stack.
  void PushFrameSentinel() {
    Frame& sentinel = frames_.push();
    sentinel.stateIndex = -1;
    topFrameStart_ = -1;
    sentinel.production = -1;
    sentinel.valueBase = 0;
    sentinel.openingKept = true;
  }
  bool Overflow(const char* expression, int line);
  void Fail(const char* expression, int line);
  TokenValue* OutOfFrame(const char* expression, int line);
  void UnknownAction(int action);
  // The action's context is its frame: the values from the frame's base, $$ in the frame.
  void RunAction(int frame, int action, int lhs) {
    Frame& f = frames_[frame];
    RunInView(f.valueBase, &f.result, action, lhs);
  }
  // An action on the values from valueBase on with $$ at `result`. A fresh parse started by the
  // action on this parser ends the view (SelectStart); the one before the call is restored after.
  void RunInView(int valueBase, TokenValue* result, int action, int lhs) {
    const ActionView view{slots_.size() - valueBase, slots_.data() + valueBase, action, result, lhs};
    const ActionView* const saved = view_;
    view_ = &view;
    // The numbers come from the rules: the table has a function for each of them.
    ruleActions_[action](*this);
    view_ = saved;
  }

  const GrammarData& grammar_;
  // The tables the hot path reads, taken out of the bundle once.
  const StateRow* const stateRows_;
  const CombEntry* const comb_;
  const GotoRow* const gotoRows_;
  const RuleInfo* const rules_;
  const int last_;
  const int pactDefault_;
  const int tableError_;
  const std::uint32_t* const shiftFollows_;
  const UnitStep* const unitSteps_;
  const std::int32_t* const lookaheadSteps_;
  const int finalState_;
  // Bison's symbol of each token number from kNoToken up to the highest terminal, as ~symbol
  // for the tokens that Step treats apart (kNoToken, the ignored separator, the error token and
  // the end of input), so that ParseToken tells them by the sign. A number beyond is Bison's
  // "undefined token" symbol (2), never shifted anywhere. Made once per process for a grammar's
  // tables and tokens, and read by every parser over them.
  const int* stepSymbols_ = nullptr;
  int stepSymbolCount_;
  // The tokens that Step tells apart (kNoToken for a grammar without an ignored separator).
  const int ignoredToken_;
  const int errorToken_;
  const int eofToken_;
  const ReduceAction* const actionTable_;
  const int actionCount_;
  const bool actionsComplete_;
  // The table the rules' actions are called through with no test: the bundle's when complete,
  // else ownActions_, which covers every number a rule names and holds MissingAction where the
  // bundle has no function.
  std::vector<ReduceAction> ownActions_;
  const ReduceAction* ruleActions_;
  // Without a node stamping the step writes the span only: it runs one that is never enabled,
  // so that the step needs no test for a stamping.
  int spanOnlyEnabled_ = 0;
  int spanOnlyMode_ = 0;
  const NodeStamping spanOnly_{&spanOnlyEnabled_, &spanOnlyMode_, 0};
  // A copy, so that the step reaches the switches with one load less.
  NodeStamping stamping_ = spanOnly_;
  Stack<StateEntry> states_;
  Stack<Slot> slots_;
  Stack<Frame> frames_;
  // The stateIndex of the top frame, which the reduce step tests at every production.
  int topFrameStart_ = -1;
  Stack<int> scratch_;        // states pushed by the lookahead check
  TokenValue recoveryError_;  // the yy_error of the recovery in force
  Stack<PlannedStep> plan_;   // the lookahead check's decisions, for Drive
  // Checks that succeeded: the top state, the symbol, and the states below that the check read
  // (`at` bytes from the top entry, a negative offset that a lookup adds with no scaling) whose
  // goto depends on them, at most kCheckMemoDepth of them; a goto with no entries in the table
  // takes its default whatever the state, so that state is left out (unless the default is a
  // unit step, whose own goto reads it). `reach` is the deepest entry the check read, which a
  // stack has to hold for the check to take the same path. A set of ways per hash of the top,
  // the symbol and the first state read, so that a state reached in several contexts keeps a
  // few, spread over the sets. The memo is memory left as the allocator gives it (745 KiB),
  // touched page by page as checks are kept, so that a short run does not write every page of
  // it. The checks lie in a pool in the order they were first kept. A set (MemoSet) holds each
  // way's top state + 1 and symbol, which a lookup compares first, and its check's byte offset
  // in the pool. A set is read only once it holds a check (setsUsed) and is cleared when its
  // first check is kept, so that a page is first written, never read before. The sets take
  // their places in the order of their first checks (Places), not by their numbers, as the
  // checks do in the pool: a short run's few dozen sets and checks write a few pages, not a page
  // or more each.
  static constexpr int kCheckMemoSetBits = 9;
  static constexpr int kCheckMemoSets = 1 << kCheckMemoSetBits;
  static constexpr int kCheckMemoWays = 4;
  // A check that reads more states below than this is not kept: at 8 two in three of the checks
  // that missed the memo over a COBOL suite went unkept, to be simulated anew each time.
  static constexpr int kCheckMemoDepth = 16;
  // The first decisions of a check are kept with it, to be Drive's plan when it passes again.
  // A planned step is a table lookup made once: Drive takes it only where its state is on top.
  static constexpr int kCheckMemoSteps = 12;
  struct CheckMemo {
    int count = 0;
    int steps = 0;
    int reach = 0;
    // Past the last state read, a stop that never matches: the top entry (at 0), which holds a
    // state, and -1.
    int at[kCheckMemoDepth + 1];
    int state[kCheckMemoDepth + 1];
    PlannedStep plan[kCheckMemoSteps + 1];  // and the shift past them (CheckShift)
  };
  struct MemoSet {
    int topAbove[kCheckMemoWays];  // the top state + 1, 0 for a way that holds no check
    int symbol[kCheckMemoWays];
    std::uint32_t offset[kCheckMemoWays];  // of the way's check in the pool
    std::uint32_t unused[kCheckMemoWays];  // 64 bytes a set, so that a lookup finds one by a shift
  };
  static_assert(sizeof(MemoSet) == 64);
  struct FreeMemo {
    void operator()(CheckMemo* memo) const;
  };
  static_assert((kCheckMemoWays & (kCheckMemoWays - 1)) == 0);

 public:
  class LookaheadMemo {
   public:
    LookaheadMemo() = default;
    bool HoldsChecks() const { return entries != nullptr; }

   private:
    friend class LrParser;
    const StateRow* tables = nullptr;  // the grammar's, once it holds a check
    // The pool of checks, made at the first check that runs reductions; the block it begins
    // holds the sets and their places before it (kCheckMemoHeadBytes), so that handing the memo
    // from parser to parser copies nothing more.
    std::unique_ptr<CheckMemo[], FreeMemo> entries;
    std::uint64_t setsUsed[kCheckMemoSets / 64] = {};  // the sets that hold a check
    std::uint8_t oldest[kCheckMemoSets] = {};  // the way of each set that is written next
    int placed = 0;  // the sets given a place
    int kept = 0;    // the pool's entries in use
    char* Pool() const { return reinterpret_cast<char*>(entries.get()); }
    // The sets lie at the block's start in the order of their places, followed by the places:
    // the byte offset of each set that holds a check, which a lookup adds with no scaling.
    std::uint16_t* Places() const { return reinterpret_cast<std::uint16_t*>(Pool() - kCheckMemoPlaceBytes); }
    MemoSet& SetAt(std::uint16_t place) const {
      return *reinterpret_cast<MemoSet*>(Pool() - kCheckMemoHeadBytes + place);
    }
  };
  static_assert(kCheckMemoSets * sizeof(MemoSet) <= 65536);
  static constexpr std::size_t kCheckMemoPlaceBytes = kCheckMemoSets * sizeof(std::uint16_t);
  static constexpr std::size_t kCheckMemoHeadBytes = kCheckMemoSets * sizeof(MemoSet) + kCheckMemoPlaceBytes;
  static constexpr std::size_t kCheckMemoPoolBytes = kCheckMemoSets * kCheckMemoWays * sizeof(CheckMemo);
  static_assert(kCheckMemoHeadBytes % alignof(CheckMemo) == 0);
  static_assert(kCheckMemoPoolBytes <= UINT32_MAX);

 private:
  LookaheadMemo memo_;
  // The symbol of the last check, or kFollowingPlan while Drive follows a plan that no check
  // has replaced since; no symbol is negative.
  static constexpr int kFollowingPlan = -2;
  int planSymbol_ = -1;
  // The plan Drive follows: plan_'s steps, or those of the memo entry the check passed by.
  // Every check sets it anew before plan_ or the memo can change under it.
  const PlannedStep* planSteps_ = nullptr;
  int planCount_ = 0;
  TokenValue lookahead_;
  TokenValue dummy_;                // returned for an out-of-range $k after the assertion
  const ActionView noAction_{};  // the view outside actions
  const ActionView* view_ = &noAction_;
  // $$ of an action whose production has no frame open: such an action runs with no frame
  // pushed, as nothing it can reach would tell (ReduceProduction).
  TokenValue looseResult_;
  int startGroup_ = 0;
  int startSymbol_ = 0;
  bool holdingLookahead_ = false;
  bool accepted_ = false;
  bool syntaxError_ = false;
  bool stopOnFirstError_ = false;
  // The stack limits, raised by the reserve while error recovery runs.
  int stateLimit_ = kMaxStateEntries;
  int frameLimit_ = kMaxFrames;
  // What the push refused by the nesting limits was, for the assertion when nothing reports it.
  const char* overflowText_ = "";
  int overflowLine_ = 0;
  bool nestingReported_ = false;
  bool* tokenFlag_ = nullptr;
};

}  // namespace kit
