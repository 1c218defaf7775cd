#pragma once
#include "corelib/CNode.h"
#include "corelib/String.h"

class CcobParagraph;

// Procedure-division assembly: the division node and the implicit paragraphs that receive the
// sentences written before a header. Implicit names begin with '_'.

// The division built around the given (empty) section list.
CNode* CreateProcedureDivision(CNode* sections);
// A new implicit paragraph for the section of that name ("_Par" followed by the name when it
// begins with '_', else "_Par_" and the name). The section, when given, is not changed.
CcobParagraph* GetImplicitPara(const String& sectionName, CNode* section);
bool IsImplicitParaName(const String& name);
