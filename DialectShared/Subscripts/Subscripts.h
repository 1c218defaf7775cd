#pragma once
#include "frame/parser/CCobolParser.h"

// The actions of the restricted subscript list (the ICL numbers beside each). $$ is the
// CcobIdentifierInfo of the subscripted name.
namespace subscripts {

void FirstSubscript(CCobolParser& p);   // 524: the index list begins with the first expression
void NextSubscript(CCobolParser& p);    // 525: a literal or identifier appended
void PlusOffset(CCobolParser& p);       // 526: the sign of the offset that follows is +
void MinusOffset(CCobolParser& p);      // 527: ... is -
void OffsetSubscript(CCobolParser& p);  // 528: identifier +/- literal appended as one operation
// A word standing for the subscript 1 (HP 521: ALL; ACU 499: * and INDEX), appended to the list,
// which it starts when it is the first.
void UnitSubscript(CCobolParser& p);

}  // namespace subscripts
