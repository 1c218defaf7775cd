#pragma once
#include "frame/parser/CCobolParser.h"

// The actions of the INSPECT statement without CONVERTING (the ICL numbers beside each).
namespace inspect {

void ReplacingAfterTallying(CCobolParser& p);  // 540: the REPLACING phrase after TALLYING
void ReplacingStatement(CCobolParser& p);      // 541: INSPECT ... REPLACING, with no counters

}  // namespace inspect
