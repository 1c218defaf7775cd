/*
 * Fills in a missing source span; a null extension, or one that is its own node, is left alone.
 */
#include "dialectcore/ExtensionFinalize.h"

#include "dialectcore/Connections.h"
#include "nodemodel/Nodes.h"

void FinalizeExtension(CcobExtension* extension) {
  if (extension == nullptr) return;
  CNode* node = extension->GetNode();
  if (node != nullptr && node != extension && node->Start.IsDefault()) CopyConnection(node, extension);
}
