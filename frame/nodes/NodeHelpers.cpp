/*
 * Puts numbered marks on nodes and reads one back, treating a null node as unmarked.
 */
#include "frame/nodes/NodeCasts.h"

void SetAttribute3(CNode* node) {
  if (node) node->SetAttribute(3);
}

void SetAttribute7(CNode* node) {
  if (node) node->SetAttribute(7);
}

void SetAttribute19(CNode* node) {
  if (node) node->SetAttribute(19);
}

bool GetAttribute19(CNode* node) { return node && node->GetAttribute(19); }
