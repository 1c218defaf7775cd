#pragma once
#include "frame/parser/CCobolParser.h"

// The actions of IdmsRules. Each grammar that includes the rule set maps its own action numbers
// to these functions (the Siemens numbers are given beside each).
namespace idms {

// INQUIRE MAP map IF condition THEN statements [ELSE statements]
void InquireMapStatement(CCobolParser& p);   // 567
void InquireMapCondition(CCobolParser& p);   // 568
void InquireMapThen(CCobolParser& p);        // 569
void InquireMapElse(CCobolParser& p);        // 570

// The map-state conditions of INQUIRE MAP.
void InputTest(CCobolParser& p);             // 571
void InputUnformatted(CCobolParser& p);      // 572
void InputTruncated(CCobolParser& p);        // 573
void InputChanged(CCobolParser& p);          // 574
void InputExtraneous(CCobolParser& p);       // 575
void CursorTest(CCobolParser& p);            // 576
void MapField(CCobolParser& p);              // 577
void CurrentFieldTest(CCobolParser& p);      // 578
void ScopedFieldTest(CCobolParser& p);       // 579
void AllButFieldTest(CCobolParser& p);       // 580
void AllButCurrent(CCobolParser& p);         // 581
void NamedFieldTest(CCobolParser& p);        // 582
void DataYes(CCobolParser& p);               // 583
void DataNo(CCobolParser& p);                // 584
void DataErase(CCobolParser& p);             // 585
void DataTruncated(CCobolParser& p);         // 586
void DataIdentical(CCobolParser& p);         // 587
void DataDifferent(CCobolParser& p);         // 588
void EditError(CCobolParser& p);             // 589
void EditCorrect(CCobolParser& p);           // 590

// identifier [NOT] MEMBER, and the class condition with its IDMS form IS [NOT] EMPTY.
void MemberCondition(CCobolParser& p);       // 591
void ClassCondition(CCobolParser& p);        // 597
void EmptyCondition(CCobolParser& p);        // 598

// IF: an IDMS IF when its condition is an IDMS condition, a COBOL IF otherwise. The END-IF form
// (595) is the shared terminator action.
void IfHead(CCobolParser& p);                // 592
void IfThen(CCobolParser& p);                // 593
void IfElse(CCobolParser& p);                // 594
void IfElseNextSentence(CCobolParser& p);    // 596

}  // namespace idms
