#include "HostSettings.h"

#include <filesystem>

#include "settings/Settings.h"

namespace fs = std::filesystem;

namespace {

// The encoding words as the banner prints them, in EncodingMode order.
const char* const kEncodings[] = {"SBCS", "DBCS_LEADING_BYTE", "DBCS_SOSI"};

std::string KeyPath(const DialectInfo& dialect, const char* key) {
  return std::string("Cobol/") + dialect.settingsKey + "/" + key;
}

// The one value of a key; "" when the key is missing; false when it holds several.
bool SingleValue(const Tag& tag, const std::string& path, std::string& value, std::string& error) {
  const auto& values = tag.Values();
  if (values.size() > 1) {
    error = "\"" + path + "\" must hold one value";
    return false;
  }
  value = values.empty() ? "" : values.front().str();
  return true;
}

}  // namespace

bool ReadHostSettings(const DialectInfo& dialect, const std::string& settingsFile, HostSettings& settings,
                      std::string& error) {
  settings = HostSettings{};
  const Tag& section = Legacy["Cobol"][dialect.settingsKey];

  // The directories are taken from the settings file's directory, or the current one without a
  // file: asked of the system only when there are directories to place.
  const auto& copybookDirs = section["CopybookDirs"].Values();
  fs::path base;
  if (!copybookDirs.empty()) {
    std::error_code ec;
    base = settingsFile.empty() ? fs::current_path(ec) : fs::absolute(settingsFile, ec).parent_path();
  }
  for (const String& dir : copybookDirs) {
    if (dir.empty()) {
      error = "\"" + KeyPath(dialect, "CopybookDirs") + "\" holds an empty directory name";
      return false;
    }
    settings.copybookDirs.push_back((base / dir.str()).lexically_normal().string());
  }

  std::string encoding;
  if (!SingleValue(section["Encoding"], KeyPath(dialect, "Encoding"), encoding, error)) return false;
  if (!encoding.empty()) {
    settings.encodingMode = -1;
    for (int mode = 0; mode < static_cast<int>(std::size(kEncodings)); ++mode)
      if (encoding == kEncodings[mode]) settings.encodingMode = mode;
    if (settings.encodingMode < 0) {
      error = "\"" + KeyPath(dialect, "Encoding") + "\" is '" + encoding +
              "' (choose SBCS, DBCS_LEADING_BYTE or DBCS_SOSI)";
      return false;
    }
  }
  return SingleValue(section["ExtensionOptions"], KeyPath(dialect, "ExtensionOptions"), settings.extensionOptions,
                     error) &&
         SingleValue(section["EmbeddedOptions"], KeyPath(dialect, "EmbeddedOptions"), settings.embeddedOptions, error);
}
