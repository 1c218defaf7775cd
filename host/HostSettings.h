#pragma once
#include <string>
#include <vector>

#include "Dialects.h"

// What the host itself takes from the settings tree, under Legacy["Cobol"][settings key]:
//   "CopybookDirs"      value list: copybook directories, searched after the -I ones; a relative
//                       directory is taken from the settings file's directory
//   "Encoding"          one value: "SBCS", "DBCS_LEADING_BYTE" or "DBCS_SOSI"
//   "ExtensionOptions"  one value, e.g. "+SQL+IDMS": the extensions switched on (NodeModel)
//   "EmbeddedOptions"   one value, e.g. "+SQL": the embedded languages (EmbedKit)
struct HostSettings {
  std::vector<std::string> copybookDirs;
  int encodingMode = 0;
  std::string extensionOptions;
  std::string embeddedOptions;
};

// Reads the host's keys from `Legacy`; false with `error` naming the key when a value is unusable.
bool ReadHostSettings(const DialectInfo& dialect, const std::string& settingsFile, HostSettings& settings,
                      std::string& error);
