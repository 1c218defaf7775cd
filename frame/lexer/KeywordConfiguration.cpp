// The keyword sets of the run, read from the settings tree each time a scanner is built.
#include "corelib/Config.h"
#include "dialectcore/ScannerState.h"
#include "embedkit/EmbedKitCfg.h"
#include "frame/lexer/CCobolLexer.h"
#include "nodemodel/NodeModelCfg.h"
#include "settings/Settings.h"

void CCobolLexer::LoadKeywordConfiguration() {
  FixBindActive = false;
  // The sets of an earlier scanner of the run are replaced; nobody else holds them.
  delete DisabledKeywords;
  delete DynamicDisabledKeywords;
  delete AllowAsIdentifierKeywords;
  DisabledKeywords = new std::set<int>();
  DynamicDisabledKeywords = new std::set<int>();
  DynamicDisabledKeywordsOn = false;
  AllowAsIdentifierKeywords = nullptr;

  const std::string dialect = NodeModelCfg.GetDialect().str();
  const Tag& cobol = Legacy["Cobol"][dialect.c_str()];
  ReadKeywordList(cobol["DisabledKeywords"], DisabledKeywords);

  if (IsUnisys() && (IsUnisysASCII() || !EmbedKitCfg.Options.Contains("+SQL")))
    ReadKeywordList(Legacy["SQL"]["RDMS"]["Keywords"], DisabledKeywords);

  for (const auto& extension : cobol["Extensions"].Children()) {
    const std::string option = "+" + extension->Name();
    if (NodeModelCfg.Extensions.Contains(option) || !extension->Has("Keywords")) continue;
    ReadKeywordList((*extension)["Keywords"], DynamicDisabledKeywords);
    DynamicDisabledKeywordsOn = true;
  }

  AllowAsIdentifierKeywords = new std::set<int>();
  ReadKeywordList(cobol["AllowAsIdentifier"], AllowAsIdentifierKeywords);
  if (AllowAsIdentifierKeywords->empty()) {
    delete AllowAsIdentifierKeywords;
    AllowAsIdentifierKeywords = nullptr;
  }
}

void CCobolLexer::ReadKeywordList(const Tag& tag, std::set<int>* set) {
  if (!set || !Symbols()) return;
  auto values = tag.GetValuesList();
  if (!values) return;
  for (const String& text : *values) {
    const kit::SymbolEntry* entry = Symbols()->Lookup(text.c_str(), text.size());
    // Names the run has already met are in the table too; only keywords count.
    if (entry && entry->Type() != Tokens().identifier) set->insert(entry->Type());
  }
}
