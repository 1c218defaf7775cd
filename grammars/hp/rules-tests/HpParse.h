#pragma once
#include <string>
#include <vector>

#include "corelib/CNode.h"
#include "corelib/ErrorTable.h"

// Whole HP programs through the HP tables and scanner, and their trees written as the host writes
// them (TextDumpSink), for the golden files beside the tests.
namespace hprules {

struct Parsed {
  CNode* program = nullptr;
  std::vector<ErrorEntry> errors;
  bool syntaxError = false;
};

// The text is the preprocessed program: each line from area A on (column 8). `macros` are the
// names the scanner takes for MACRO words.
Parsed ParseProgram(const std::string& text, const std::vector<std::string>& macros = {});

// The subtree as indented text with spans, then one line per diagnostic ("error CODE at L.C").
std::string Dump(const CNode* node);
std::string Diagnostics(const Parsed& parsed);

// Parts of a parsed program: the environment division, the data division, the statements of
// the first sentence of the procedure division.
CNode* EnvironmentDivision(const Parsed& parsed);
CNode* DataDivision(const Parsed& parsed);
CNode* FirstSentence(const Parsed& parsed);
// For each data item of the first section of the data division, its entries below it included:
// its name, usage, then its values and OCCURS clause when it has them.
std::string DataItems(const Parsed& parsed);

// The golden file of that name beside the tests, or "" when there is none.
std::string Golden(const std::string& name);

}  // namespace hprules
