// The restricted subscript list of the ICL, HP and ACU grammars.
#include "DialectShared/Subscripts/Subscripts.h"

#include "Dialect85/RuleAccess.h"
#include "dialectcore/Connections.h"
#include "dialectcore/RunState.h"
#include "frame/nodes/NodeCasts.h"

namespace subscripts {

using d85::Rule;

namespace {

CSequence* IndexOf(Rule& r) {
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode());
  return info != nullptr ? ToCSequence(info->GetIndex()) : nullptr;
}

}  // namespace

void FirstSubscript(CCobolParser& p) {
  Rule r(p);
  if (CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode())) info->SetIndex(new CSequence(r.lastNode()));
}

void NextSubscript(CCobolParser& p) {
  Rule r(p);
  if (CSequence* index = IndexOf(r)) index->AddNext(r.lastNode());
}

// The sign is kept until the literal after it is read (bsgn is the operator code: 0 plus, 1 minus).
void PlusOffset(CCobolParser&) { bsgn = 0; }
void MinusOffset(CCobolParser&) { bsgn = 1; }

void OffsetSubscript(CCobolParser& p) {
  Rule r(p);
  if (CSequence* index = IndexOf(r)) index->AddNext(new CcobBinaryOp(r.lastNode(2), r.lastNode(), bsgn, String("")));
}

// A word that stands for the subscript 1 (HP ALL, ACU * and INDEX), spanned at the word.
void UnitSubscript(CCobolParser& p) {
  Rule r(p);
  CcobIdentifierInfo* info = ToCcobIdentifierInfo(r.resultNode());
  if (info == nullptr) return;
  if (info->GetIndex() == nullptr) info->SetIndex(new CSequence());
  CSequence* index = ToCSequence(info->GetIndex());
  if (index == nullptr) return;
  auto [start, end] = r.span(r.length(), r.length());
  constexpr CcobConst::ConstType kNumeric = 1;
  index->AddNext(SetNodeConnection(new CcobConst("1", kNumeric), start, end));
}

}  // namespace subscripts
