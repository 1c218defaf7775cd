#pragma once
#include <vector>

#include "corelib/CNode.h"

class CcobArithmetic;

// The exception phrases (AT END, INVALID KEY, ON SIZE ERROR, ...) of the statement being read:
// each pair of phrases registers its carrier when it ends; the statement rule names the carrier
// it took and asks for the handlers to be placed on its statement.
class CExceptionHandlersInfo {
 public:
  class CHandlerInfo {
   public:
    enum HType { AtEnd = 0, AtEndOfPage = 1, InvalidKey = 2, OnException = 3, OnOverflow = 4, OnSizeError = 5, InputError = 6 };
    CcobArithmetic* carrier = nullptr;
    int kind = AtEnd;
    // The statement that could not take the carrier: its NOT phrase may still belong to an
    // enclosing statement of the kind (READ F AT END DISPLAY X NOT AT END ...).
    CNode* refusedBy = nullptr;
  };

  // How a carrier of a kind is put on a statement. It answers false when the statement takes no
  // handler of that kind. The default puts each kind where the statement classes keep it (the
  // size-error lists, the overflow lists of UNSTRING, or the carrier as the statement's handlers).
  using Placement = bool (*)(CNode* statement, CcobArithmetic* carrier, int kind);
  static void SetPlacement(Placement placement);
  static Placement DefaultPlacement();

  void SetHandlersInfo(CcobArithmetic* carrier, int kind);
  void SetCurrentHandler(CcobArithmetic* carrier) { current_ = carrier; }
  // Places the current carrier on the statement with the kind it was registered with; false
  // (nothing placed, the registration kept) when there is no carrier, no registration of it or
  // no placement. A carrier of only a positive phrase first takes the NOT phrase of its kind that
  // a statement nested in that phrase read and could not take.
  bool TryToPlaceHandler(CNode* statement);
  // Posts "not allowed here" (8000) at each phrase that its statement could not take and no
  // enclosing statement took, and forgets it: the phrase's statements are in no tree.
  void ReportRefused();
  // Forgets the registration of a carrier that its statement took by other means.
  void Forget(CcobArithmetic* carrier);
  // The registrations not yet placed.
  const std::vector<CHandlerInfo>& Pending() const { return pending_; }
  void Reset();

 private:
  std::vector<CHandlerInfo>::iterator RefusedNotPhrase(CcobArithmetic* carrier, int kind);

  std::vector<CHandlerInfo> pending_;
  CcobArithmetic* current_ = nullptr;
};

extern CExceptionHandlersInfo ExceptionHandlersInfo;

// Puts the two lists of a pair of phrases (the carrier handlers) in two references, the
// positive phrase in first and the NOT phrase in second, and forgets the carrier's registration,
// so that no later statement takes it. A node that is no carrier leaves both references alone.
void SetHandlers(CNode* handlers, NodeRef& first, NodeRef& second);
