#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"

// Whole Siemens programs parsed with the Siemens tables, and the parts of their trees that the
// dialect rules build, each written on one line.
namespace srules {

// Marks at 0 and empty texts are left out; a null child is "-"; a reference shows its target's
// class (DeclRef->CcobDeclare for a name the program declares).
std::string Compact(const CNode* node);

struct Parsed {
  CNode* program = nullptr;
  std::vector<int> codes;
  std::vector<ErrorEntry> errors;
  bool syntaxError = false;
};

// The text is the preprocessed program: each line from area A on (column 8), four spaces put a
// word in area B.
// With `areaACheck` the analysis reports statements that begin in area A.
Parsed ParseProgram(const std::string& text, bool areaACheck = false);

// A program around the given lines: its SPECIAL-NAMES name CONSOLE as CONS and SYSOPT as PRINTER,
// and the lines stand in area B as the one sentence of its procedure division.
Parsed ParseStatements(const std::vector<std::string>& lines);
// The statements of the first sentence of the procedure division, or null.
CNode* FirstSentence(const Parsed& parsed);

// A program with the items of its WORKING-STORAGE SECTION (lines in area A).
Parsed ParseWorkingStorage(const std::vector<std::string>& lines);
// The VALUE clause's values of the declaration of that name, or null.
CNode* ValuesOf(const char* name);
// The declaration of that name, or null.
CNode* Declaration(const char* name);

// The INPUT-OUTPUT SECTION node of a program with that FILE-CONTROL entry, or null.
CNode* FileControl(const Parsed& parsed);

bool HasCode(const Parsed& parsed, int code);
// The first error of that code, or null.
const ErrorEntry* FirstError(const Parsed& parsed, int code);

}  // namespace srules
