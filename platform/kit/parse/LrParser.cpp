#include "kit/parse/LrParser.h"

#include "kit/parse/NodeStamping.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

namespace kit {

namespace {
// Bison's symbol for the error token.
constexpr int kErrorSymbol = 1;
// The lookahead check can loop only through a faulty table; this bounds it.
constexpr int kMaxCheckSteps = 1 << 20;
// Entries of each stack that a recovery from a nesting too deep frees at least.
constexpr int kNestingMargin = 8;
// A token discarded in deep nesting tries this many enclosing error productions at most, the
// innermost first, so that discarding stays cheap however deep the stack.
constexpr int kMaxResumeCandidates = 256;

// The step symbols of the grammar's tables with those tokens told apart (LrParser::stepSymbols_).
// A parser is made for every source, two a source, and the array is the same for all of them:
// it is made once per process and kept.
const int* StepSymbolsOf(const GrammarData& grammar, int ignoredToken, int errorToken, int eofToken) {
  struct Made {
    const TableWord* translate;
    int count;
    int ignored, error, eof;
    std::unique_ptr<int[]> symbols;
  };
  static std::mutex lock;
  static std::vector<Made> made;
  const std::lock_guard<std::mutex> hold(lock);
  const int count = grammar.tables.translateCount + 1;
  for (const Made& m : made)
    if (m.translate == grammar.tables.translate && m.count == count && m.ignored == ignoredToken &&
        m.error == errorToken && m.eof == eofToken)
      return m.symbols.get();
  std::unique_ptr<int[]> symbols(new int[count]);
  symbols[0] = ~2;
  for (int i = 1; i < count; ++i) symbols[i] = grammar.tables.translate[i - 1];
  for (const int token : {ignoredToken, errorToken, eofToken}) {
    const unsigned i = static_cast<unsigned>(token - TokenValue::kNoToken);
    if (i < static_cast<unsigned>(count) && symbols[i] >= 0) symbols[i] = ~symbols[i];
  }
  made.push_back(Made{grammar.tables.translate, count, ignoredToken, errorToken, eofToken, std::move(symbols)});
  return made.back().symbols.get();
}

// The memo block of a parser that has gone, kept for the next parser of the process: the block
// is larger than what malloc takes from the heap, so each one would be mapped and unmapped, and
// a process that analyses one source would unmap it just before it ends. Under the address
// sanitizer every block is freed, so that a use after free is caught.
std::atomic<char*> spareMemoBlock{nullptr};
}  // namespace

LrParser::LrParser(const GrammarData& grammar)
    : grammar_(grammar),
      stateRows_(grammar.tables.stateRows),
      comb_(grammar.tables.comb),
      gotoRows_(grammar.tables.gotoRows),
      rules_(grammar.rules),
      last_(grammar.tables.last),
      pactDefault_(grammar.tables.pactDefault),
      tableError_(grammar.tables.tableError),
      shiftFollows_(grammar.tables.shiftFollows),
      unitSteps_(grammar.tables.unitSteps),
      lookaheadSteps_(grammar.tables.lookaheadSteps),
      finalState_(grammar.tables.finalState),
      stepSymbolCount_(grammar.tables.translateCount + 1),
      ignoredToken_(grammar.tokens.ignoredSeparator >= 0 ? grammar.tokens.ignoredSeparator : TokenValue::kNoToken),
      errorToken_(grammar.tokens.error),
      eofToken_(grammar.tokens.eof),
      actionTable_(grammar.actionTable),
      actionCount_(grammar.actionCount),
      actionsComplete_(grammar.actionsComplete),
      ruleActions_(grammar.actionTable) {
  if (!actionsComplete_) {
    // Rules are numbered from 0 to ruleCount.
    int size = actionCount_ > 0 ? actionCount_ : 0;
    for (int r = 0; r <= grammar.tables.ruleCount; ++r)
      if (rules_[r].action >= size) size = rules_[r].action + 1;
    ownActions_.assign(static_cast<std::size_t>(size), &LrParser::MissingAction);
    for (int a = 0; a < actionCount_; ++a)
      if (actionTable_[a] != nullptr) ownActions_[static_cast<std::size_t>(a)] = actionTable_[a];
    ruleActions_ = ownActions_.data();
  }
  stepSymbols_ = StepSymbolsOf(grammar, ignoredToken_, errorToken_, eofToken_);
  states_.reserve(64);
  slots_.reserve(64);
  frames_.reserve(16);
  PushFrameSentinel();
  scratch_.reserve(64);
  plan_.reserve(64);
  SelectStart(0, 0);
}

LrParser::~LrParser() = default;

bool LrParser::SelectStart(int group, int symbol) {
  if (group < 0 || group >= grammar_.startGroupCount) return false;
  int first = group == 0 ? 0 : grammar_.startGroupBounds[group - 1] + 1;
  int last = grammar_.startGroupBounds[group];
  int found = -1;
  for (int i = first; i <= last && i < grammar_.startCount; ++i) {
    if (symbol == 0 || grammar_.startTable[i].symbol == symbol) {
      found = i;
      break;
    }
  }
  if (found < 0) return false;
  states_.clear();
  slots_.clear();
  DropFramesTo(1);
  states_.push_back({0, 0});
  states_.push_back({grammar_.startTable[found].state, 0});
  startGroup_ = group;
  startSymbol_ = grammar_.startTable[found].symbol;
  finished_ = false;
  accepted_ = false;
  discarding_ = false;
  nestingOverflow_ = false;
  nestingReported_ = false;
  view_ = &noAction_;
  return true;
}

// Lookahead correction: a symbol that the top state would reduce on is checked first, so that
// an error is raised in the state where the token arrived and no action runs for a token that
// cannot be shifted. The reductions are run on a scratch copy of the top of the state stack
// until a state shifts the symbol or reduces on it by an entry that the tables mark as leading
// to its shift whatever lies below.
//
// The decisions are kept (the plan) for Drive, which takes the same path unless an action has
// changed the stack; a planned step is used only where its state is on top again, and past the
// plan Drive decodes on its own.
void LrParser::FreeMemo::operator()(CheckMemo* memo) const {
  static_assert(std::is_trivially_copy_constructible_v<CheckMemo> && std::is_trivially_destructible_v<CheckMemo>);
  // The block begins with the sets and their places (LookaheadMemo::Sets, Places).
  char* const block = reinterpret_cast<char*>(memo) - kCheckMemoHeadBytes;
#if !defined(__SANITIZE_ADDRESS__)
  char* none = nullptr;
  if (spareMemoBlock.compare_exchange_strong(none, block)) return;
#endif
  std::free(block);
}

LrParser::LookaheadMemo LrParser::TakeLookaheadMemo() {
  // No plan is read from the memo once it has gone.
  planCount_ = 0;
  return std::exchange(memo_, LookaheadMemo());
}

void LrParser::AdoptLookaheadMemo(LookaheadMemo&& memo) {
  if (memo.tables != stateRows_) return;
  planCount_ = 0;
  memo_ = std::exchange(memo, LookaheadMemo());
}

// The memo is looked up with as little set up as a hit needs; the check itself is made apart.
[[gnu::always_inline]] inline bool LrParser::WillShift(int symbol, int action) {
  planSymbol_ = symbol;
  const int entries = states_.size();
  const int top = states_[entries - 1].state;
  // Every check from this top on this symbol reads first the state that the first reduction
  // uncovers, its length below the top: with it in the key, the contexts of one top state go to
  // different sets, and the ways of a set seldom hold the same top and symbol.
  int uncovered = 0;
  if (action < 0) {
    const int length = rules_[-action].length;
    if (length < entries) uncovered = states_[entries - 1 - length].state;
  }
  const unsigned key = (static_cast<unsigned>(top) * 1024u + static_cast<unsigned>(symbol)) * 8191u + static_cast<unsigned>(uncovered);
  const int setIndex = static_cast<int>((key * 0x9E3779B1u) >> (32 - kCheckMemoSetBits));
  // A check that succeeded before from the same top state, on the same symbol and over the
  // same states below, takes the same path: it succeeds again. A set never written is not
  // read: its page stays unmapped until a check is kept there.
  if ((memo_.setsUsed[setIndex >> 6] >> (setIndex & 63) & 1u) != 0) {
    const MemoSet& set = memo_.SetAt(memo_.Places()[setIndex]);
    const char* const below = reinterpret_cast<const char*>(states_.data() + (entries - 1));
    for (int way = 0; way < kCheckMemoWays; ++way) {
      if (set.topAbove[way] != top + 1 || set.symbol[way] != symbol) continue;
      const CheckMemo& memo = *reinterpret_cast<const CheckMemo*>(memo_.Pool() + set.offset[way]);
      if (memo.reach >= entries) continue;
      int i = 0;
      while (reinterpret_cast<const StateEntry*>(below + memo.at[i])->state == memo.state[i]) ++i;
      if (i == memo.count) {
        planSteps_ = memo.plan;
        planCount_ = memo.steps;
        return true;
      }
    }
  }
  return CheckShift(symbol, setIndex);
}

bool LrParser::CheckShift(int symbol, int setIndex) {
  planCount_ = 0;
  plan_.clear();
  scratch_.clear();
  // The table words in locals: the plan's stores could alias them.
  const unsigned last = last_;
  const int pactDefault = pactDefault_;
  const int tableError = tableError_;
  const int entries = states_.size();
  int depth = entries;
  int top = states_[depth - 1].state;
  if (!memo_.entries) {
    // CheckMemo has a trivial copy constructor and destructor, so the raw memory holds its
    // objects once written. Not zeroed: a set is cleared when its first check is kept, so
    // that a parser per source does not clear the whole memo each time (it takes the block of
    // the last one, which calloc would have to clear).
    constexpr std::size_t kBytes = kCheckMemoHeadBytes + kCheckMemoPoolBytes;
    char* block = spareMemoBlock.exchange(nullptr);
    if (!block) block = static_cast<char*>(std::malloc(kBytes));
    if (!block) throw std::bad_alloc();
    memo_.entries.reset(reinterpret_cast<CheckMemo*>(block + kCheckMemoHeadBytes));
    memo_.tables = stateRows_;
  }
  std::uint64_t& setsWord = memo_.setsUsed[setIndex >> 6];
  const std::uint64_t setBit = std::uint64_t{1} << (setIndex & 63);
  CheckMemo seen;
  // Once a reduction that the tables mark as leading to the shift has decided the check, the
  // reductions up to the shift go on into the plan, as many as the memo keeps: what they read
  // decides nothing and is not kept, as Drive takes a planned step only where it holds.
  bool decided = false;
  bool shifts = false;
  int shiftTo = 0;
  for (int steps = 0; steps < kMaxCheckSteps; ++steps) {
    const StateRow& row = stateRows_[top];
    int a = -row.defact;
    if (row.pact != pactDefault) {
      const int n = row.pact + symbol;
      if (static_cast<unsigned>(n) <= last && comb_[n].check == symbol) {
        a = comb_[n].action;
        if (a == tableError) {
          if (!decided) return false;
          break;
        }
        if (a > 0) {
          decided = true;
          shifts = true;
          shiftTo = a;
          break;
        }
        if (!decided && ShiftFollows(n)) decided = true;
      }
    }
    if (a == 0) {
      if (!decided) return false;
      break;
    }
    if (decided && plan_.size() >= kCheckMemoSteps) break;
    const RuleInfo& rule = rules_[-a];
    int len = rule.length;
    int scratchSize = scratch_.size();
    if (len <= scratchSize) {
      scratchSize -= len;
    } else {
      depth -= len - scratchSize;
      scratchSize = 0;
      if (depth < 1) {
        if (!decided) return false;
        break;
      }
    }
    scratch_.truncate(scratchSize);
    int below;
    if (scratchSize > 0) {
      below = scratch_[scratchSize - 1];
    } else {
      below = states_[depth - 1].state;
      // The depths never fall as the check goes on.
      if (!decided) seen.reach = entries - depth;
    }
    const GotoRow& gotoRow = gotoRows_[rule.gotoRow];
    const int g = gotoRow.pgoto + below;
    const int target = static_cast<unsigned>(g) <= last && comb_[g].check == below ? comb_[g].action : gotoRow.defgoto;
    if (scratchSize == 0 && !decided) {
      if (gotoRow.pgoto == pactDefault && target >= 0) {
        // The goto takes its default from any state; the gotos of unit steps may not.
      } else if (seen.count >= 0 && seen.count < kCheckMemoDepth) {
        seen.at[seen.count] = (depth - entries) * static_cast<int>(sizeof(StateEntry));
        seen.state[seen.count++] = below;
      } else {
        seen.count = -1;  // too deep to remember
      }
    }
    PlannedStep& step = plan_.push();
    step.state = top;
    step.rule = -a;
    step.below = below;
    step.target = PlannedTarget(target, symbol);
    top = GotoState(below, step.target);
    scratch_.push() = top;
  }
  if (!decided) return false;
  // Past its steps a plan holds the shift that ends it, as a step from the state that shifts to
  // the state shifted to, for Drive to take without the table; a state of -1, which Drive never
  // meets, where the plan stops short of the shift.
  const int steps = plan_.size();
  plan_.push() = PlannedStep{shifts ? top : -1, 0, -1, shifts ? shiftTo : 0};
  if (seen.count >= 0) {
    seen.steps = steps < kCheckMemoSteps ? steps : kCheckMemoSteps;
    for (int k = 0; k < seen.steps; ++k) seen.plan[k] = plan_[k];
    seen.plan[seen.steps] = steps <= kCheckMemoSteps ? plan_[steps] : PlannedStep{-1, 0, -1, 0};
    // The check replaces the oldest of the set, in turn: nothing else moves. A set written for
    // the first time takes the next place, with every way empty; a way written for the first
    // time takes the pool's next entry.
    std::uint16_t& place = memo_.Places()[setIndex];
    if ((setsWord & setBit) == 0) {
      place = static_cast<std::uint16_t>(memo_.placed++ * sizeof(MemoSet));
      for (int& topAbove : memo_.SetAt(place).topAbove) topAbove = 0;
      setsWord |= setBit;
    }
    MemoSet& set = memo_.SetAt(place);
    std::uint8_t& oldest = memo_.oldest[setIndex];
    if (set.topAbove[oldest] == 0) set.offset[oldest] = static_cast<std::uint32_t>(memo_.kept++ * sizeof(CheckMemo));
    set.topAbove[oldest] = states_[entries - 1].state + 1;
    set.symbol[oldest] = symbol;
    seen.at[seen.count] = 0;
    seen.state[seen.count] = -1;
    *reinterpret_cast<CheckMemo*>(memo_.Pool() + set.offset[oldest]) = seen;
    oldest = (oldest + 1) & (kCheckMemoWays - 1);
  }
  if (steps > 0) {
    planSteps_ = &plan_[0];
    planCount_ = steps;
  }
  return true;
}

bool LrParser::StateOverflow() { return Overflow("state stack overflow", __LINE__); }

// Beyond the nesting limits the push is refused and Step recovers; beyond the reserve too (the
// limits are raised while recovering) the engine check fails.
bool LrParser::Overflow(const char* expression, int line) {
  if (stateLimit_ != kMaxStateEntries) {
    Fail(expression, line);
    return false;
  }
  nestingOverflow_ = true;
  overflowText_ = expression;
  overflowLine_ = line;
  return false;
}

// The value word that a value pass's function would write into $$ of the values from base up to
// top; without a pass, the first token's, as $$ opens. Null reads no value.
[[gnu::always_inline]] inline std::intptr_t LrParser::PassedValue(ValuePass pass, int base, int top) const {
  switch (pass) {
    case ValuePass::First:
      return slots_[base].value.value;
    case ValuePass::Last:
      return slots_[top - 1].value.value;
    case ValuePass::Null:
      return 0;
    case ValuePass::None:
      break;
  }
  return slots_[base].first.value;
}

// The value pass of a marker into its frame's $$; false for $1 or $last of no values, which the
// function is left to report.
[[gnu::always_inline]] inline bool LrParser::PassInFrame(ValuePass pass, Frame& frame) {
  const int count = slots_.size() - frame.valueBase;
  if (count <= 0 && pass != ValuePass::Null) return false;
  frame.result.value = PassedValue(pass, frame.valueBase, slots_.size());
  return true;
}

// A marker runs its action in the frame of its production, opened at the marker's depth; `top`
// is the entry below the marker's.
[[gnu::always_inline]] inline bool LrParser::RunMarker(const RuleInfo& info, int top) {
  const int first = top - info.depth + 1;
  const int base = info.depth > 0 ? states_[first].valueBase : slots_.size();
  const int f = OpenFrame(first, info.production, base);
  if (f < 0) [[unlikely]]
    return false;
  if (info.pass != ValuePass::None && PassInFrame(info.pass, frames_[f])) return true;
  RunAction(f, info.action, -1);
  return !finished_;
}

// A repetition whose earlier items no action reads: of the part (state entry `first`) its first
// value stays, which may open its production's frame and starts its span, and the values of the
// item just matched (from the next entry on) move down beside it. What the production's actions
// read by $k up to that first value, and by $last back into the last item, stays where it was;
// frames, markers and error recovery count state entries, which the move leaves alone.
[[gnu::always_inline]] inline void LrParser::KeepLastItem(int first) {
  const int partBase = states_[first].valueBase;
  const int itemBase = states_[first + 1].valueBase;
  const int keep = itemBase > partBase ? partBase + 1 : partBase;
  const int n = slots_.size() - itemBase;
  if (keep == itemBase) return;
  // An item holds a value or two: a copy upward slot by slot, safe as the target lies below,
  // costs less than the call of memmove.
  Slot* const slots = slots_.data();
  for (int i = 0; i < n; ++i) slots[keep + i] = slots[itemBase + i];
  TruncateSlots(keep + n);
}

// The n values from valueBase on become the left-hand symbol's, in the slot of the first: its
// value word, the span from that slot's start to the last one's end, the stamping.
[[gnu::always_inline]] inline void LrParser::ValueInFirstSlot(int valueBase, int n, std::intptr_t value, int lhs) {
  TokenValue& slot = slots_[valueBase].value;
  slot.token = lhs;
  slot.value = value;
  // A single value already ends where it ends: most productions have one.
  if (n > 1) slot.end = slots_[valueBase + n - 1].value.end;
  StampNode(slot, n, stamping_);
  TruncateSlots(valueBase + 1);
}

// The production's values become one: $$ with the left-hand symbol as its token, in the slot of
// its first symbol.
[[gnu::always_inline]] inline bool LrParser::ReduceProduction(const RuleInfo& info, int first, int valueBase) {
  const int valueTop = slots_.size();
  // With no frame of its own and no action to call, the production's value is made in place:
  // what the frame would have opened with ($$ as the first token, the lookahead for an empty
  // production) and the value pass give the same value, span and stamping, and no action can
  // observe the frame that is not there. The top frame may be that of an enclosing production
  // that starts at the same entry (an action before its first symbol). The frame limit is kept
  // as a frame would meet it.
  const bool noFrame =
      topFrameStart_ < first || (topFrameStart_ == first && frames_.back().production != info.production);
  if (noFrame && OpenFrames() < frameLimit_) {
    // An action there runs with $$ in the parser, opened as the frame would have opened it: it
    // reads its values and $$, the action number and symbol, the value before them and the
    // frame depth as in a frame, and neither shifts nor reduces, so the frame is never looked
    // at, only its value word taken. An empty production keeps its frame, which holds the
    // lookahead it opened with whatever the action does to the lookahead.
    if (info.path == ReducePath::Call) {
      if (valueBase < valueTop) {
        looseResult_ = slots_[valueBase].first;
        RunInView(valueBase, &looseResult_, info.action, info.lhsSymbol);
        if (finished_) [[unlikely]]
          return false;
        const int n = slots_.size() - valueBase;
        if (n > 0) [[likely]] {
          ValueInFirstSlot(valueBase, n, looseResult_.value, info.lhsSymbol);
        } else {
          // A fresh parse that the action started on this parser has taken the values away.
          Slot slot{looseResult_, looseResult_};
          slot.value.token = info.lhsSymbol;
          slots_.resize(valueBase);
          slots_.push_back(slot);
        }
        return true;
      }
    } else if (valueBase < valueTop) {
      ValueInFirstSlot(valueBase, valueTop - valueBase, PassedValue(info.pass, valueBase, valueTop), info.lhsSymbol);
      return true;
    } else if (info.pass != ValuePass::First && info.pass != ValuePass::Last) {
      // $1 and $last of an empty production are out of the frame: the action reports it.
      Slot& slot = slots_.push();
      slot.value = lookahead_;
      slot.first = lookahead_;
      slot.value.token = info.lhsSymbol;
      if (info.pass == ValuePass::Null) slot.value.value = 0;
      StampNode(slot.value, 0, stamping_);
      return true;
    }
  }
  // Most actions are a production's only one: no frame is open for it, none to search for.
  const int f = noFrame ? PushFrame(first, info.production, valueBase) : OpenFrame(first, info.production, valueBase);
  if (f < 0) [[unlikely]]
    return false;
  if (info.action >= 0) {
    RunAction(f, info.action, info.lhsSymbol);
    if (finished_) [[unlikely]]
      return false;
  }
  Frame& frame = frames_[f];
  const int frameBase = frame.valueBase;
  const int n = slots_.size() - frameBase;
  // The common case: the frame's values start at the production's first slot, which takes $$.
  // Of $$ the action's value word stays; the token is the left-hand symbol and the span, which
  // starts where that slot's value does, is written in place.
  if (frameBase == valueBase && n > 0 && valueBase < valueTop) {
    ValueInFirstSlot(valueBase, n, frame.result.value, info.lhsSymbol);
    DropFramesTo(f);
    return true;
  }
  {
    // The step sees values only: the frame stays where it is.
    if (n > 0) {
      frame.result.start = slots_[frameBase].value.start;
      frame.result.end = slots_[frameBase + n - 1].value.end;
    }
    StampNode(frame.result, n, stamping_);
  }
  // The first token of a nonterminal is that of its first symbol, already in its slot; an
  // empty one keeps the lookahead its frame opened with.
  if (valueBase < valueTop && valueBase < slots_.size()) {
    TokenValue& value = slots_[valueBase].value;
    value = frame.result;
    value.token = info.lhsSymbol;
    TruncateSlots(valueBase + 1);
  } else {
    const TokenValue& opening = frame.openingKept ? frame.opening : slots_[frame.valueBase].first;
    Slot slot{frame.result, valueBase < valueTop ? slots_[valueBase].first : opening};
    slot.value.token = info.lhsSymbol;
    slots_.resize(valueBase);
    slots_.push_back(slot);
  }
  DropFramesTo(f);
  return true;
}

// A unit step is the reduction of a production of one symbol whose action passes a value on,
// made from the state it would be made in: ReduceProduction's way without a frame, which holds
// where no frame of the production is open, the frame limit leaves room and the symbol has
// values. An empty symbol's step, which pushes the state entry after it, is left to the state.
[[gnu::always_inline]] inline int LrParser::UnitSteps(int below, int target, int first, int valueBase, int len) {
  do {
    const UnitStep& step = unitSteps_[~target];
    const RuleInfo& info = rules_[step.rule];
    const int valueTop = slots_.size();
    const bool noFrame =
        topFrameStart_ < first || (topFrameStart_ == first && frames_.back().production != info.production);
    if (len == 0 || !noFrame || OpenFrames() >= frameLimit_ || valueBase >= valueTop) return step.state;
    ValueInFirstSlot(valueBase, valueTop - valueBase, PassedValue(info.pass, valueBase, valueTop), info.lhsSymbol);
    target = Goto(below, info.gotoRow);
  } while (target < 0);
  return target;
}

// The three kinds in one body, inline in the loops that run chains of reductions (Drive and the
// default reductions after a shift).
template <bool kPlanned>
[[gnu::always_inline]] inline int LrParser::Reduce(std::ptrdiff_t rule, int plannedBelow, int plannedTarget) {
  const RuleInfo& info = rules_[rule];
  const int len = info.length;
  // The entry of the rule's first symbol, where the goto's entry goes.
  const std::ptrdiff_t first = std::ptrdiff_t{states_.size()} - len;
  // Entry 0 stands in for the first symbol's when there is none, so that the read needs no test
  // of its own: one test of the length selects the value base and leads to the limit check.
  const int base = states_[len > 0 ? first : 0].valueBase;
  const int valueBase = len > 0 ? base : slots_.size();
  // An empty production pushes its state after its value: the limit is checked before either.
  if ((len == 0) & (states_.size() >= stateLimit_)) [[unlikely]] {
    StateOverflow();
    return -1;
  }
  if (info.path >= ReducePath::Call) {
    if (!ReduceProduction(info, first, valueBase)) return -1;
  } else if (info.path == ReducePath::InRule) {
    // A marker, or a helper that an in-rule action ends: the action runs where the marker's
    // state would go, above the rule's entries.
    if (info.action >= 0 && !RunMarker(info, states_.size() - 1)) return -1;
    if (info.lastItemOnly) [[unlikely]]
      KeepLastItem(first);
  }
  // A helper or marker entry keeps the values it covers where they are, in the frame around it
  // (a repetition that keeps only its last item has moved that item down, above).
  const int below = states_[first - 1].state;
  int target = kPlanned && below == plannedBelow ? plannedTarget : Goto(below, info.gotoRow);
  if (target < 0) [[unlikely]]
    target = UnitSteps(below, target, first, valueBase, len);
  if (len == 0) {
    states_.truncate(first);
    return PushState(target, valueBase) ? target : -1;
  }
  // The entry of the first symbol takes the goto; its value base stays.
  states_[first].state = target;
  states_.truncate(first + 1);
  return target;
}

// A reduction that succeeds leaves the parse going: the loop needs no test of finished_. A
// goto never reaches the final state.
[[gnu::always_inline]] inline void LrParser::ReduceChainByDefault() {
  int state = states_.back().state;
  do {
    state = Reduce<false>(stateRows_[state].defact);
    if (state < 0) [[unlikely]]
      return;
  } while (StateReducesByDefault(state));
}

void LrParser::ReduceByDefault() { ReduceChainByDefault(); }

bool LrParser::Drive(int symbol, const TokenValue& value) {
  return DriveInPlace(symbol, value, Decode(states_.back().state, symbol));
}

// Reductions and then the shift of a symbol that WillShift has accepted.
[[gnu::always_inline]] inline bool LrParser::DriveInPlace(int symbol, const TokenValue& value, int action) {
  int state = states_.back().state;
  // The plan's steps first, while they hold. Each is a reduction. An action may run a nested
  // parse on this parser, whose checks can write the memory the plan lies in: each check sets
  // planSymbol_, so that the plan is left once it is not the mark Drive puts there; a rewritten
  // lookahead clears the mark too.
  const PlannedStep* p = planSteps_;
  const int count = symbol == planSymbol_ ? planCount_ : 0;
  const PlannedStep* const end = p + count;
  planSymbol_ = kFollowingPlan;
  for (; p != end && p->state == state; ++p) {
    state = Reduce<true>(p->rule, p->below, p->target);
    if (state < 0) [[unlikely]]
      return false;
    if (planSymbol_ != kFollowingPlan) {
      // The token reads otherwise now: Step decides on it anew from this state.
      if (lookaheadRewritten_) return true;
      break;
    }
  }
  // A plan taken to its end finds the shift it was made for.
  if (p == end && count > 0 && p->state == state) return Shift(p->target, value);
  // Without a plan the first decision is the caller's.
  int a = count == 0 ? action : Decode(state, symbol);
  for (;;) {
    if (a > 0) return Shift(a, value);
    if (a == 0) return false;
    state = Reduce<false>(-a);
    if (state < 0) [[unlikely]]
      return false;
    if (lookaheadRewritten_) return true;
    a = Decode(state, symbol);
  }
}

int LrParser::FrameOverflow() {
  Overflow("frame stack overflow", __LINE__);
  return -1;
}

void LrParser::PopState() {
  int index = static_cast<int>(states_.size()) - 1;
  int base = states_.back().valueBase;
  states_.pop_back();
  while (topFrameStart_ >= index) DropFramesTo(frames_.size() - 1);
  if (base < slots_.size()) {
    // The frames whose first slot goes keep their copy of its first token.
    for (int f = 1; f < frames_.size(); ++f) {
      Frame& frame = frames_[f];
      if (!frame.openingKept && frame.valueBase >= base && frame.valueBase < slots_.size()) {
        frame.opening = slots_[frame.valueBase].first;
        frame.openingKept = true;
      }
    }
    TruncateSlots(base);
  }
}

// yy_error goes in front of the offending token: productions that cannot take it are abandoned
// outward until one can; then tokens are discarded until one is accepted. After a nesting too
// deep, the report comes once the abandoned text is known, before any action of the recovery.
bool LrParser::Recover(const TokenValue& offending, bool nesting) {
  TokenValue& error = recoveryError_;
  error = offending;
  error.token = errorToken_;
  error.value = 0;
  TokenValue construct = offending;
  for (;;) {
    // After a nesting too deep the recovery goes out far enough that its own reductions, and
    // the text after it, find room again: else each recovery could nest one level deeper.
    const bool roomy = !nesting || (OpenFrames() < frameLimit_ - kNestingMargin &&
                                    states_.size() < stateLimit_ - kNestingMargin);
    if (roomy && WillShift(kErrorSymbol, Decode(states_.back().state, kErrorSymbol))) break;
    if (states_.size() <= 2) {  // the start state takes no yy_error
      if (nesting) ReportNesting(construct);
      return false;
    }
    const int base = states_.back().valueBase;
    if (base < slots_.size()) construct = slots_[base].first;
    PopState();
  }
  if (nesting && !ReportNesting(construct)) return false;
  stateLimit_ = kMaxStateEntries + kRecoveryReserve;
  frameLimit_ = kMaxFrames + kRecoveryReserve;
  bool recovered = Drive(kErrorSymbol, error);
  if (recovered) {
    discarding_ = true;
    RunDefaultReductions();
    recovered = !finished_;
  }
  stateLimit_ = kMaxStateEntries;
  frameLimit_ = kMaxFrames;
  return recovered;
}

// A push that the nesting limits refused: recovery as from a syntax error; false when the parse
// has ended.
bool LrParser::RecoverFromNesting() {
  nestingOverflow_ = false;
  syntaxError_ = true;
  if (stopOnFirstError_) {
    ReportNesting(lookahead_);
    finished_ = true;
  } else if (!Recover(lookahead_, true)) {
    finished_ = true;
  }
  return !finished_;
}

bool LrParser::ReportNesting(const TokenValue& construct) {
  if (nestingReported_) return true;
  if (!ReportNestingTooDeep(construct)) {
    Fail(overflowText_, overflowLine_);
    return false;
  }
  nestingReported_ = true;
  return true;
}

// The innermost error production can be one that its enclosing production never lets finish:
// a statement sequence inside an in-line PERFORM that lost its END-PERFORM would take every
// later period, reduce on it and fail again, so that no sentence or paragraph could follow.
// Its sync tokens are then those of an enclosing error production (the sentence, the
// paragraph), which takes over: the states above it are dropped, as the first recovery drops
// those of the productions that cannot take yy_error. The start state of the goal is left out:
// its error production skips the text before the first division header, and taking it later
// would drop every division read so far.
bool LrParser::ResumeInEnclosingRecovery(int symbol) {
  int candidates = 0;
  for (int entries = states_.size() - 1; entries > 2 && candidates < kMaxResumeCandidates; --entries) {
    const int state = states_[entries - 1].state;
    if (Decode(state, kErrorSymbol) == 0) continue;
    ++candidates;
    if (!WouldShiftBoth(entries, kErrorSymbol, symbol)) continue;
    while (states_.size() > entries) PopState();
    if (!WillShift(kErrorSymbol, Decode(states_.back().state, kErrorSymbol)) || !Drive(kErrorSymbol, recoveryError_)) {
      finished_ = true;
      return false;
    }
    RunDefaultReductions();
    return !finished_;
  }
  return false;
}

bool LrParser::WouldShiftBoth(int entries, int first, int second) {
  scratch_.clear();
  int depth = entries;
  int top = states_[depth - 1].state;
  for (const int symbol : {first, second}) {
    for (int steps = 0;; ++steps) {
      if (steps == kMaxCheckSteps) return false;
      const int a = Decode(top, symbol);
      if (a == 0) return false;
      if (a > 0) {
        scratch_.push() = a;
        top = a;
        break;
      }
      const RuleInfo& rule = rules_[-a];
      int scratchSize = scratch_.size();
      if (rule.length <= scratchSize) {
        scratchSize -= rule.length;
      } else {
        depth -= rule.length - scratchSize;
        scratchSize = 0;
        if (depth < 1) return false;
      }
      scratch_.truncate(scratchSize);
      const int below = scratchSize > 0 ? scratch_[scratchSize - 1] : states_[depth - 1].state;
      top = GotoState(below, Goto(below, rule.gotoRow));
      scratch_.push() = top;
    }
  }
  return true;
}

void LrParser::Step() {
  if (finished_) return;
  if (states_.empty()) {
    // No start state was ever selected: the grammar has no such goal.
    Fail("no start state selected", __LINE__);
    return;
  }
  const int token = lookahead_.token;
  if (token == TokenValue::kNoToken || token == ignoredToken_) return;
  if (token == errorToken_) {
    // The scanner has reported the fault; recovery starts at once.
    syntaxError_ = true;
    if (discarding_) return;
    if (!Recover(lookahead_)) finished_ = true;
    return;
  }
  // Also the offending token itself, right after the recovery began in front of it.
  if (discarding_ && lookahead_.token != eofToken_ && !MayEndDiscarding(lookahead_)) {
    DeleteValueNode(&lookahead_);
    return;
  }
  const int symbol = Translate(lookahead_.token);
  RunStep(symbol, Decode(states_.back().state, symbol), StepRounds(), true);
}

// After the lookahead has been shifted (or its shift refused): Again when the step decides on
// the lookahead anew.
[[gnu::always_inline]] inline LrParser::StepOutcome LrParser::AfterShift(bool shifted, StepRounds& rounds) {
  if (!shifted) {
    // Nested too deeply: after the recovery the token is tried again, once; a token that still
    // does not fit is discarded, so that every token ends the loop.
    if (nestingOverflow_ && RecoverFromNesting()) {
      if (!rounds.nestingRecovered) {
        rounds.nestingRecovered = true;
        return StepOutcome::Again;
      }
      DeleteValueNode(&lookahead_);
    }
    return StepOutcome::Done;
  }
  if (lookaheadRewritten_) {
    lookaheadRewritten_ = false;
    return StepOutcome::Again;
  }
  discarding_ = false;
  const int top = states_.back().state;
  if (top == finalState_) {
    accepted_ = true;
    finished_ = true;
    return StepOutcome::Done;
  }
  // A reduction whose action ends the parse fails, and with it the shift: the parse goes on.
  if (StateReducesByDefault(top)) ReduceChainByDefault();
  // The token is shifted: the recovery goes in front of the next one.
  if (nestingOverflow_) {
    RecoverFromNesting();
    return StepOutcome::Done;
  }
  // A production that takes the end of input as its own last symbol (an error sentence at the
  // end of the source) leaves reductions that need the end once more as their lookahead: the
  // scanner offers it only once, so it is taken again here, a bounded number of times.
  if (lookahead_.token == eofToken_ && !finished_ && ++rounds.endShifts < kMaxEndShifts) return StepOutcome::Again;
  return StepOutcome::Done;
}

// The lookahead, a reduction on it accepted, through Drive.
template <bool kInPlace>
[[gnu::always_inline]] inline bool LrParser::DriveLookahead(int symbol, int action) {
  // A nested parse inside an action has a lookahead of its own.
  const bool outerHolds = holdingLookahead_;
  holdingLookahead_ = true;
  const bool shifted = kInPlace ? DriveInPlace(symbol, lookahead_, action) : Drive(symbol, lookahead_);
  holdingLookahead_ = outerHolds;
  return shifted;
}

void LrParser::RunStep(int symbol, int action, StepRounds rounds, bool decided) {
  for (;; decided = false) {
    if (!decided) {
      if (discarding_ && lookahead_.token != eofToken_ && !MayEndDiscarding(lookahead_)) {
        DeleteValueNode(&lookahead_);
        return;
      }
      symbol = Translate(lookahead_.token);
      action = Decode(states_.back().state, symbol);
    }
    // Most tokens are shifted at once, with no reduction to check or to run.
    if (action > 0 || (action < 0 && (ReductionEndsInShift(symbol) || WillShift(symbol, action)))) {
      const bool shifted = action > 0 ? Shift(action, lookahead_) : DriveLookahead<false>(symbol, action);
      if (AfterShift(shifted, rounds) == StepOutcome::Done) return;
      continue;
    }
    if (discarding_) {
      // A sync token of the error production in force that its enclosing production cannot go
      // on with is left to an enclosing error production; any other token is discarded.
      if (action != 0 && ResumeInEnclosingRecovery(symbol)) continue;
      if (finished_) return;
      if (lookahead_.token == eofToken_) {
        accepted_ = true;
        finished_ = true;
        return;
      }
      DeleteValueNode(&lookahead_);
      return;
    }
    if (!rounds.retried && RetryKeywordAsIdentifier()) {
      rounds.retried = true;
      continue;
    }
    syntaxError_ = true;
    ReportSyntaxError();
    if (finished_) return;
    if (stopOnFirstError_ || !Recover(lookahead_)) {
      finished_ = true;
      return;
    }
  }
}

// The common token is shifted at once, or reduced on by Drive, with no step left over: one test
// of the switches word, the token's symbol by its sign, one of the stack's depth (empty, or at
// the limit), the table lookup, and for a shift the room of both stacks. Every other way is a
// call at the end, so that the shift makes no call.
void LrParser::ParseToken() {
  const unsigned i = static_cast<unsigned>(lookahead_.token - TokenValue::kNoToken);
  const int entries = states_.size();
  if (Switches() == 0 && i < static_cast<unsigned>(stepSymbolCount_) &&
      static_cast<unsigned>(entries - 1) < static_cast<unsigned>(stateLimit_ - 1)) [[likely]] {
    const int symbol = stepSymbols_[i];
    if (symbol >= 0) [[likely]] {
      int entry;
      const int action = Decode(states_[entries - 1].state, symbol, entry);
      if (action > 0 && states_.HasRoom() && slots_.HasRoom()) [[likely]] {
        StateEntry& top = states_.PushInRoom();
        top.state = action;
        // Two plain stores: without the fence the compiler packs the pair in a vector register
        // first, at twice the instructions.
#if defined(__GNUC__)
        asm("" : "+m"(top.state));
#endif
        top.valueBase = slots_.size();
        FillSlot(slots_.PushInRoom(), lookahead_);
        // AfterShift's tests that a plain shift of a token other than the end of input leaves.
        if (action == finalState_) [[unlikely]] {
          accepted_ = true;
          finished_ = true;
        } else if (StateReducesByDefault(action)) {
          return ReduceAfterShift();
        }
        return EndToken();
      }
      if (action < 0) return ReduceToken(symbol, action, entry);
      if (action > 0) return SlowToken();  // a stack grows first
      return TakeToken(symbol, action);
    }
  }
  SlowToken();
}

void LrParser::SlowToken() {
  Step();
  EndToken();
}

void LrParser::TakeToken(int symbol, int action) {
  RunStep(symbol, action, StepRounds(), true);
  EndToken();
}

void LrParser::ReduceToken(int symbol, int action, int entry) {
  if (entry >= 0 && ShiftFollows(entry)) {
    planCount_ = 0;  // as ReductionEndsInShift
  } else if (!WillShift(symbol, action)) {
    // The error: the step decides again, the same way.
    return TakeToken(symbol, action);
  }
  StepRounds rounds;
  if (AfterShift(DriveLookahead<true>(symbol, action), rounds) == StepOutcome::Again) RunStep(symbol, action, rounds, false);
  EndToken();
}

void LrParser::ReduceAfterShift() {
  // A reduction whose action ends the parse fails, and with it the shift: the parse goes on.
  ReduceChainByDefault();
  // The token is shifted: the recovery goes in front of the next one.
  if (nestingOverflow_) RecoverFromNesting();
  EndToken();
}

int LrParser::FirstExpectedToken() const {
  const std::span<const std::int32_t> expected = ExpectedTokens();
  return expected.empty() ? 0 : expected.front();
}

std::span<const std::int32_t> LrParser::ExpectedTokens() const {
  int state = CurrentState();
  if (state < 0 || state > grammar_.highestState || grammar_.expectedIndex == nullptr) return {};
  const std::int32_t* list = grammar_.expectedLists + grammar_.expectedIndex[state];
  return {list + 1, static_cast<std::size_t>(list[0] > 0 ? list[0] : 0)};
}

TokenValue* LrParser::OutOfFrame(const char* expression, int line) {
  Fail(expression, line);
  dummy_ = TokenValue();
  return &dummy_;
}

core::FileCoordinate LrParser::At(int k) {
  const TokenValue& v = *RhsValue(k);
  return v.start.MessagePosition();
}

core::FileCoordinate LrParser::JustAfter(int k) {
  const TokenValue& v = *RhsValue(k);
  return core::FileCoordinate(v.end.file, v.end.line - 1, v.end.column + 2);
}

std::pair<core::FileCoordinate, core::FileCoordinate> LrParser::Span(int a, int b) {
  return {RhsValue(a)->start.ToFileCoordinate(), RhsValue(b)->end.ToFileCoordinate()};
}

void LrParser::UnknownAction(int action) {
  ReportKitError(401, {std::to_string(action)});
  finished_ = true;
}

int LrParser::AssertHook(const char* expression, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: parser core: %s\n", file, line, expression);
  return 0;
}

void LrParser::ReportKitError(int number, const std::vector<std::string>& inserts) {
  std::string text;
  for (const std::string& s : inserts) {
    if (!text.empty()) text += ", ";
    text += s;
  }
  std::printf("kit error %d: %s\n", number, text.c_str());
  std::fflush(stdout);
}

void LrParser::Fail(const char* expression, int line) {
  AssertHook(expression, __FILE__, line);
  finished_ = true;
}

}  // namespace kit
