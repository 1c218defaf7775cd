#pragma once
#include <string>
#include <vector>

#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"

// Whole ACU programs through the ACU plug-in's export, as the host hands them over, and the
// parts of their trees written as the host writes them (TextDumpSink), for the golden files
// beside the tests.
namespace acufiles {

struct Analysis {
  CNode* program = nullptr;
  std::vector<ErrorEntry> errors;
};

// The lines go to a source file in reference format: each is put after the sequence and
// indicator areas (column 8 on), so that a line written without leading blanks starts in area A.
// The tree stays until NodeHeap::ReleaseAll.
Analysis Analyse(const std::string& name, const std::vector<std::string>& lines);

// One line per diagnostic ("error CODE at L.C" with its inserts), then "syntax error" when the
// parse reported one.
std::string Diagnostics(const Analysis& a);
std::string Dump(const CNode* node);

// Parts of an analysed program; null when it has none.
CNode* EnvironmentDivision(const Analysis& a);
CNode* DataDivision(const Analysis& a);
CNode* FirstSentence(const Analysis& a);
CNode* Declaratives(const Analysis& a);

// The golden file of that name beside the tests, or "" when there is none.
std::string Golden(const std::string& name);
// With ACU_FILES_GOLDEN_ACTUAL=DIR set, what the code made is written there for comparison.
void WriteActual(const std::string& name, const std::string& text);

}  // namespace acufiles
