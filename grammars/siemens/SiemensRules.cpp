// The Siemens dialect rules of the data and environment divisions, subscripts and the statement
// groups. The statement rules are in SiemensStatementRules.cpp.
#include "grammars/siemens/SiemensRules.h"

#include <optional>

#include "Dialect85/RuleAccess.h"
#include "corelib/ErrorTable.h"
#include "dialectcore/Connections.h"
#include "dialectcore/CopyContext.h"
#include "dialectcore/DeclarationState.h"
#include "dialectcore/Declarations.h"
#include "dialectcore/ExceptionHandlers.h"
#include "dialectcore/NameResolution.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"
#include "frame/parser/ReduceStep.h"

namespace siemens {

using d85::Rule;
using d85::operator""_sym;

CNode* Spanned(Rule& r, CNode* node, int a, int b) {
  auto [start, end] = r.span(a, b);
  return SetNodeConnection(node, start, end);
}

namespace {

constexpr int kClauseTwice = 8048;
constexpr int kMisplacedInValueClause = 8000;
constexpr CcobConst::ConstType kNumeric = 1;

}  // namespace

// 491
void DynamicClause(CCobolParser& p) {
  if (ddInfo != nullptr) ddInfo->Dynamic = 1;
  Rule(p).Set(new CNode());
}

// 495
void ArrayIndices(CCobolParser& p) {
  Rule r(p);
  auto* list = new CSequence();
  for (int k = 1; k <= r.length(); ++k) list->AddNext(r.node(k));
  r.Set(list);
}

// --- 494: the VALUE clause ------------------------------------------------------------------

namespace {

// The symbols the clause is read by, numbered in the grammar they belong to.
struct ValueSymbols {
  explicit ValueSymbols(Rule& r)
      : grammar(&r.parser().Grammar()), value(r.sym("VALUE"_sym)), values(r.sym("VALUES"_sym)),
        literal(r.sym("literal"_sym)), integer(r.sym("integer"_sym)), repeated(r.sym("REPEATED"_sym)),
        end(r.sym("END"_sym)), indices(r.sym("value_for_array_indices"_sym)), thru(r.sym("value_thru"_sym)),
        whenFalse(r.sym("value_when_false"_sym)) {}
  bool IsValueWord(int token) const { return token == value || token == values; }

  const kit::GrammarData* grammar;
  int value, values, literal, integer, repeated, end, indices, thru, whenFalse;
};

// The symbols of the first grammar the clause is read under, numbered once for the run of the
// plug-in; under another grammar they are numbered for the clause, in `other`.
const ValueSymbols& SymbolsOfClause(Rule& r, std::optional<ValueSymbols>& other) {
  static const ValueSymbols first(r);
  if (first.grammar == &r.parser().Grammar()) return first;
  return other.emplace(r);
}

// Two values side by side, a second VALUE word, an index list or a repetition: the item is
// given a table of values rather than one value or range.
bool IsArrayForm(Rule& r, const ValueSymbols& v) {
  if (ddInfo->Level == 88) return false;
  for (int k = 2; k <= r.length(); ++k) {
    const int t = r.token(k);
    if (v.IsValueWord(t) || t == v.indices || t == v.repeated) return true;
    if (t == v.literal && r.token(k - 1) == v.literal) return true;
  }
  return false;
}

// Each literal opens a range in `values`; THROUGH and WHEN FALSE complete the range just opened.
void ValueRanges(Rule& r, const ValueSymbols& v, CSequence* values) {
  CcobRange* range = nullptr;
  CcobRange* firstRange = nullptr;
  int g = 0;
  for (int k = 1; k <= r.length(); ++k) {
    const int t = r.token(k);
    if (t == v.literal) {
      range = new CcobRange(r.node(k), nullptr);
      values->AddNext(range);
      if (firstRange == nullptr) firstRange = range;
      g = k;
    } else if (t == v.thru && range != nullptr) {
      range->SetTill(r.node(k));
      Spanned(r, range, g, k);
    } else if (t == v.whenFalse && range != nullptr) {
      range->SetWhenFalse(r.node(k));
      Spanned(r, range, g, k);
    } else if ((v.IsValueWord(t) && k > 1) || t == v.repeated || t == v.indices) {
      ErrorTable->Error(r.at(k), kMisplacedInValueClause);
    }
  }
  ddInfo->Values = values;
  // The first range and its first value both take the span of the whole clause.
  if (ddInfo->Level != 88 && firstRange != nullptr) {
    const auto [start, end] = r.span(1, r.length());
    SetNodeConnection(firstRange, start, end);
    SetNodeConnection(firstRange->GetFrom(), start, end);
  }
}

// Each VALUE word opens a group of values in `groups`, with its index list and repetition.
void ValueGroups(Rule& r, const ValueSymbols& v, CSequence* groups) {
  CcobArrayValue* group = nullptr;
  int g = 0;
  for (int k = 1; k <= r.length(); ++k) {
    const int t = r.token(k);
    if (v.IsValueWord(t)) {
      if (group != nullptr) Spanned(r, group, g, k - 1);
      g = k;
      group = new CcobArrayValue(nullptr, new CSequence());
      groups->AddNext(group);
    } else if (t == v.thru || t == v.whenFalse) {
      ErrorTable->Error(r.at(k), kMisplacedInValueClause);
    } else if (group == nullptr) {
      continue;
    } else if (t == v.indices) {
      group->SetFrom(r.node(k));
    } else if (t == v.literal) {
      group->GetValues()->AddNext(r.node(k));
    } else if (t == v.integer) {
      group->SetTimes(r.node(k));
    } else if (t == v.end) {
      group->ToEnd = 1;
    }
  }
  if (group != nullptr) Spanned(r, group, g, r.length());
  // The list of groups and the table made of it both take the span of the whole clause.
  const auto [start, end] = r.span(1, r.length());
  SetNodeConnection(groups, start, end);
  ddInfo->Values = new CSequence(SetNodeConnection(new CcobArrayInit(groups), start, end));
}

}  // namespace

void ValueClause(CCobolParser& p) {
  Rule r(p);
  r.Set(nullptr);
  if (ddInfo == nullptr) return;
  if (ddInfo->Values != nullptr) {
    const core::FileCoordinate at(p.GetTokenFile(), p.GetTokenLine(), p.GetTokenColumn());
    ErrorTable->Error(at, kClauseTwice, p.GetTokenText(), "VALUE");
    return;
  }
  std::optional<ValueSymbols> other;
  const ValueSymbols& symbols = SymbolsOfClause(r, other);
  const bool array = IsArrayForm(r, symbols);
  // The list is built in psrResult, and filled through its own pointer.
  auto* list = new CSequence();
  psrResult = list;
  if (array)
    ValueGroups(r, symbols, list);
  else
    ValueRanges(r, symbols, list);
}

// 498
void Organization(CCobolParser& p) {
  Rule r(p);
  int code = 0;
  if (r.lastIs("INDEXED"_sym))
    code = 2;
  else if (r.lastIs("RELATIVE"_sym))
    code = 3;
  else if (r.length() > 1 && r.lastIs("LINE"_sym, 1))
    code = 1;
  r.Set(new CcobInt(code));
}

// 500: the paragraph is accepted; what it says is not kept.
void ObjectComputerParagraph(CCobolParser& p) { Rule(p).Set(new CNode()); }

// 512: the subscripts between the parentheses at $2 and $last; ALL is read as subscript 1.
void Subscripts(CCobolParser& p) {
  Rule r(p);
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode());
  if (info == nullptr) return;
  if (info->GetIndex() == nullptr) info->SetIndex(new CSequence());
  CSequence* index = ToCSequence(info->GetIndex());
  for (int k = 3; k <= r.length() - 1; ++k) {
    if (r.is(k, "ALL"_sym)) {
      index->AddNext(Spanned(r, new CcobConst("1", kNumeric), k, k));
      p.ReportPhraseError(0, "ALL", k);
    } else {
      index->AddNext(r.node(k));
    }
  }
}

}  // namespace siemens
