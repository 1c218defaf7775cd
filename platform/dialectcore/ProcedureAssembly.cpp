/*
 * Wraps section lists and implicit paragraphs in new nodes; a shared name prefix marks the
 * paragraphs.
 */
#include "dialectcore/ProcedureAssembly.h"

#include "nodemodel/Nodes.h"

CNode* CreateProcedureDivision(CNode* sections) {
  // Null or a node of another kind gives way to a new list.
  CSequence* list = sections != nullptr && sections->IsKindOf(CNode::iFamily + 1) ? static_cast<CSequence*>(sections)
                                                                                   : new CSequence();
  return new CcobProcedureDivision(list);
}

CcobParagraph* GetImplicitPara(const String& sectionName, CNode* section) {
  (void)section;
  const bool implicitSection = !sectionName.empty() && sectionName[0] == '_';
  // One underscore either way: "S1" and "_S1" both give "_Par_S1".
  const String name = String(std::string(implicitSection ? "_Par" : "_Par_") + sectionName.str());
  return new CcobParagraph(name, new CSequence());
}

bool IsImplicitParaName(const String& name) { return name.StartsWith("_Par"); }
