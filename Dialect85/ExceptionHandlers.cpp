// Exception handler phrases: each pair of phrases becomes one carrier, registered with its kind
// for the statement that owns the phrases.
#include "Dialect85/RuleAccess.h"
#include "Dialect85/StatementsAD.h"
#include "dialectcore/Connections.h"
#include "dialectcore/ExceptionHandlers.h"
#include "frame/nodes/NodeCasts.h"

namespace d85 {
namespace {

using Kind = CExceptionHandlersInfo::CHandlerInfo::HType;

void SpanList(Rule& r, CSequence* list) {
  if (list == nullptr) return;
  auto [start, end] = r.span(1, r.length());
  SetNodeConnection(list, start, end);
}

void RegisterPair(CCobolParser& p, Kind kind) { RegisterHandlerPair(p, kind); }

}  // namespace

void RegisterHandlerPair(CCobolParser& p, int kind) {
  Rule r(p);
  r.SetValueOf(r[1]);
  if (CcobArithmetic* carrier = ToCcobArithmetic(r.resultNode())) ExceptionHandlersInfo.SetHandlersInfo(carrier, kind);
}

// 150. The constructor's two lists are the carrier's operand lists; the phrase lists start empty
// as well, so that a pair of one phrase still has an (empty) list for the other.
void StartHandlerPhrase(CCobolParser& p) {
  auto* carrier = new CcobArithmetic(new CSequence(), new CSequence());
  carrier->SetOnSizeError(new CSequence());
  carrier->SetOnNotSizeError(new CSequence());
  Rule(p).Set(carrier);
}

// 151
void PositivePhraseStatements(CCobolParser& p) {
  Rule r(p);
  if (CcobArithmetic* carrier = ToCcobArithmetic(r.resultNode())) carrier->SetOnSizeError(ToCSequence(r.lastNode()));
}

// 152
void EndPositivePhrase(CCobolParser& p) {
  Rule r(p);
  if (CcobArithmetic* carrier = ToCcobArithmetic(r.resultNode())) SpanList(r, carrier->GetOnSizeError());
}

// 153
void NotPhraseStatements(CCobolParser& p) {
  Rule r(p);
  if (CcobArithmetic* carrier = ToCcobArithmetic(r.resultNode())) carrier->SetOnNotSizeError(ToCSequence(r.lastNode()));
}

// 154
void EndNotPhrase(CCobolParser& p) {
  Rule r(p);
  if (CcobArithmetic* carrier = ToCcobArithmetic(r.resultNode())) SpanList(r, carrier->GetOnNotSizeError());
}

// 148
void JoinNotPhrase(CCobolParser& p) {
  Rule r(p);
  CcobArithmetic* positive = ToCcobArithmetic(r.node(1));
  CcobArithmetic* negative = ToCcobArithmetic(r.lastNode());
  if (positive != nullptr && negative != nullptr) positive->SetOnNotSizeError(negative->GetOnNotSizeError());
}

void AtEndPair(CCobolParser& p) { RegisterPair(p, Kind::AtEnd); }                // 149
void AtEndOfPagePair(CCobolParser& p) { RegisterPair(p, Kind::AtEndOfPage); }    // 155
void InvalidKeyPair(CCobolParser& p) { RegisterPair(p, Kind::InvalidKey); }      // 157
void OnExceptionPair(CCobolParser& p) { RegisterPair(p, Kind::OnException); }    // 158
void OnOverflowPair(CCobolParser& p) { RegisterPair(p, Kind::OnOverflow); }      // 159
void OnSizeErrorPair(CCobolParser& p) { RegisterPair(p, Kind::OnSizeError); }    // 160

}  // namespace d85
