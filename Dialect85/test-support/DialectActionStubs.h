#pragma once
#include "frame/parser/CCobolParser.h"

// Dialect actions for the test grammars of the shared rules (DialectActionStubs.cpp).
namespace dialect_stub {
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
}  // namespace dialect_stub
