#pragma once
#include <initializer_list>

#include "Dialect85/RuleAccess.h"
#include "frame/nodes/NodeCasts.h"
#include "grammars/acu/AcuParser.h"
#include "nodemodel/Nodes.h"

// The screen-options protocol of the ACU statements that carry screen phrases (ACCEPT, DISPLAY,
// DESTROY, INQUIRE, MODIFY). While such a statement is read, its phrases write into one
// CcobScreenOptions node, the parser's `CurrentScreenOptions`. A statement may stand inside the
// exception phrases of another one whose options are still open, so each statement parks the
// outer options in its own node for the time it is read:
//
// - OpenScreenOptions (the statement's first action, its node already in $$): the value of
//   `CurrentScreenOptions`, when not null, is parked in the node (its SetOptions), and a fresh
//   CcobScreenOptions is installed.
// - CloseScreenOptions (the statement's last action): the parked value is taken back from the
//   node. When at least one value $2..$last of the production has one of the `carriers` symbols
//   (the option lists that wrote into the options) and the options object exists, the object is
//   spanned from the first to the last of them and attached to the node; otherwise the node gets
//   no options node and the unused object is freed. Then the parked value is put back in
//   `CurrentScreenOptions`.
//
// No setter is ever called on a null options object: a statement that found the member null
// restores null, and one whose options were lost meanwhile attaches nothing. With a null node
// (its allocation failed) neither helper changes anything, so the outer options stay in place.
//
// Screen entries of the SCREEN SECTION do not park: their first action installs a fresh object
// and their last sets the member to null (AcuScreens.cpp).
namespace acu {

template <class Owner>
void OpenScreenOptions(AcuParser& p, Owner* owner) {
  if (owner == nullptr) return;
  if (p.CurrentScreenOptions != nullptr) owner->SetOptions(p.CurrentScreenOptions);
  p.CurrentScreenOptions = new CcobScreenOptions();
}

// The options of the production being reduced, spanned over the values of the carrier symbols,
// or null when none of $2..$last has one (or there is no options object).
CcobScreenOptions* GivenScreenOptions(AcuParser& p, std::initializer_list<const d85::SymbolName*> carriers);

template <class Owner>
void CloseScreenOptions(AcuParser& p, Owner* owner, std::initializer_list<const d85::SymbolName*> carriers) {
  if (owner == nullptr) return;
  CcobScreenOptions* parked = ToCcobScreenOptions(owner->GetOptions());
  CcobScreenOptions* given = GivenScreenOptions(p, carriers);
  owner->SetOptions(given);
  // Options that no phrase carried are held by the parser alone (every other holder took them
  // from it and gave them back, or installed fresh ones after): most statements have none, so
  // their room goes to the next statement's options.
  if (given == nullptr && p.CurrentScreenOptions != parked) delete p.CurrentScreenOptions;
  p.CurrentScreenOptions = parked;
}

// Appends $last to the property list of the options being collected (612, 613, 681, 682; the
// DISPLAY lists use it too); $$ := null.
void AppendScreenProperty(AcuParser& p);

}  // namespace acu
