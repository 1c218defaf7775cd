#pragma once
#include <string_view>

#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

class CcobConst;

// Literals as the rules read them.

// False when the shift-out and shift-in codes of the literal do not balance.
bool CheckSOSI(const String& text);
// A nonnumeric literal as scanned ("..." or '...', quotes inside doubled) becomes its contents:
// the delimiters go and each doubled delimiter stands once. Other forms (hexadecimal, national,
// an unterminated literal) keep their text as written.
void CorrectConst(CcobConst* constant);
// The contents CorrectConst gives a literal written as `written`.
String LiteralContents(std::string_view written);
// MACRO (name): a data name reference to the name, spanned at the macro word.
CNode* CreateMacroVar(const String& macroWord, const String& name, const core::FileCoordinate& position);
