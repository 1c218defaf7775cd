#pragma once
#include "corelib/CNode.h"
#include "nodemodel/Nodes.h"

// What the statement rules ask of DialectCore about the files and records they name.

// The reference members of the file statements point at the declaration the name stands for:
// the file of a file name (DELETE, MERGE, READ, RETURN, SORT; SetRecordName), the file a record
// belongs to (RELEASE, REWRITE, WRITE; SetFileName, the record's own declaration when it belongs
// to no file), the record a FROM item is moved into (SetAuxRecord). A name that designates no
// declaration (not declared before it is used) leaves the reference empty.
void SetRecordName(NodeRef& ref, CNode* name);
void SetFileName(NodeRef& ref, CNode* record);
void SetAuxRecord(NodeRef& ref, CNode* record);

// One file of an OPEN mode group.
CcobOpenFile* NewCcobOpenFile(CNode* file, CcobOpenFile::AccessType access);

// The open modes of the run's files: each OPEN of a file (a name as the rules hand it over)
// records its access type (0 INPUT, 1 OUTPUT, 2 I-O, 3 EXTEND); OpenFileAttrs gives the set of
// modes the file was opened in so far, one bit per type (bit 1 << type), 0 for a file no OPEN
// named. The record starts empty with each run (ResetRunState).
void SetOpenFileAttrs(CNode* file, CcobOpenFile::AccessType access);
unsigned OpenFileAttrs(const String& fileName);
void ClearOpenFileAttrs();

// A null node or a list without elements.
bool IsEmptyNode(const CNode* node);
