/*
 * Runs a whole program through the dialect plug-in and gives the tests its tree and diagnostics in
 * a form they can compare. Analyse writes the lines to a file, calls the export on it and fills an
 * Analysis; the accessors then walk from its root to one part, which Dump turns into text to set
 * against Golden. ErrorTable and NodeModelCfg are process-wide, so Analyse prepares both before
 * each call.
 */
#include "AcuFilesParse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "corelib/Dump.h"
#include "frame/nodes/NodeCasts.h"
#include "nodemodel/NodeModelCfg.h"
#include "plugins/tests/PluginDir.h"

namespace acufiles {
namespace {

using AnalysisExport = CNode* (*)(void*, const char*);

AnalysisExport Export() {
  return reinterpret_cast<AnalysisExport>(PluginExport("libDialectAcu.so", "CobolSyntaxAnalysis"));
}

std::filesystem::path SourceDir() {
  // Made once per process; the process id in the name keeps test binaries running at the same time
  // out of each other's sources.
  static const std::filesystem::path dir = [] {
    std::filesystem::path d = std::filesystem::temp_directory_path() / ("acu-files-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// Looks only at the first paragraph of the first section, and gives null as soon as a level is
// absent.
CSequence* FirstBody(CSequence* sections) {
  CcobSection* section = sections != nullptr && sections->First() != nullptr ? ToCcobSection(sections->First()->GetNode()) : nullptr;
  if (section == nullptr || section->GetParagraphs() == nullptr || section->GetParagraphs()->First() == nullptr) return nullptr;
  CcobParagraph* paragraph = ToCcobParagraph(section->GetParagraphs()->First()->GetNode());
  return paragraph != nullptr ? paragraph->GetBody() : nullptr;
}

CcobProcedureDivision* Procedure(const Analysis& a) {
  // The kind is checked before the cast, so a root that is not a program ends as null.
  CcobProgram* program = a.program != nullptr && a.program->IsKindOf(McobProgram()) ? ToCcobProgram(a.program) : nullptr;
  return program != nullptr ? program->GetProcedureDivision() : nullptr;
}

}  // namespace

Analysis Analyse(const std::string& name, const std::vector<std::string>& lines) {
  Analysis a;
  AnalysisExport analyse = Export();
  if (analyse == nullptr) {
    ADD_FAILURE() << "libDialectAcu.so does not load from " << LibDir();
    return a;
  }
  const std::filesystem::path path = SourceDir() / (name + ".cbl");
  {
    // The inner block closes the stream, so the text is on disk before the plug-in opens the path.
    std::ofstream out(path);
    // Columns 73 on are the identification area, which the preprocessor drops.
    for (const std::string& line : lines) {
      // Seven blanks plus 65 characters end exactly at column 72. A longer line fails the test but
      // is still written.
      if (line.size() > 65) ADD_FAILURE() << "past column 72: " << line;
      out << "       " << line << "\n";
    }
  }
  // The host names the dialect before it hands a source over; the rules read it.
  NodeModelCfg.DialectName = String("ACU");
  ErrorTable->Clear();
  testing::internal::CaptureStdout();
  a.program = analyse(nullptr, path.c_str());
  testing::internal::GetCapturedStdout();
  a.errors = ErrorTable->Entries();
  return a;
}

std::string Diagnostics(const Analysis& a) {
  std::string out;
  for (const ErrorEntry& e : a.errors) {
    out += "error " + std::to_string(e.code) + " at " + std::to_string(e.position.Line()) + "." +
           std::to_string(e.position.Column());
    for (const std::string& insert : e.inserts) out += " \"" + insert + "\"";
    out += "\n";
  }
  return out;
}

std::string Dump(const CNode* node) { return node == nullptr ? "<null>\n" : DumpText(node); }

CNode* EnvironmentDivision(const Analysis& a) {
  CcobProgram* program = a.program != nullptr && a.program->IsKindOf(McobProgram()) ? ToCcobProgram(a.program) : nullptr;
  return program != nullptr ? program->GetEnvDiv() : nullptr;
}

CNode* DataDivision(const Analysis& a) {
  CcobProgram* program = a.program != nullptr && a.program->IsKindOf(McobProgram()) ? ToCcobProgram(a.program) : nullptr;
  return program != nullptr ? program->GetDataDivision() : nullptr;
}

// Statements after the first period are not included, so a trailing STOP RUN sentence stays out of
// the dump.
CNode* FirstSentence(const Analysis& a) {
  CcobProcedureDivision* division = Procedure(a);
  CSequence* body = division != nullptr ? FirstBody(division->GetSections()) : nullptr;
  CcobSentence* sentence = body != nullptr && body->First() != nullptr ? ToCcobSentence(body->First()->GetNode()) : nullptr;
  return sentence != nullptr ? sentence->GetBody() : nullptr;
}

CNode* Declaratives(const Analysis& a) {
  CcobProcedureDivision* division = Procedure(a);
  return division != nullptr ? division->GetDeclaratives() : nullptr;
}

std::string Golden(const std::string& name) {
  std::ifstream in(std::string(ACU_FILES_GOLDEN_DIR) + "/" + name + ".txt");
  if (!in) return "";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteActual(const std::string& name, const std::string& text) {
  const char* dir = std::getenv("ACU_FILES_GOLDEN_ACTUAL");
  if (dir == nullptr) return;
  // The directory must already exist; a failed open goes unreported.
  std::ofstream(std::string(dir) + "/" + name + ".txt") << text;
}

}  // namespace acufiles
