#pragma once
#include <span>
#include <string>
#include <string_view>

// One dialect the host can analyse: its name on the command line, the names NodeModel is given,
// and the file of its plug-in.
struct DialectInfo {
  const char* option;       // --dialect value
  const char* dialectName;  // NodeModelCfg.DialectName, as the banner prints it
  const char* settingsKey;  // NodeModelCfg.Dialect: the key under Legacy["Cobol"]
  const char* pluginFile;   // looked for in the plug-in directory
};

std::span<const DialectInfo> Dialects();
const DialectInfo* FindDialect(std::string_view option);
const DialectInfo& DefaultDialect();
// "siemens, icl, hp, acu or osvs", for messages and the help text.
std::string DialectChoices();
