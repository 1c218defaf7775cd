#pragma once
// Checked casts and kind functions of the node classes, and the node attribute helpers.
#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"
#include "frame/nodes/AbandonAnalysis.h"
#include "nodemodel/Nodes.h"

// Returns node as a T after checking its kind. A null node passes without any call. A node of
// another kind is reported through `_CL_ASSERT` with the cast's header, line and text and then
// abandons the analysis by throwing kAbandonAnalysis, so that no caller ever receives a pointer of
// the wrong class. CoreLib debugging does not skip the test: a skipped test would hand on the
// wrong pointer, and a refusal without its report would end the analysis without a word.
template <class T>
T* CheckedNodeCast(CNode* node, int kind, const char* header, int line, const char* text) {
  if (!node) return nullptr;
  if (node->IsKindOf(kind)) return static_cast<T*>(node);
  _CL_ASSERT(header, line, text);
  throw kAbandonAnalysis;
}

// ToCcobProgram(CNode*), ..., RefToCcobDeclare(NodeRef*), RefToCcobRange(NodeRef*).
#include "nodemodel/NodeCasts.inc"

// Kinds that the rules test by number; the classes behind them are NodeModel's.
inline int KindAreaAStatement() { return McobAreaAItem(); }
inline int KindControlSection() { return McobControlSection(); }

// Node marks: 19 for a node built by an error production, 3 for the declaration of an INDEXED BY
// name that a copy context renamed, 7 for the NEXT SENTENCE that an ICL ELSE without statements
// stands for. A null node is left alone (and reads as unmarked).
void SetAttribute3(CNode* node);
void SetAttribute7(CNode* node);
void SetAttribute19(CNode* node);
bool GetAttribute19(CNode* node);
