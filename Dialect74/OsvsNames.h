/*
 * Parser actions that leave their results in the rule's value or in shared state.
 */
#pragma once
#include "frame/parser/CCobolParser.h"

// The OSVS actions of names and literals (OsvsNames.grammar).
namespace osvs {

void ComputerName(CCobolParser& p);            // 54
// A relative subscript such as I + 1 becomes one list entry.
void Subscripts(CCobolParser& p);              // 56
void ProcedureNameWords(CCobolParser& p);      // 57
void RenamesNames(CCobolParser& p);            // 63
void RenamesOperand(CCobolParser& p);          // 64
void HostIdentifier(CCobolParser& p);          // 485
void NonnumericLiteral(CCobolParser& p);       // 515
// An operator that already has text keeps it.
void RelationalOperatorText(CCobolParser& p);  // 518

}  // namespace osvs
