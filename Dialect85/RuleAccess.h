#pragma once
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"
#include "frame/parser/CCobolParser.h"
#include "kit/TokenValue.h"
#include "kit/parse/GrammarData.h"
#include "kit/scan/SymbolTable.h"

namespace d85 {

// The number of a symbol in the grammar being run, found by its name in the grammar's symbol-name
// table: the shared actions run under grammars that number their symbols differently. -99 when
// the grammar has no such symbol, so that no token compares equal to it.
int SymbolNumber(const kit::GrammarData& grammar, const char* name);

// A symbol name written in an action, `"PERIOD"_sym`. It keeps the number it was last resolved
// to with the grammar that number belongs to, so that an action run again under the same grammar
// compares token numbers without looking the name up.
class SymbolName {
 public:
  constexpr explicit SymbolName(const char* text) : text_(text) {}
  SymbolName(const SymbolName&) = delete;
  SymbolName& operator=(const SymbolName&) = delete;

  const char* Text() const { return text_; }
  int In(const kit::GrammarData& grammar) const {
    const Resolution* last = last_.load(std::memory_order_acquire);
    if (last->grammar == &grammar) return last->symbol;
    return Resolve(grammar);
  }

  // What a name stands for in one grammar. Resolutions are freed only when the plug-in is
  // unloaded, so a reader holding one while another thread installs the next still reads a whole
  // pair.
  struct Resolution {
    const kit::GrammarData* grammar;
    int symbol;
  };

 private:
  int Resolve(const kit::GrammarData& grammar) const;

  // A name not yet resolved holds this one, which belongs to no grammar: the test on the way to
  // the number then needs no second branch for "nothing yet".
  static constexpr Resolution kUnresolved{nullptr, -99};

  const char* text_;
  mutable std::atomic<const Resolution*> last_{&kUnresolved};
};

// The text of a `_sym` literal, as a template argument: each distinct name is one object.
template <std::size_t N>
struct SymbolText {
  char text[N];
  constexpr SymbolText(const char (&s)[N]) { std::copy_n(s, N, text); }  // NOLINT: implicit by design
};

template <SymbolText S>
const SymbolName& operator""_sym() {
  static constinit SymbolName name(S.text);
  return name;
}

// The values of the production being acted on, named as the rule tables name them: r[k] is $k,
// r.last() is $last, r.last(1) is $last-1, r.result() is $$.
//
// An action neither shifts nor reduces, so the values it reads stay where they are while it runs:
// where they lie, $$ among them, is read from the parser once, at construction. A Rule lives
// within one action.
class Rule {
 public:
  explicit Rule(CCobolParser& parser) : p_(parser), rhs_(parser.Rhs()) {}

  TokenValue& operator[](int k) { return rhs_[k]; }
  TokenValue& last(int back = 0) { return rhs_.last(back); }
  // Outside an action there is no $$: the parser's accessor reports it.
  TokenValue& result() { return rhs_.result() != nullptr ? *rhs_.result() : p_.DollarDollar(); }
  int length() const { return rhs_.size(); }
  int token(int k) { return rhs_[k].token; }
  // $k.token is the symbol of that name.
  bool is(int k, const SymbolName& name) { return token(k) == sym(name); }
  bool lastIs(const SymbolName& name, int back = 0) { return last(back).token == sym(name); }
  int sym(const SymbolName& name) const { return name.In(p_.Grammar()); }
  // $last is the end of input (the grammar's end token, whatever the symbol table names it).
  bool lastIsEndOfInput() { return last().token == p_.Grammar().tokens.eof; }

  CNode* node(int k) { return (*this)[k].Node(); }
  CNode* lastNode(int back = 0) { return last(back).Node(); }
  CNode* resultNode() { return result().Node(); }

  // $k.text: the symbol-table entry's text, with the length the entry records (a literal may hold
  // zero bytes).
  String text(int k) { return TextOf((*this)[k]); }
  String lastText(int back = 0) { return TextOf(last(back)); }
  // The same bytes as text(k), not copied: valid while the symbol table holds the entry.
  std::string_view textView(int k) {
    const auto* entry = (*this)[k].As<kit::SymbolEntry>();
    if (entry == nullptr) return {};
    return std::string_view(entry->Text(), static_cast<std::size_t>(entry->Length()));
  }

  // $$ := a node or null.
  void Set(CNode* n) { result().SetNode(n); }
  // $$ := a small number an earlier action stored.
  void SetNumber(std::intptr_t n) { result().value = n; }
  // $$ := the value word of $k.
  void SetValueOf(const TokenValue& v) { result().value = v.value; }

  core::FileCoordinate at(int k) { return p_.At(k); }
  core::FileCoordinate justAfter(int k) { return p_.JustAfter(k); }
  // span($a, $b), the pair SetNodeConnection takes: ($a.start, $b.end) in the form nodes carry
  // (lines from 0, two below the token lines), as the reduce step writes it. Passed unchanged,
  // a span set on a node would lie two lines below the stamped ones, and the reduce step's mode 1
  // would carry that into the value.
  std::pair<core::FileCoordinate, core::FileCoordinate> span(int a, int b) {
    return {NodeForm((*this)[a].start), NodeForm((*this)[b].end)};
  }

  CCobolParser& parser() { return p_; }

  static core::FileCoordinate NodeForm(const TokenLocation& at) {
    return core::FileCoordinate(at.file, at.line - 2, at.column);
  }

  static String TextOf(const TokenValue& v) {
    const auto* entry = v.As<kit::SymbolEntry>();
    if (entry == nullptr) return String();
    return String(entry->Text(), entry->Length());
  }

 private:
  CCobolParser& p_;
  kit::LrParser::RhsValues rhs_;
};

}  // namespace d85
