#pragma once
#include <string>
#include <vector>

// DialectCore's configuration, filled by the host before an analysis.
struct DialectCoreConfiguration {
  std::vector<std::string> CopybookDirs;  // searched in order for COPY texts (-I and the settings)
  std::string WorkDirRoot;                // where the private work directory of a run is made; "" = $TMPDIR or /tmp
  bool FreeFormat = false;                // sources in free format (dialects that have it)
  bool DebuggingLines = false;            // D lines are code, not comments
  bool CompilerCommandLines = false;      // $ lines are compiler commands (set by the dialect)
  bool ListingDirectiveLines = false;     // EJECT and SKIPn lines are comments (set by the dialect)
  std::vector<std::string> AddedCopybooks;  // parsed as added copybooks before every source
  // Extension languages whose statements the analysis takes out of the text (none by default).
  std::vector<std::string> ExtensionLanguages;
};

extern DialectCoreConfiguration DialectCoreCfg;
