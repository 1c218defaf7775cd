#pragma once
#include <string_view>

#include "corelib/CNode.h"
#include "corelib/Containers.h"
#include "corelib/FileCoordinate.h"
#include "corelib/String.h"
#include "dialectcore/NameScreen.h"

class CcobDeclare;
class CcobFileControl;
class CcobVar;

// Declaration processing of the data division: the clause record `ddInfo` becomes a declaration
// (`CcobDeclare`) on the declaration stack, and every named declaration enters the name table
// through which REDEFINES, RENAMES and FD entries find what they refer to.

// Resets the clause record for a new entry; false (the record is still reset, at level 0) when
// the text is no level number 1-49, 66, 77, 78 or 88.
bool InitDDClauses(std::string_view levelText);
inline bool InitDDClauses(const String& levelText) { return InitDDClauses(levelText.view()); }
// A level number scanned as a word: full-width digits (the two-byte forms) become ASCII digits.
String DBCSWhole(const String& text);

// The declaration of the entry in the clause record, pushed on `DeclStack` at the record's level.
// An 88 entry is typed by a `CcobConditionalName` of its values, a 66 entry by its `CcobRenames`,
// every other entry by a `CcobDataItem` holding its clauses.
CcobDeclare* ProcessDDClauses(core::FileCoordinate start, core::FileCoordinate end);
CcobDeclare* ProcessDDClauses();

// The character string of a picture token, without the word PIC or PICTURE and an IS after it;
// a text that does not begin with one of those words is returned as it is.
String CutPicture(const String& pictureToken);

// The name table: one run's declarations by name, case-blind. A declaration without a name or
// named FILLER is not entered.
void AddInDeclarationTable(CNode* declaration);
// The latest declaration of that name, or null.
CcobDeclare* FindDeclaration(const String& name);
// The sizes and first letters of the special declarations' names.
extern NameScreen SpecialNames;
// FindSpecialDeclare past that test.
CcobDeclare* LookUpSpecialDeclare(std::string_view name);
// The latest declaration of that name that no data description entry made (a SPECIAL-NAMES
// entry: a switch, a COM class, ...), or null; for a text the caller holds too.
inline CcobDeclare* FindSpecialDeclare(std::string_view name) {
  return SpecialNames.MayHold(name) ? LookUpSpecialDeclare(name) : nullptr;
}
inline CcobDeclare* FindSpecialDeclare(const String& name) { return FindSpecialDeclare(name.view()); }
// Also installs the nesting of declarations (subordinates, condition names) in the stack.
void ClearDeclarationTable();

// The item named after RENAMES (THROUGH) and REDEFINES: a CcobVar with the names as written
// whose DeclRef points at the latest declaration of the innermost name, or has no target when
// none is declared. `names` holds the outermost qualifier first, as ArrayOf lists do.
CcobVar* GetRenames(const ArrayOf<StringEntry, String>& names, core::FileCoordinate position);
CcobVar* GetRedefined(const ArrayOf<StringEntry, String>& names, core::FileCoordinate position);

// The SELECT entry of a file in the INPUT-OUTPUT SECTION read so far (`ioSection`), or null.
CcobFileControl* GetFileDescr(String fileName);
// A SELECT entry for a file that has none, so that its FD still refers to one.
CcobFileControl* EmptyFileDescr(const String& fileName);

// Each record of each FD or SD of the section refers back to the file's declaration (OwnerRef).
void SetParentsInFileSection(CNode* fileSection);
// Marks every item of the list, at every depth, as a linkage item and drops its VALUE clause:
// linkage items have no storage of their own to start with a value.
void SetLinkageAttrAndClearValuesRecursively(CNode* list);
