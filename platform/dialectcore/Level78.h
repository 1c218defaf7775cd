#pragma once
#include <string_view>

#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"
#include "dialectcore/NameScreen.h"

// The level-78 constants of the analysis (ACU): a name declared by a 78 entry stands for its value
// from that entry on. The scanner asks for the names, the rules for the values; the table is
// emptied at the start of every analysis (ResetRunState).

// Enters the constant named by a 78 entry with its value (the first value of its VALUE clause, a
// node of the tree); a name declared again takes the new value. An empty name or a null value
// enters nothing.
void DeclareConst78(const String& name, CNode* value);
// True for the name of a constant declared so far (letter case does not count).
bool IsConst78(const char* name);
// The sizes and first letters of the constants' names.
extern NameScreen Const78Names;
// IsConst78 past that test.
bool LookUpConst78(std::string_view name);
// The same for a text without its own terminator (the scanner's word).
inline bool IsConst78(std::string_view name) { return Const78Names.MayHold(name) && LookUpConst78(name); }
// A copy of the constant's value, so that each use stands in the tree as a node of its own; null
// for a name that is no constant.
CNode* GetConst78Value(const String& name);
// The picture string with each constant name inside parentheses replaced by the constant's text:
// X(MAX-LEN) with 78 MAX-LEN VALUE 80 is X(80). Names that are no constant, and constants whose
// value is no literal, stay as written. When `constants` is not null, each constant used is
// appended to it (a copy of its value, in the order of the picture).
// Every data entry's picture asks: without constants declared it is the text as written (moved
// through, not copied), with no call.
String SubstitutePicture78(core::FileCoordinate start, const String& picture, CSequence* constants);
inline String ProcessPicture78(core::FileCoordinate start, String picture, CSequence* constants) {
  if (Const78Names.Empty()) return picture;
  return SubstitutePicture78(start, picture, constants);
}
// Forgets every constant.
void ClearConst78();
