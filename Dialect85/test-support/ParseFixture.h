#pragma once
#include <functional>
#include <string>
#include <vector>

#include "corelib/CNode.h"
#include "Scanner85/Cobol85Scanner.h"
#include "kit/parse/GrammarData.h"

// Parsing COBOL fragments under a goal of a test grammar and writing the captured tree on one
// line, shared by the action, data and statement tests of the rule set.
namespace d85support {

// How a tree is written on one line: (Class field=value Child=(...)), list elements in order
// inside [ ], non-empty texts only, and a reference as the class of its target. The test
// programs differ only in what they leave out, so that a row shows what its case is about.
struct CompactStyle {
  // Numeric fields left out when 0; every zero when `allZerosQuiet`.
  std::vector<std::string> quietZeros;
  bool allZerosQuiet = false;
  // A null child as "-", or nothing at all.
  bool nullChildShown = true;
  // "[ (A)" in place of "[(A)" for the first unnamed element of a list.
  bool spaceAfterBracket = true;
};

std::string Compact(const CNode* node, const CompactStyle& style);

// The first element of a list node; null when it is no list or empty.
CNode* FirstOf(CNode* list);

// The tree of what the goal captured (Compact, or "<null>"), the error codes posted, and
// whether a syntax error was met.
struct ParseResult {
  std::string dump;
  std::vector<int> codes;
  bool syntaxError = false;
  CNode* tree = nullptr;
};

// What differs between the test grammars: their tables, where their goal action leaves its
// value, how a dump is written, and the run state a parse starts from.
struct ParseFixture {
  const kit::GrammarData& grammar;
  CNode*& captured;
  CompactStyle style;
  // Runs after the scanner globals are cleaned and before the parse.
  std::function<void()> prepare;
  // The lexical rules of the dialect whose tables these are; null for kTestScannerVariant.
  const scan85::ScannerVariant* variant = nullptr;
};

// Parses preprocessed lines, the sequence area already taken off: the first character of each
// stands in area A.
// The lexical rules of the test grammars (the COBOL-85 rules with the floating-point literal, whose
// token their symbols hold).
extern const scan85::ScannerVariant kTestScannerVariant;

ParseResult Parse(const ParseFixture& fixture, int goal, const std::vector<std::string>& lines);

// Hands the extension statements added to ExtensionsStorage (AddFound) to the scanner of the next
// parse, checked as a run checks them: the scanner asks for each at the start of its first token.
void ConnectFoundExtensions();
// The same for a text already cut into lines, each closed by a newline.
ParseResult ParseText(const ParseFixture& fixture, int goal, const std::string& text);

}  // namespace d85support
