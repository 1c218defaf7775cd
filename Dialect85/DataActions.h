/*
 * Builds the tree of the data and environment divisions step by step as the parser recognizes
 * their rules. The data division actions share the value $$ of the open rule, the clause record
 * ddInfo and the declaration stack DeclStack. Typically a start action puts a node in $$, clause
 * actions fill that node or ddInfo, and an end action completes it. LevelNumber or LevelNumberWord
 * must come first in an entry, because they reset ddInfo, and EndOfEntry turns what was gathered
 * into a declaration.
 */
#pragma once
#include "frame/parser/CCobolParser.h"

// The actions of the data division (DataDivision.cpp) and the environment division
// (Environment.cpp), by their place in the rule tables.
namespace d85 {

// Sections.
void FileSectionStart(CCobolParser& p);       // 54
// Needs the section that FileSectionStart left in $$.
void FileSectionAppend(CCobolParser& p);      // 55
void FileSectionEnd(CCobolParser& p);         // 56
// Opens a fresh declaration stack; the entries that follow collect there until WorkingStorageEnd
// takes them over.
void WorkingStorageStart(CCobolParser& p);    // 81
void WorkingStorageEnd(CCobolParser& p);      // 82
void LinkageSectionStart(CCobolParser& p);    // 59
void LinkageSectionEnd(CCobolParser& p);      // 60

// Data description entries.
void LevelNumber(CCobolParser& p);            // 6
// For a level number that the scanner delivered as a word; one that cannot be used is reported,
// and the entry goes on.
void LevelNumberWord(CCobolParser& p);        // 7
void EntryName(CCobolParser& p);              // 8
void RenamesFrom(CCobolParser& p);            // 9
// Completes the node made by RenamesFrom, so it has to run after it in the same entry.
void RenamesThrough(CCobolParser& p);         // 10
void EndOfEntry(CCobolParser& p);             // 11
void ExecInDataDivision(CCobolParser& p);     // 12
// Takes the place of EndOfEntry after a syntax error and keeps what the clauses had gathered so
// far.
void EntryInError(CCobolParser& p);           // 13

// FD and SD entries and their clauses.
void FileDescriptionStart(CCobolParser& p);   // 23
// Reads the number that GlobalOrExternalFile left as the value of the clause.
void FileScope(CCobolParser& p);              // 24
void FileBlock(CCobolParser& p);              // 25
void FileRecord(CCobolParser& p);             // 26
void FileLabels(CCobolParser& p);             // 27
void FileValue(CCobolParser& p);              // 28
void FileDataRecords(CCobolParser& p);        // 29
void FileLinage(CCobolParser& p);             // 30
void FileCodeSet(CCobolParser& p);            // 31
// Collects the records declared since FileDescriptionStart and ties the file to its SELECT entry.
void FileDescriptionEnd(CCobolParser& p);     // 32
void FileDescriptionInError(CCobolParser& p); // 33
void BlockStart(CCobolParser& p);             // 15
void BlockInCharacters(CCobolParser& p);      // 16
// Sets both bounds; BlockLastCount then replaces the upper one, so the two must run in this order.
void BlockFirstCount(CCobolParser& p);        // 17
void BlockLastCount(CCobolParser& p);         // 18
void BlockInRecords(CCobolParser& p);         // 19
void ClauseName(CCobolParser& p);             // 20
void DataRecordName(CCobolParser& p);         // 22
void GlobalOrExternalFile(CCobolParser& p);   // 34
void LabelStart(CCobolParser& p);             // 35
void LabelStandard(CCobolParser& p);          // 36
void LabelOmitted(CCobolParser& p);           // 37
void LabelName(CCobolParser& p);              // 38
// Sets the kind of the clause, whereas LabelName collects the names themselves.
void LabelNames(CCobolParser& p);             // 39
void LinageStart(CCobolParser& p);            // 40
void LinageLines(CCobolParser& p);            // 41
void LinageFooting(CCobolParser& p);          // 42
void LinageTop(CCobolParser& p);              // 43
void LinageBottom(CCobolParser& p);           // 44
// Uses ddInfo for an entry of its own, so it may not run while another entry is being gathered.
void LinageCounter(CCobolParser& p);          // 45
void RecordStart(CCobolParser& p);            // 46
// Works with RecordLastSize in the same way as the two block counts.
void RecordFirstSize(CCobolParser& p);        // 47
void RecordLastSize(CCobolParser& p);         // 48
void RecordDependingOn(CCobolParser& p);      // 49
void ReportClause(CCobolParser& p);           // 50
// Makes the pair that ValueOfValue completes.
void ValueOfName(CCobolParser& p);            // 52
void ValueOfValue(CCobolParser& p);           // 53

// Data description clauses.
void BlankWhenZero(CCobolParser& p);          // 2
void ExternalItem(CCobolParser& p);           // 14
void GlobalItem(CCobolParser& p);             // 57
void Justified(CCobolParser& p);              // 58
// The first picture of an entry stays; a later one does not replace it.
void Picture(CCobolParser& p);                // 69
void Redefines(CCobolParser& p);              // 70
void SignLeading(CCobolParser& p);            // 71
void SignTrailing(CCobolParser& p);           // 72
void SignSeparate(CCobolParser& p);           // 73
void Synchronized(CCobolParser& p);           // 75
void Usage(CCobolParser& p);                  // 76
// This or OccursDepending makes the OCCURS node. OccursKeys and OccursIndexedBy add to it, and
// OccursEnd stores it in ddInfo.
void OccursFixed(CCobolParser& p);            // 61
void OccursKeys(CCobolParser& p);             // 62
void OccursIndexedBy(CCobolParser& p);        // 63
void OccursDepending(CCobolParser& p);        // 64
void OccursEnd(CCobolParser& p);              // 65
void IndexName(CCobolParser& p);              // 66
void KeyName(CCobolParser& p);                // 67
// Leaves the declaration of the named item as the value, which OccursDepending or
// RecordDependingOn can take from its last symbol.
void DependingOnItem(CCobolParser& p);        // 68
// Makes the list that ValueLiteral appends to. ValueThrough widens the range just added, and
// ValueEnd settles the spans.
void ValueStart(CCobolParser& p);             // 77
void ValueLiteral(CCobolParser& p);           // 78
void ValueThrough(CCobolParser& p);           // 79
void ValueEnd(CCobolParser& p);               // 80

// False for a figurative constant (SPACE, ZERO, ALL "X") written as the literal $k where a name
// is expected (an assignment name, an implementor name): it names nothing, and is reported at $k
// (7082), so that the clause is kept without it.
bool LiteralIsName(CCobolParser& p, int k);

// Environment division.
void EnvironmentDivision(CCobolParser& p);    // 112
void ConfigurationStart(CCobolParser& p);     // 91
void ConfigurationParagraph(CCobolParser& p); // 92
void SourceComputerStart(CCobolParser& p);    // 145
void SourceComputerName(CCobolParser& p);     // 146
void DebuggingMode(CCobolParser& p);          // 147
void CollatingSequence(CCobolParser& p);      // 134
void SpecialNamesStart(CCobolParser& p);      // 141
void SpecialMnemonicName(CCobolParser& p);    // 142
void SpecialSymbolic(CCobolParser& p);        // 143
void SpecialClass(CCobolParser& p);           // 144
void IOSectionStart(CCobolParser& p);         // 132
void IOSectionFileControl(CCobolParser& p);   // 133
void FileControlParagraph(CCobolParser& p);   // 130
void IOControlParagraph(CCobolParser& p);     // 131
void MultipleFileTape(CCobolParser& p);       // 135
void Rerun(CCobolParser& p);                  // 136
void SameRecordArea(CCobolParser& p);         // 137
void SameSortArea(CCobolParser& p);           // 140
void DecimalPointIsComma(CCobolParser& p);    // 99
void CurrencySign(CCobolParser& p);           // 98
void EbcdicAlphabet(CCobolParser& p);         // 93
void AlphabetEntry(CCobolParser& p);          // 94
void MnemonicName(CCobolParser& p);           // 105
void ImplementorName(CCobolParser& p);        // 100
void FirstStatusName(CCobolParser& p);        // 101
void SecondStatusName(CCobolParser& p);       // 102
void StatusList(CCobolParser& p);             // 103
void StatusNamesOnly(CCobolParser& p);        // 104
void OnStatus(CCobolParser& p);               // 139
void OffStatus(CCobolParser& p);              // 138
void ClassStart(CCobolParser& p);             // 95
void ClassLiteral(CCobolParser& p);           // 96
void ClassEnd(CCobolParser& p);               // 97
void SymbolicStart(CCobolParser& p);          // 107
void SymbolicName(CCobolParser& p);           // 108
void SymbolicValues(CCobolParser& p);         // 109
void SymbolicInAlphabet(CCobolParser& p);     // 110
void SymbolicEnd(CCobolParser& p);            // 111
void SelectFile(CCobolParser& p);             // 121
void SelectAssign(CCobolParser& p);           // 122
void SelectStatus(CCobolParser& p);           // 123
void SelectOrganization(CCobolParser& p);     // 124
void SelectAccess(CCobolParser& p);           // 125
void SelectRelativeKey(CCobolParser& p);      // 126
void SelectRecordKey(CCobolParser& p);        // 127
void SelectAlternateKey(CCobolParser& p);     // 128
void SelectInError(CCobolParser& p);          // 129
void AccessMode(CCobolParser& p);             // 113
void Organization(CCobolParser& p);           // 118
void AlternateKey(CCobolParser& p);           // 114
void AssignNames(CCobolParser& p);            // 115
void StatusNames(CCobolParser& p);            // 120

}  // namespace d85
