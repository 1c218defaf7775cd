#include "dialectcore/ExceptionHandlers.h"

CExceptionHandlersInfo ExceptionHandlersInfo;

namespace {
CExceptionHandlersInfo::Placement Placer = nullptr;
}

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

void CExceptionHandlersInfo::Reset() {
  pending_.clear();
  current_ = nullptr;
}
