#pragma once
#include "frame/parser/CCobolParser.h"

// STAND-INS for the Siemens and IDMS actions not written yet (SiemensStandIns.cpp); the test
// grammars of the shared rules map them as well.
namespace siemens_standin {
void NodeOfFirst(CCobolParser& p);
void Unchanged(CCobolParser& p);
void NoStatement(CCobolParser& p);
void GobackStatement(CCobolParser& p);
void Identifier(CCobolParser& p);
void SpecialNameOfWord(CCobolParser& p);
void RecordingMode(CCobolParser& p);
void AcceptedParagraph(CCobolParser& p);
void AcceptStatementEnd(CCobolParser& p);
void ByValueArgument(CCobolParser& p);
void IfCondition(CCobolParser& p);
void IfThen(CCobolParser& p);
void IfElse(CCobolParser& p);
void IfEnd(CCobolParser& p);
}  // namespace siemens_standin
