#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "Dialect85/test-support/GoldenCases.h"
#include "corelib/CNode.h"

// What the golden-case tests of the OSVS plug-in share: the plug-in loaded as the host loads it,
// the sources they write for it, and the diagnostics as the expected lines give them. The run over
// a case file is d85support::CheckGoldenCases.
namespace osvstest {

using AnalysisExport = CNode* (*)(void*, const char*);

// An export of libDialectOsvs.so (CobolSyntaxAnalysis, CobolCopyBookSyntaxAnalysis); null, with
// a test failure that says why, when the plug-in does not load.
AnalysisExport Export(const char* name = "CobolSyntaxAnalysis");

// A file below a folder of this test process's own, named for `prefix`.
std::filesystem::path SourcePath(const std::string& prefix, const std::string& file);

// One source through the export as the host runs it for OSVS: the dialect named, the diagnostics
// of earlier runs cleared, what the plug-in prints kept out of the test's output.
CNode* Analyse(AnalysisExport analyse, const std::filesystem::path& source);

// A procedure-division line of a case as the source holds it: "A: text" from area A, any other
// line in area B.
std::string ProcedureLine(const std::string& line);

// The span of a node in node form, lines and columns from 0: "line.column-line.column".
std::string NodeSpan(const CNode* node);

// "errors:" and each diagnostic posted, as code@line.column of its message position.
std::string ErrorCodes();

// The sentences of the first paragraph of the first section of a program; null where the tree
// has none.
CSequence* FirstParagraphBody(CNode* program);
// The statements of the first of those sentences.
CSequence* FirstSentenceBody(CNode* program);

}  // namespace osvstest
