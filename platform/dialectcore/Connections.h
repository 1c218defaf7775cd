#pragma once
#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"

// Source spans of nodes (node form: lines from 0). Each returns its node for chaining; a null
// node is passed through untouched. Inline: the rules set a span for most nodes they make.
inline CNode* SetNodeConnection(CNode* node, core::FileCoordinate start, core::FileCoordinate end) {
  if (!node) return node;
  node->Start = start;
  node->End = end;
  return node;
}
inline CNode* SetNodeEndConnection(CNode* node, core::FileCoordinate end) {
  if (node) node->End = end;
  return node;
}
// A node the analysis made itself (not written in the source) at one position.
CNode* SetImplicitConnection(CNode* node, core::FileCoordinate position);
// A node made by an error production: it spans from the last syntax error to the token at which
// recovery resumed (the last sync token), or just the error position when that comes first.
CNode* ConnectErrNode(CNode* node);
CNode* ConnectErrNode(CNode* node, CNode* type);
// `to` takes the span of `from`.
CNode* CopyConnection(CNode* to, const CNode* from);
// Appends the elements of `from` to `to` and widens `to`'s span over them; `from` is left empty.
CSequence* AddConnectedList(CSequence* to, CSequence* from);

// The position (message form) of the last syntax error, kept for ConnectErrNode.
void NoteSyntaxErrorPosition(core::FileCoordinate messagePosition);
