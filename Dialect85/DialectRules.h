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

// The program name of PROGRAM-ID (DialectRules.cpp, ACU 584 and 585), a word or a literal.
void ProgramIdWord(CCobolParser& p);
void ProgramIdLiteral(CCobolParser& p);

// The paragraph steps of the procedure division (Procedure.cpp), which the OSVS rules follow with
// a correction of their own: a sentence into the current paragraph (246, 252) and the end of the
// division (254).
void SentenceOfParagraph(CCobolParser& p);
void SentenceToCurrentParagraph(CCobolParser& p);
void CloseProcedureDivision(CCobolParser& p);

// A RENAMES operand whose names are in strs already (Names.cpp; the OSVS rule puts them there
// from the qualified name it has read): resolved in the entry's copy context as 230 does.
void RenamesNamesInList(CCobolParser& p);

}  // namespace d85
