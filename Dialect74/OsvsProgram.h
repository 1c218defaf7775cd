#pragma once
#include "frame/parser/CCobolParser.h"

// The OSVS actions of the program structure (OsvsProgram.grammar).
namespace osvs {

// 261, 268, 270: the COBOL-85 paragraph actions, then the start of an implicit paragraph (one
// without a header) set where its first sentence starts, in the first column of area A.
void SentenceOfParagraph(CCobolParser& p);
void SentenceToImplicitParagraph(CCobolParser& p);
void CloseProcedureDivision(CCobolParser& p);

// 520, 521: the program name from PROGRAM-ID (a word, a literal), as the COBOL-85 actions take it,
// into the identification division of the program.
void ProgramIdWord(CCobolParser& p);
void ProgramIdLiteral(CCobolParser& p);

// 280 to 283: USE FOR DEBUGGING and its targets.
void UseForDebugging(CCobolParser& p);
void DebuggingTarget(CCobolParser& p);
void DebuggedItem(CCobolParser& p);
void DebuggedProcedures(CCobolParser& p);

}  // namespace osvs
