#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Dialect85/test-support/ParseFixture.h"
#include "corelib/CNode.h"

namespace d85stmt {

// The value that the test goal took from its statement sequence.
extern CNode* captured;

// A tree on one line, for golden cases read against the rule tables: (Class field=value
// Child=(...)), list elements in order inside [ ]. Marks at 0 (Rounded, Qualified, ExplicitEnd)
// and empty texts are left out; a null child is "-"; a reference shows its target's class.
std::string Compact(const CNode* node);

using ParseResult = d85support::ParseResult;

// Parses the lines (each starting in area B) as one statement sequence closed by a period, and
// dumps what the goal captured, without positions.
ParseResult ParseStatements(const std::vector<std::string>& lines);
inline ParseResult ParseStatements(const std::string& line) { return ParseStatements(std::vector<std::string>{line}); }
// A whole procedure division, its header included, each line from area A on; the dump is that
// of the procedure division node.
ParseResult ParseProcedureDivision(const std::vector<std::string>& lines);

}  // namespace d85stmt
