#pragma once
#include "frame/parser/CCobolParser.h"

// Rules of DialectRules.cpp that a dialect's own actions build on (the rest are reached through
// the dialects' action maps only).
namespace d85 {

// environment_division: the division node ($$), its configuration section ($last) and its
// input-output section ($last, when it is one).
void EnvironmentDivisionStart(CCobolParser& p);
void DivisionConfigurationSection(CCobolParser& p);
void DivisionIOSection(CCobolParser& p);

// identification_division (the shared 222, Program.cpp): the program's identification division.
void IdentificationDivisionHeader(CCobolParser& p);

}  // namespace d85
