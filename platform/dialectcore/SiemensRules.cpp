/*
 * Wraps FindDeclaration's result in a new node, either a named variable or a bare link.
 */
#include "dialectcore/SiemensRules.h"

#include "dialectcore/Declarations.h"
#include "dialectcore/NameResolution.h"
#include "nodemodel/Nodes.h"

CNode* GetDeclare(const String& name, CNode* context) {
  (void)context;
  auto* var = new CcobVar(SharedLinkTo(FindDeclaration(name)), false);
  // Set even when no declaration was found.
  var->Text = name;
  return var;
}

NodeRef* FindDeclare(const String& name, CNode* context) {
  (void)context;
  return new NodeRef(FindDeclaration(name));
}
