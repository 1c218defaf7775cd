// A plug-in built only for the host's tests. It has the three exports of a dialect plug-in and
// acts on commands in the analysed file, one per line, so that each test states in its source
// what the plug-in does:
//   file NAME                          registers NAME in FileTable
//   post SEV FILE LINE COLUMN CODE [INSERT|INSERT...]   posts an entry ("-" for no position)
//   node TEXT                          adds a comment node to the tree
//   config                             adds nodes that show the configuration the host set
//   print TEXT                         prints TEXT on standard output, as a banner would
//   throw | throw-int                  throws a std::runtime_error or an int out of the export
//   null-tree                          returns no tree
//   wait                               writes "waiting" on standard error and waits for a signal
//   workdir                            makes the run's work directory, as a dump does
// Other lines are ignored.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "corelib/CNode.h"
#include "corelib/Config.h"
#include "corelib/ErrorTable.h"
#include "corelib/FileTable.h"
#include "dialectcore/DialectCoreCfg.h"
#include "dialectcore/WorkDirectory.h"
#include "embedkit/EmbedKitCfg.h"
#include "nodemodel/NodeModelCfg.h"
#include "settings/Settings.h"

namespace {

std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : ";") + p;
  return out;
}

void AddConfiguration(CSequence* tree) {
  std::vector<std::string> settingsValues;
  for (const String& v : Legacy["Test"]["Values"].Values()) settingsValues.push_back(v.str());
  const std::string lines[] = {
      "dialect=" + NodeModelCfg.DialectName.str() + " key=" + NodeModelCfg.GetDialect().str(),
      "copybooks=" + Join(DialectCoreCfg.CopybookDirs),
      "encoding=" + std::to_string(cfg.EncodingMode),
      "extensions=" + NodeModelCfg.Extensions.str() + " embedded=" + EmbedKitCfg.Options.str(),
      "project=" + cfg.ProjectPath.str() + " currency=" + cfg.CurrencySign.str(),
      "settings=" + Join(settingsValues),
      "entries-at-start=" + std::to_string(ErrorTable->Entries().size()) +
          " files-at-start=" + std::to_string(FileTable.size()),
  };
  for (const auto& l : lines) tree->AddNext(new CComment(String(l), false));
}

int Field(const std::string& text) { return text == "-" ? -1 : std::stoi(text); }

void Post(std::istringstream& in) {
  std::string sev, file, line, column, code;
  in >> sev >> file >> line >> column >> code;
  std::string rest;
  std::getline(in, rest);
  if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
  std::vector<std::string> inserts;
  if (!rest.empty()) {
    std::size_t start = 0;
    for (std::size_t bar; (bar = rest.find('|', start)) != std::string::npos; start = bar + 1)
      inserts.push_back(rest.substr(start, bar - start));
    inserts.push_back(rest.substr(start));
  }
  const core::FileCoordinate where =
      file == "-" ? core::FileCoordinate() : core::FileCoordinate(Field(file), Field(line), Field(column));
  ErrorTable->Post(Field(sev), where, Field(code), inserts);
}

CNode* Analyse(const char* name, const char* exportName) {
  auto* tree = new CSequence();
  tree->AddNext(new CComment(String(std::string("export=") + exportName), false));
  std::ifstream source(name, std::ios::binary);
  bool nullTree = false;
  for (std::string text; std::getline(source, text);) {
    std::istringstream in(text);
    std::string command;
    in >> command;
    if (command == "file") {
      std::string file;
      in >> file;
      FileTable.Add(String(file));
    } else if (command == "post") {
      Post(in);
    } else if (command == "node") {
      std::string rest;
      std::getline(in, rest);
      tree->AddNext(new CComment(String(rest.empty() ? rest : rest.substr(1)), false));
    } else if (command == "config") {
      AddConfiguration(tree);
    } else if (command == "print") {
      std::string rest;
      std::getline(in, rest);
      std::printf("%s\n", rest.empty() ? "" : rest.c_str() + 1);
    } else if (command == "throw") {
      throw std::runtime_error("fake plug-in told to throw");
    } else if (command == "throw-int") {
      throw 37;
    } else if (command == "null-tree") {
      nullTree = true;
    } else if (command == "workdir") {
      if (!RunWorkDirectory().MakeForWriting()) throw std::runtime_error("no work directory made");
    } else if (command == "wait") {
      std::fputs("waiting\n", stderr);
      std::fflush(stderr);
      for (;;) pause();
    }
  }
  // CoreLib settings a real analysis changes (SPECIAL-NAMES sets the currency sign): the host must
  // set them afresh before the next file.
  cfg.CurrencySign = String("#");
  return nullTree ? nullptr : tree;
}

}  // namespace

extern "C" CNode* CobolSyntaxAnalysis(void*, const char* name) { return Analyse(name, "program"); }

extern "C" CNode* CobolCopyBookSyntaxAnalysis(void*, const char* name) { return Analyse(name, "copybook"); }

#ifndef FAKE_PLUGIN_WITHOUT_COPYBOOK_EXPANSION
extern "C" CNode* CopybookExpansion(CNode* tree, const char*, const char*) { return tree; }
#endif
