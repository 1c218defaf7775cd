#pragma once
#include <cstdint>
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

// The values of the production being acted on, named as the rule tables name them: r[k] is $k,
// r.last() is $last, r.last(1) is $last-1, r.result() is $$.
class Rule {
 public:
  explicit Rule(CCobolParser& parser) : p_(parser) {}

  TokenValue& operator[](int k) { return p_.Dollar(k); }
  TokenValue& last(int back = 0) { return p_.Last(back); }
  TokenValue& result() { return p_.DollarDollar(); }
  int length() const { return p_.RhsLength(); }
  int token(int k) { return p_.TokenOf(k); }
  // $k.token is the symbol of that name.
  bool is(int k, const char* name) { return token(k) == sym(name); }
  bool lastIs(const char* name, int back = 0) { return last(back).token == sym(name); }
  int sym(const char* name) const { return SymbolNumber(p_.Grammar(), name); }
  // $last is the end of input (the grammar's end token, whatever the symbol table names it).
  bool lastIsEndOfInput() { return last().token == p_.Grammar().tokens.eof; }

  CNode* node(int k) { return (*this)[k].Node(); }
  CNode* lastNode(int back = 0) { return last(back).Node(); }
  CNode* resultNode() { return result().Node(); }

  // $k.text: the symbol-table entry's text, with the length the entry records (a literal may hold
  // zero bytes).
  String text(int k) { return TextOf((*this)[k]); }
  String lastText(int back = 0) { return TextOf(last(back)); }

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
};

}  // namespace d85
