#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "corelib/CNode.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"

// The level-78 constants of the analysis (ACU): a name declared by a 78 entry stands for its value
// from that entry on. The scanner asks for the names, the rules for the values; the table is
// emptied at the start of every analysis (ResetRunState).

// Enters the constant named by a 78 entry with its value (the first value of its VALUE clause, a
// node of the tree); a name declared again takes the new value. An empty name or a null value
// enters nothing.
void DeclareConst78(const String& name, CNode* value);
// True for the name of a constant declared so far (letter case does not count).
bool IsConst78(const char* name);
// The sizes of the constants' names: bit n for n bytes, names of 63 bytes and more share bit 63.
// The scanner asks IsConst78 about every identifier and most programs declare no constant, so
// the first test stands where it is asked.
extern std::uint64_t Const78Sizes;
// IsConst78 past that test.
bool LookUpConst78(std::string_view name);
// The same for a text without its own terminator (the scanner's word).
inline bool IsConst78(std::string_view name) {
  const std::size_t size = name.size();
  if (((Const78Sizes >> (size < 63 ? size : 63)) & 1) == 0) return false;
  return LookUpConst78(name);
}
// A copy of the constant's value, so that each use stands in the tree as a node of its own; null
// for a name that is no constant.
CNode* GetConst78Value(const String& name);
// The picture string with each constant name inside parentheses replaced by the constant's text:
// X(MAX-LEN) with 78 MAX-LEN VALUE 80 is X(80). Names that are no constant, and constants whose
// value is no literal, stay as written. When `constants` is not null, each constant used is
// appended to it (a copy of its value, in the order of the picture).
String ProcessPicture78(core::FileCoordinate start, const String& picture, CSequence* constants);
// Forgets every constant.
void ClearConst78();
