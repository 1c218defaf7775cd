#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// The data bundle of one grammar, as the grammar converter (tools/grammar) generates it. The
// frame reaches a grammar only through this bundle and its generated action table.
namespace kit {

class LrParser;

// One grammar action as the engine runs it.
using ReduceAction = void (*)(LrParser& parser);

// Bison table entries: the full COBOL grammars index tables of more than 65535 entries.
using TableWord = std::int32_t;

// One row of a keyword table; synonyms are several rows with one token. The text is where the
// keyword starts in the grammar's keywordTexts, an offset rather than a pointer so that the rows
// need no relocation at load.
struct KeywordEntry {
  std::int32_t token;
  std::int32_t length;
  std::uint32_t text;
};

// One keyword as a fresh case-blind symbol table holds it once the keyword rows are installed
// (SymbolTable::StartWithKeywords), worked out by the grammar converter: a run takes the table
// from these rows instead of hashing and placing every keyword.
struct KeywordImageEntry {
  static constexpr std::uint16_t kOwnUpper = 0x8000;  // in length: the text is its own upper-case copy
  std::uint64_t upper;  // the entry's first 8 bytes in upper case, as the table compares them
  std::uint32_t text;   // where its text (then a NUL byte, then any upper-case copy) starts in texts
  std::int32_t type;
  std::uint32_t slot;    // the slot it takes
  std::uint16_t length;  // with kOwnUpper
  std::uint16_t tag;     // the top 16 bits of the text's hash, which its slot keeps
};

// The keyword entries in install order, the slot count they were placed in (the one the run's
// table reserves for the keywords and a program's names) and their texts.
struct KeywordImage {
  std::uint32_t slotCount;
  std::uint32_t entryCount;
  const KeywordImageEntry* entries;
  const char* texts;
};

struct StartEntry {
  std::int32_t symbol;
  std::int32_t state;
};

struct GrammarConstant {
  const char* name;
  long value;
};

// What a Bison rule is to the engine. Helpers (parenthesised, optional and repeated parts) and
// markers (in-rule actions) pop states only; their values stay in the frame of their production.
// A helper alternative that an in-rule action ends runs that action itself, as its marker would
// have (action and depth as a marker's).
enum class RuleKind : std::uint8_t { Production, Helper, Marker, Start };

// An action that only sets the value word of $$ (to that of $1 or $last, or null) and reads
// nothing else: the grammar says so, and the engine then does it itself. As a production's final
// action it makes the reduction with no frame and no call where no in-rule action has opened the
// production's frame; in rule (a marker's, or a helper's that ends with it) it opens the frame and
// sets $$ with no call.
enum class ValuePass : std::uint8_t { None, First, Last, Null };

// The way the engine reduces by a rule, which the rest of its row decides: one switch on it picks
// the way instead of a chain of tests at every reduction.
enum class ReducePath : std::uint8_t {
  Pop,         // a helper or marker with no action: it pops states only
  InRule,      // a marker, or a helper that runs an in-rule action or keeps its last item only
  Call,        // a production whose final action the engine calls
  Production,  // a production whose action is a value pass, or that has no action
};

constexpr ReducePath ReducePathOf(RuleKind kind, int action, ValuePass pass, bool lastItemOnly) {
  if (kind != RuleKind::Production) return action >= 0 || lastItemOnly ? ReducePath::InRule : ReducePath::Pop;
  return action >= 0 && pass == ValuePass::None ? ReducePath::Call : ReducePath::Production;
}

// 32 bytes, so that the engine finds a rule by a shift of its number.
struct alignas(32) RuleInfo {
  RuleKind kind;
  std::int32_t lhsSymbol;   // the production's own left-hand symbol number (productions only)
  std::int32_t production;  // the source production the rule belongs to (frame key)
  std::int32_t action;      // final action of a production, in-rule action of a marker or helper; -1 for none
  std::int32_t depth;       // marker or helper with an action: state entries from the frame start to the action
  std::int32_t length;      // state entries the rule pops (Bison's r2)
  std::int32_t gotoRow;     // the left-hand side's row in gotoRows (Bison's r1 less tokenCount)
  ValuePass pass = ValuePass::None;  // what the rule's action does, when it only passes a value
  // A repetition's `part -> part item` whose earlier items no action of the production reads
  // (the grammar's %last_item_only): the reduction keeps of the part only its first value, and
  // moves the item's values down next to it.
  bool lastItemOnly = false;
  // Derived from the fields above as the table is compiled; a row never gives it.
  ReducePath path = ReducePathOf(kind, action, pass, lastItemOnly);
};
static_assert(sizeof(RuleInfo) == 32);

// The lookups of one shift or reduce, each pair in one row so that a probe touches one cache
// line where the separate Bison arrays touch two.
struct StateRow {
  TableWord pact;
  TableWord defact;
};
// Every entry fits 16 bits (the converter checks it): a probe of the largest grammar's comb
// touches half the memory it would at the width of the other tables.
struct CombEntry {
  std::int16_t check;
  std::int16_t action;  // Bison's table entry
};
struct GotoRow {
  TableWord pgoto;
  TableWord defgoto;
};

// A goto that the converter has folded onto the default reduction of a production `A -> B`
// whose action only sets the value word of $$ ($1's, $last's or null): the goto gives ~index of
// one of these. The engine
// makes that reduce step itself, in place, and goes on with the goto on A; where the step would
// need a frame it lands in `state`, which reduces by `rule` as any other state does.
struct UnitStep {
  std::int32_t state;
  std::int32_t rule;
};

struct ParseTables {
  const TableWord* pact;
  const TableWord* defact;
  const TableWord* pgoto;
  const TableWord* defgoto;
  const TableWord* table;
  const TableWord* check;
  const TableWord* r1;  // left-hand side of each rule, as Bison numbers symbols
  const TableWord* r2;  // length of each rule in state entries
  const TableWord* translate;  // token number + 2 -> Bison symbol, for -2 .. highest terminal
  int finalState;              // reached by shifting the end of input: the parse is accepted
  int last;
  int tokenCount;  // Bison symbols below this are terminals
  int stateCount;
  int ruleCount;
  int pactDefault;
  int tableError;
  int translateCount;
  const StateRow* stateRows;  // per state
  const CombEntry* comb;      // last + 1 entries
  const GotoRow* gotoRows;    // per nonterminal
  // One bit per comb entry (bit n % 32 of word n / 32): a reduction on a symbol that is then
  // shifted whatever lies below on the stack, so that it needs no lookahead check.
  const std::uint32_t* shiftFollows;
  // What a negative goto stands for (UnitStep); none in a bundle made by hand.
  const UnitStep* unitSteps = nullptr;
  int unitStepCount = 0;
  // Per state, -1 or the index in unitSteps of the step of a state that decides on the
  // lookahead and reduces by a production of one symbol whose action only sets the value word of
  // $$ on some tokens: a goto into the state cannot make the step, but the lookahead check, which
  // knows the token, puts it into its plan where the state reduces by it. Null in a bundle made
  // by hand.
  const std::int32_t* lookaheadSteps = nullptr;
};

// Token numbers the frame tests; -1 where the grammar has no such token.
struct FrameTokens {
  int identifier;
  int dotSeparator;
  int dbcs;
  int macro;
  int extensionStart;
  int extensionEnd;
  int extension;
  int paraName;
  int eof;
  int ignoredSeparator;
  int error;
  // The number words that can name a paragraph.
  int integer = -1;
  int procName = -1;
};

struct GrammarData {
  const char* name;
  ParseTables tables;
  const RuleInfo* rules;  // indexed by Bison rule number
  // Every symbol's name, each ended by a NUL byte, and where each starts in that block (index =
  // symbol number + 2): offsets, not pointers, so that the generated data needs no relocation.
  const char* symbolNameTexts;
  const std::uint32_t* symbolNameStarts;
  int symbolNameCount;
  const StartEntry* startTable;
  int startCount;
  const std::int32_t* startGroupBounds;  // last entry index of each group
  int startGroupCount;
  const std::int32_t* expectedIndex;  // per state: position of {count, tokens...} in expectedLists
  const std::int32_t* expectedLists;  // acceptable terminals of each state, lowest first
  const std::int32_t* areaATokens;    // ended by the identifier token, which is not a member
  const KeywordEntry* keywords;
  int keywordCount;
  const char* keywordTexts;  // the keywords' texts, each ended by a NUL byte
  const GrammarConstant* constants;
  int constantCount;
  int highestSymbol;
  int highestTerminal;
  int highestState;
  FrameTokens tokens;
  // The generated actions by number; null where a number has no function (actionsComplete).
  const ReduceAction* actionTable;
  int actionCount;

  // Every symbol number from -2 to highestSymbol ordered by its name (bytes compared unsigned),
  // equal names by number: a look-up by name at start-up is a binary search, with no index to
  // build. Null in a bundle made by hand, whose names are then searched in order.
  const std::int32_t* symbolsByName = nullptr;
  int symbolsByNameCount = 0;
  // The first 8 bytes of each name in symbolsByName's order as one big-endian number (zero bytes
  // after a shorter name), so that most of the search compares numbers; null: names only.
  const std::uint64_t* symbolNamePrefixes = nullptr;
  // Every action number a rule names is below actionCount and has a function in actionTable
  // (LrParser::MissingAction for a number the grammar gives none), so that the engine calls it
  // with no test. False in a bundle made by hand, whose numbers the engine checks.
  bool actionsComplete = false;
  // The keyword table a fresh run starts with; null in a bundle made by hand, whose keywords are
  // installed one by one.
  const KeywordImage* keywordImage = nullptr;

  const char* KeywordText(const KeywordEntry& k) const { return keywordTexts + k.text; }

  const char* SymbolName(int symbol) const {
    int i = symbol + 2;
    return i >= 0 && i < symbolNameCount ? symbolNameTexts + symbolNameStarts[i] : "";
  }

  // The lowest symbol number from first to last named `name`, or with `highest` the highest one;
  // false when there is none.
  bool FindSymbol(std::string_view name, int first, int last, bool highest, int& symbol) const {
    bool found = false;
    const auto take = [&](int s) {
      if (s < first || s > last || (found && !highest)) return;
      symbol = s;
      found = true;
    };
    if (!symbolsByName) {
      for (int s = first; s <= last; ++s)
        if (name == SymbolName(s)) take(s);
      return found;
    }
    // Names hold no zero byte: a name is below `name` when it differs first by a lower byte
    // (its end counting as one), and equal when it matches and ends there.
    const auto below = [&name](const char* text) { return std::strncmp(text, name.data(), name.size()) < 0; };
    const auto equal = [&name](const char* text) {
      return std::strncmp(text, name.data(), name.size()) == 0 && text[name.size()] == '\0';
    };
    const std::int32_t* begin = symbolsByName;
    const std::int32_t* end = symbolsByName + symbolsByNameCount;
    if (symbolNamePrefixes) {
      // Names hold no zero byte, so the numbers order the names as their bytes do, and the names
      // of one number are those that start with its bytes.
      // A name of 8 bytes or more gives its first 8 in one load.
      std::uint64_t key = 0;
      if (name.size() >= 8) {
        std::memcpy(&key, name.data(), sizeof key);
        if constexpr (std::endian::native == std::endian::little) key = __builtin_bswap64(key);
      } else {
        for (std::size_t i = 0; i < name.size(); ++i)
          key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (56 - 8 * i);
      }
      const std::uint64_t* const prefixes = symbolNamePrefixes;
      const auto [low, high] = std::equal_range(prefixes, prefixes + symbolsByNameCount, key);
      begin = symbolsByName + (low - prefixes);
      end = symbolsByName + (high - prefixes);
    }
    const std::int32_t* at = std::partition_point(begin, end, [&](std::int32_t s) { return below(SymbolName(s)); });
    for (; at != end && equal(SymbolName(*at)); ++at) take(*at);
    return found;
  }
};

}  // namespace kit
