/*
 * Gives nodes their source spans by copying, merging or deriving them from the last syntax error.
 * NoteSyntaxErrorPosition leaves that error in file-wide state which ConnectErrNode reads, so it
 * has to run before the error node is connected.
 */
#include "dialectcore/Connections.h"

#include "dialectcore/ScannerState.h"

namespace {
core::FileCoordinate LastErrorAt;  // node form

// Node form orders by file, then line, then column.
bool Before(const core::FileCoordinate& a, const core::FileCoordinate& b) {
  if (a.File() != b.File()) return a.File() < b.File();
  if (a.Line() != b.Line()) return a.Line() < b.Line();
  return a.Column() < b.Column();
}
}  // namespace

CNode* SetImplicitConnection(CNode* node, core::FileCoordinate position) {
  if (!node) return node;
  node->Start = position;
  node->End = position;
  node->SetCreatedBy(2);
  return node;
}

void NoteSyntaxErrorPosition(core::FileCoordinate messagePosition) {
  if (messagePosition.IsDefault()) {
    LastErrorAt = core::FileCoordinate();
    return;
  }
  LastErrorAt = core::FileCoordinate(messagePosition.File(), messagePosition.Line() - 1,
                                     messagePosition.Column() - 1);
}

CNode* ConnectErrNode(CNode* node) {
  if (!node) return node;
  // The sync tokens are kept in the scanner's counting, two lines ahead of node form.
  core::FileCoordinate sync;
  if (LastSyncToken.Line() > 0)
    sync = core::FileCoordinate(LastSyncToken.File(), LastSyncToken.Line() - 2, LastSyncToken.Column());
  core::FileCoordinate start = LastErrorAt.IsDefault() ? sync : LastErrorAt;
  core::FileCoordinate end = sync.IsDefault() || Before(sync, start) ? start : sync;
  node->Start = start;
  node->End = end;
  return node;
}

CNode* ConnectErrNode(CNode* node, CNode* type) {
  ConnectErrNode(node);
  if (type && node) CopyConnection(type, node);
  return node;
}

CNode* CopyConnection(CNode* to, const CNode* from) {
  if (!to || !from) return to;
  to->Start = from->Start;
  to->End = from->End;
  return to;
}

CSequence* AddConnectedList(CSequence* to, CSequence* from) {
  // Adding a sequence to itself would never end, as each element taken from the front would return
  // at the back.
  if (!to || !from || to == from) return to;
  while (NodeRef* link = from->First()) {
    CNode* item = link->GetNode();
    from->KillItem(link);
    to->AddNext(item);
    if (!item) continue;
    // Default positions never widen the span; a default bound in the target is replaced by the
    // first real one found.
    if (!item->Start.IsDefault() && (to->Start.IsDefault() || Before(item->Start, to->Start)))
      to->Start = item->Start;
    if (!item->End.IsDefault() && (to->End.IsDefault() || Before(to->End, item->End))) to->End = item->End;
  }
  return to;
}
