/*
 * Loads the plug-in's export, runs one source through it and turns what comes back into values the
 * tests can compare. Analyse empties the global ErrorTable before it calls the export, so
 * ErrorCodes describes the latest run and has to be read before the next one. The two body helpers
 * walk down the returned tree level by level and give null at the first level that is absent or of
 * another kind.
 */
#include "Dialect74/test-support/OsvsCases.h"

#include <gtest/gtest.h>
#include <unistd.h>


#include "corelib/ErrorTable.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"
#include "plugins/tests/PluginDir.h"

namespace osvstest {
namespace {

// A null list and an empty one both give null, so the helpers below can chain calls without a
// check between them.
CNode* FirstOfList(CSequence* list) {
  return list != nullptr && list->First() != nullptr ? list->First()->GetNode() : nullptr;
}

}  // namespace

AnalysisExport Export(const char* name) {
  const auto analyse = reinterpret_cast<AnalysisExport>(PluginExport("libDialectOsvs.so", name));
  // This failure does not end the test, so the caller goes on and must check for null itself.
  if (analyse == nullptr) ADD_FAILURE() << "libDialectOsvs.so does not load from " << LibDir() << ": " << dlerror();
  return analyse;
}

std::filesystem::path SourcePath(const std::string& prefix, const std::string& file) {
  // The process id keeps test processes that run at the same time out of each other's files.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir / file;
}

CNode* Analyse(AnalysisExport analyse, const std::filesystem::path& source) {
  NodeModelCfg.DialectName = String("OSVS");
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  CNode* tree = analyse(nullptr, source.c_str());
  testing::internal::GetCapturedStdout();
  return tree;
}

std::string ProcedureLine(const std::string& line) {
  // Seven blanks put the text in column 8, where area A starts; the eleven below put it in column
  // 12, area B.
  if (line.rfind("A: ", 0) == 0) return "       " + line.substr(3);
  return "           " + line;
}

std::string NodeSpan(const CNode* node) {
  return std::to_string(node->Start.Line()) + "." + std::to_string(node->Start.Column()) + "-" +
         std::to_string(node->End.Line()) + "." + std::to_string(node->End.Column());
}

std::string ErrorCodes() {
  std::string codes = "errors:";
  for (const ErrorEntry& e : ErrorTable->Entries())
    codes += " " + std::to_string(e.code) + "@" + std::to_string(e.position.Line()) + "." +
             std::to_string(e.position.Column());
  return codes;
}

CSequence* FirstParagraphBody(CNode* program) {
  // The kind is checked before each cast, here and at the levels below.
  CcobProgram* p = program != nullptr && program->IsKindOf(McobProgram()) ? ToCcobProgram(program) : nullptr;
  CcobProcedureDivision* division = p != nullptr ? p->GetProcedureDivision() : nullptr;
  CNode* section = FirstOfList(division != nullptr ? division->GetSections() : nullptr);
  CcobSection* s = section != nullptr && section->IsKindOf(McobSection()) ? ToCcobSection(section) : nullptr;
  CNode* paragraph = FirstOfList(s != nullptr ? s->GetParagraphs() : nullptr);
  CcobParagraph* para = paragraph != nullptr && paragraph->IsKindOf(McobParagraph()) ? ToCcobParagraph(paragraph) : nullptr;
  return para != nullptr ? para->GetBody() : nullptr;
}

CSequence* FirstSentenceBody(CNode* program) {
  CNode* sentence = FirstOfList(FirstParagraphBody(program));
  return sentence != nullptr && sentence->IsKindOf(McobSentence()) ? ToCcobSentence(sentence)->GetBody() : nullptr;
}

}  // namespace osvstest
