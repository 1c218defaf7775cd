#pragma once

// State of one analysis that a dialect's scanner and rules share: keyword switches that its
// rules turn on and its scanner reads, name maps that its rules fill and look up (ACU's
// PropertyWordsActive, ControlPropertyNameMap and FileControlNameMap, OSVS's keyword switches).
// It belongs to the run engine of the analysis, not to globals: CobolRunEngine<Lexer, Parser,
// State> holds one State, value-initialised, made with the engine at the start of each analysis
// and gone with it at the end, so that no analysis sees what the one before left behind.
//
// A lexer or parser class that reads the state derives from UsesDialectState<State>; the engine
// hands it the state of its run before the first token (the host-variable pair gets the same
// state: its parses belong to the same analysis). Classes that do not derive from it get nothing.
template <class State>
class UsesDialectState {
 public:
  State& DialectState() const { return *state_; }
  // False for a scanner or parser made outside a run engine (a test's), which has no state.
  bool HasDialectState() const { return state_ != nullptr; }
  void AttachDialectState(State* state) { state_ = state; }

 private:
  State* state_ = nullptr;
};

// The state of a dialect that has none.
struct NoDialectState {};
