#include "dialectcore/ExceptionHandlers.h"

#include <vector>

#include "nodemodel/Nodes.h"

CExceptionHandlersInfo ExceptionHandlersInfo;

namespace {

using Kind = CExceptionHandlersInfo::CHandlerInfo::HType;

// The size-error statements take the two lists; the others the carrier itself, whose two lists
// hold the positive and the NOT phrase.
template <class Statement>
bool PutSizeError(CNode* statement, CcobArithmetic* carrier) {
  auto* s = dynamic_cast<Statement*>(statement);
  if (s == nullptr) return false;
  s->SetOnSizeError(carrier->GetOnSizeError());
  s->SetOnNotSizeError(carrier->GetOnNotSizeError());
  return true;
}

template <class Statement>
bool PutHandlers(CNode* statement, CcobArithmetic* carrier) {
  auto* s = dynamic_cast<Statement*>(statement);
  if (s == nullptr) return false;
  s->SetHandlers(carrier);
  return true;
}

// Which statement takes which kind of handler, and where it keeps it.
bool PlaceOnStatement(CNode* statement, CcobArithmetic* carrier, int kind) {
  // The SCREEN SIZE of an ACU DISPLAY keeps the phrases of its conditional form, of any kind.
  if (PutHandlers<CcobACUDisplayScrSize>(statement, carrier)) return true;
  switch (kind) {
    case Kind::OnSizeError:
      return PutSizeError<CcobAdd>(statement, carrier) || PutSizeError<CcobAddCorresponding>(statement, carrier) ||
             PutSizeError<CcobSubtract>(statement, carrier) ||
             PutSizeError<CcobSubtractCorresponding>(statement, carrier) ||
             PutSizeError<CcobMultiply>(statement, carrier) || PutSizeError<CcobDivide>(statement, carrier) ||
             PutHandlers<CcobCompute>(statement, carrier);
    case Kind::OnOverflow:
      if (auto* s = dynamic_cast<CcobUnstring*>(statement)) {
        s->SetOnOverflow(carrier->GetOnSizeError());
        s->SetOnNotOverflow(carrier->GetOnNotSizeError());
        return true;
      }
      if (auto* s = dynamic_cast<CcobCall*>(statement)) {
        s->SetOnOverflow(carrier);
        return true;
      }
      return PutHandlers<CcobString>(statement, carrier);
    case Kind::OnException:
      if (auto* s = dynamic_cast<CcobCall*>(statement)) {
        s->SetOnException(carrier);
        return true;
      }
      return PutHandlers<CcobAccept>(statement, carrier) || PutHandlers<CcobAcceptHP>(statement, carrier) ||
             PutHandlers<CcobDisplay>(statement, carrier) || PutHandlers<CcobACUAccept>(statement, carrier) ||
             PutHandlers<CcobModify>(statement, carrier) || PutHandlers<CcobACUReceive>(statement, carrier) ||
             PutHandlers<CcobACUWait>(statement, carrier) || PutHandlers<CcobACUMoveTo>(statement, carrier);
    case Kind::InputError:
      return PutHandlers<CcobAcceptHP>(statement, carrier) || PutHandlers<CcobACUAccept>(statement, carrier);
    case Kind::AtEnd:
      return PutHandlers<CcobRead>(statement, carrier) || PutHandlers<CcobReturn>(statement, carrier);
    case Kind::InvalidKey:
      return PutHandlers<CcobRead>(statement, carrier) || PutHandlers<CcobDelete>(statement, carrier) ||
             PutHandlers<CcobRewrite>(statement, carrier) || PutHandlers<CcobStart>(statement, carrier) ||
             PutHandlers<CcobWrite>(statement, carrier);
    case Kind::AtEndOfPage:
      return PutHandlers<CcobWrite>(statement, carrier);
    default:
      // The ACU ACCEPT keeps the phrases of the kinds the ACU rules add (ON ESCAPE) with the others.
      return PutHandlers<CcobACUAccept>(statement, carrier);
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

bool CExceptionHandlersInfo::TryToPlaceHandler(CNode* statement) {
  if (!statement || !current_ || !Placer) return false;
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->carrier != current_) continue;
    if (!Placer(statement, it->carrier, it->kind)) return false;
    pending_.erase(it);
    current_ = nullptr;
    return true;
  }
  return false;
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
  auto* carrier = dynamic_cast<CcobArithmetic*>(handlers);
  if (carrier == nullptr) return;
  first.SetNode(carrier->GetOnSizeError());
  second.SetNode(carrier->GetOnNotSizeError());
  ExceptionHandlersInfo.Forget(carrier);
}
