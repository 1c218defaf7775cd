#include "dialectcore/ExceptionHandlers.h"

#include <vector>

#include "corelib/ErrorTable.h"
#include "nodemodel/Nodes.h"

CExceptionHandlersInfo ExceptionHandlersInfo;

namespace {

using Kind = CExceptionHandlersInfo::CHandlerInfo::HType;

// The node as a Node (kind is Node's kind), or null when it is none: a node's IsKindOf answers
// for its own class and every class above it, as a dynamic_cast finds. A dynamic_cast would name
// each class's type information, one more symbol of NodeModel for the loader to look up at every
// start of this library.
template <class Node>
Node* NodeOfKind(CNode* node, int kind) {
  return node != nullptr && node->IsKindOf(kind) ? static_cast<Node*>(node) : nullptr;
}

// The size-error statements take the two lists; the others the carrier itself, whose two lists
// hold the positive and the NOT phrase.
template <class Statement, int (*KindOf)()>
bool PutSizeError(CNode* statement, CcobArithmetic* carrier) {
  auto* s = NodeOfKind<Statement>(statement, KindOf());
  if (s == nullptr) return false;
  s->SetOnSizeError(carrier->GetOnSizeError());
  s->SetOnNotSizeError(carrier->GetOnNotSizeError());
  return true;
}

template <class Statement, int (*KindOf)()>
bool PutHandlers(CNode* statement, CcobArithmetic* carrier) {
  auto* s = NodeOfKind<Statement>(statement, KindOf());
  if (s == nullptr) return false;
  s->SetHandlers(carrier);
  return true;
}

// Which statement takes which kind of handler, and where it keeps it.
bool PlaceOnStatement(CNode* statement, CcobArithmetic* carrier, int kind) {
  // The SCREEN SIZE of an ACU DISPLAY keeps the phrases of its conditional form, of any kind.
  if (PutHandlers<CcobACUDisplayScrSize, McobACUDisplayScrSize>(statement, carrier)) return true;
  switch (kind) {
    case Kind::OnSizeError:
      return PutSizeError<CcobAdd, McobAdd>(statement, carrier) ||
             PutSizeError<CcobAddCorresponding, McobAddCorresponding>(statement, carrier) ||
             PutSizeError<CcobSubtract, McobSubtract>(statement, carrier) ||
             PutSizeError<CcobSubtractCorresponding, McobSubtractCorresponding>(statement, carrier) ||
             PutSizeError<CcobMultiply, McobMultiply>(statement, carrier) ||
             PutSizeError<CcobDivide, McobDivide>(statement, carrier) ||
             PutHandlers<CcobCompute, McobCompute>(statement, carrier);
    case Kind::OnOverflow:
      if (auto* s = NodeOfKind<CcobUnstring>(statement, McobUnstring())) {
        s->SetOnOverflow(carrier->GetOnSizeError());
        s->SetOnNotOverflow(carrier->GetOnNotSizeError());
        return true;
      }
      if (auto* s = NodeOfKind<CcobCall>(statement, McobCall())) {
        s->SetOnOverflow(carrier);
        return true;
      }
      return PutHandlers<CcobString, McobString>(statement, carrier);
    case Kind::OnException:
      if (auto* s = NodeOfKind<CcobCall>(statement, McobCall())) {
        s->SetOnException(carrier);
        return true;
      }
      return PutHandlers<CcobAccept, McobAccept>(statement, carrier) ||
             PutHandlers<CcobAcceptHP, McobAcceptHP>(statement, carrier) ||
             PutHandlers<CcobDisplay, McobDisplay>(statement, carrier) ||
             PutHandlers<CcobACUAccept, McobACUAccept>(statement, carrier) ||
             PutHandlers<CcobModify, McobModify>(statement, carrier) ||
             PutHandlers<CcobACUReceive, McobACUReceive>(statement, carrier) ||
             PutHandlers<CcobACUWait, McobACUWait>(statement, carrier) ||
             PutHandlers<CcobACUMoveTo, McobACUMoveTo>(statement, carrier);
    case Kind::InputError:
      return PutHandlers<CcobAcceptHP, McobAcceptHP>(statement, carrier) ||
             PutHandlers<CcobACUAccept, McobACUAccept>(statement, carrier);
    case Kind::AtEnd:
      return PutHandlers<CcobRead, McobRead>(statement, carrier) ||
             PutHandlers<CcobReturn, McobReturn>(statement, carrier);
    case Kind::InvalidKey:
      return PutHandlers<CcobRead, McobRead>(statement, carrier) ||
             PutHandlers<CcobDelete, McobDelete>(statement, carrier) ||
             PutHandlers<CcobRewrite, McobRewrite>(statement, carrier) ||
             PutHandlers<CcobStart, McobStart>(statement, carrier) ||
             PutHandlers<CcobWrite, McobWrite>(statement, carrier);
    case Kind::AtEndOfPage:
      return PutHandlers<CcobWrite, McobWrite>(statement, carrier);
    default:
      // The ACU ACCEPT keeps the phrases of the kinds the ACU rules add (ON ESCAPE) with the others.
      return PutHandlers<CcobACUAccept, McobACUAccept>(statement, carrier);
  }
}

CExceptionHandlersInfo::Placement Placer = PlaceOnStatement;

}  // namespace

CExceptionHandlersInfo::Placement CExceptionHandlersInfo::DefaultPlacement() { return PlaceOnStatement; }

void CExceptionHandlersInfo::SetPlacement(Placement placement) { Placer = placement; }

void CExceptionHandlersInfo::SetHandlersInfo(CcobArithmetic* carrier, int kind) {
  if (!carrier) return;
  for (CHandlerInfo& h : pending_)
    if (h.carrier == carrier) {
      h.kind = kind;
      return;
    }
  pending_.push_back({carrier, kind});
}

namespace {

bool HasStatements(CSequence* list) { return list != nullptr && !list->IsEmpty(); }

bool NotAfter(const core::FileCoordinate& a, const core::FileCoordinate& b) {
  return a.Line() < b.Line() || (a.Line() == b.Line() && a.Column() <= b.Column());
}

// Whether a phrase starting at `start` was read after the carrier's positive phrase began: the
// carrier is being placed now, so such a phrase was read inside it.
bool ReadWithin(const core::FileCoordinate& start, const CNode* carrier) {
  if (start.IsDefault() || carrier->Start.IsDefault()) return false;
  return start.File() == carrier->Start.File() && NotAfter(carrier->Start, start);
}

}  // namespace

// A nested statement that takes exception phrases reads the NOT phrase that follows it, whatever
// its kind, before the enclosing statement can (one token of look-ahead cannot tell NOT AT END
// from NOT ON EXCEPTION). When the nested statement refuses the phrase, it waits here for the
// enclosing statement whose own pair lacks the NOT phrase: only a pair placed after it, whose
// positive phrase began before it, can be that statement's.
std::vector<CExceptionHandlersInfo::CHandlerInfo>::iterator CExceptionHandlersInfo::RefusedNotPhrase(
    CcobArithmetic* carrier, int kind) {
  if (!HasStatements(carrier->GetOnSizeError()) || HasStatements(carrier->GetOnNotSizeError())) return pending_.end();
  for (auto it = pending_.end(); it != pending_.begin();) {
    --it;
    if (it->refusedBy == nullptr || it->kind != kind || it->carrier == carrier) continue;
    CcobArithmetic* refused = it->carrier;
    if (HasStatements(refused->GetOnSizeError()) || !HasStatements(refused->GetOnNotSizeError())) continue;
    if (ReadWithin(refused->GetOnNotSizeError()->Start, carrier)) return it;
  }
  return pending_.end();
}

bool CExceptionHandlersInfo::TryToPlaceHandler(CNode* statement) {
  if (!statement || !current_ || !Placer) return false;
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->carrier != current_) continue;
    CcobArithmetic* carrier = it->carrier;
    const int kind = it->kind;
    auto adopted = RefusedNotPhrase(carrier, kind);
    CSequence* ownNot = carrier->GetOnNotSizeError();
    const core::FileCoordinate ownEnd = carrier->End;
    if (adopted != pending_.end()) {
      CSequence* notPhrase = adopted->carrier->GetOnNotSizeError();
      carrier->SetOnNotSizeError(notPhrase);
      if (!notPhrase->End.IsDefault() && !carrier->End.IsDefault() && NotAfter(carrier->End, notPhrase->End))
        carrier->End = notPhrase->End;
    }
    if (!Placer(statement, carrier, kind)) {
      carrier->SetOnNotSizeError(ownNot);
      carrier->End = ownEnd;
      it->refusedBy = statement;
      return false;
    }
    CcobArithmetic* adoptedCarrier = adopted != pending_.end() ? adopted->carrier : nullptr;
    std::erase_if(pending_, [&](const CHandlerInfo& h) { return h.carrier == carrier || h.carrier == adoptedCarrier; });
    current_ = nullptr;
    return true;
  }
  return false;
}

void CExceptionHandlersInfo::ReportRefused() {
  for (const CHandlerInfo& h : pending_)
    if (h.refusedBy != nullptr) {
      const CSequence* notPhrase = h.carrier->GetOnNotSizeError();
      const CNode* at = HasStatements(h.carrier->GetOnNotSizeError()) && !HasStatements(h.carrier->GetOnSizeError())
                            ? static_cast<const CNode*>(notPhrase)
                            : h.carrier;
      ErrorTable->Error(at, 8000);
    }
  std::erase_if(pending_, [](const CHandlerInfo& h) { return h.refusedBy != nullptr; });
}

void CExceptionHandlersInfo::Forget(CcobArithmetic* carrier) {
  std::erase_if(pending_, [carrier](const CHandlerInfo& h) { return h.carrier == carrier; });
  if (current_ == carrier) current_ = nullptr;
}

void CExceptionHandlersInfo::Reset() {
  pending_.clear();
  current_ = nullptr;
}

void SetHandlers(CNode* handlers, NodeRef& first, NodeRef& second) {
  auto* carrier = NodeOfKind<CcobArithmetic>(handlers, McobArithmetic());
  if (carrier == nullptr) return;
  first.SetNode(carrier->GetOnSizeError());
  second.SetNode(carrier->GetOnNotSizeError());
  ExceptionHandlersInfo.Forget(carrier);
}
