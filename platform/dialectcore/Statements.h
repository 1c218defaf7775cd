#pragma once
#include "corelib/CNode.h"
#include "nodemodel/Nodes.h"

// What the statement rules ask of DialectCore about the files and records they name.

// The reference members of the file statements point at the declaration the name stands for:
// the file of a file name (DELETE, MERGE, READ, RETURN, SORT), the record of a record name and
// the file it belongs to (RELEASE, REWRITE, WRITE), the record a FROM item is moved into. While
// names are not resolved to declarations, a name has no target and the reference stays empty.
void SetRecordName(NodeRef& ref, CNode* name);
void SetFileName(NodeRef& ref, CNode* record);
void SetAuxRecord(NodeRef& ref, CNode* record);

// One file of an OPEN mode group.
CcobOpenFile* NewCcobOpenFile(CNode* file, CcobOpenFile::AccessType access);

// A null node or a list without elements.
bool IsEmptyNode(const CNode* node);
