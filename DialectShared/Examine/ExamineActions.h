#pragma once
#include "frame/parser/CCobolParser.h"

// The actions of the EXAMINE rules (Examine.grammar), given with their HP numbers.
namespace examine {

void ExamineStatement(CCobolParser& p);  // 553: the statement, before its identifier
void ExaminedItem(CCobolParser& p);      // 554
void Tallying(CCobolParser& p);          // 555
void UntilFirst(CCobolParser& p);        // 556: Mode 2
void All(CCobolParser& p);               // 557, 561: Mode 1
void Leading(CCobolParser& p);           // 558: Mode 3
void SearchedLiteral(CCobolParser& p);   // 559: the literal after the mode
void ReplacingLiteral(CCobolParser& p);  // 560: the literal after BY
void First(CCobolParser& p);             // 562: Mode 0

}  // namespace examine
