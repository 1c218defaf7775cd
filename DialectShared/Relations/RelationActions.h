#pragma once
#include "frame/parser/CCobolParser.h"

// The actions of the relation rules (Relations.grammar) that no shared action does, given with
// their HP / ACU numbers.
namespace relations {

void RelationObject(CCobolParser& p);                 // 504: the object, NOT IS around the relation
void OperatorNotEqualSign(CCobolParser& p);           // 505 / 580: <>
void OperatorNotGreaterOrEqualSign(CCobolParser& p);  // 510 / 582: NOT >=
void OperatorNotLessOrEqualSign(CCobolParser& p);     // 511 / 583: NOT <=
void OperatorNotNotEqualSign(CCobolParser& p);        // 512: NOT <>
void AbbreviatedRelation(CCobolParser& p);            // 514: the object, NOT IS around it

}  // namespace relations
