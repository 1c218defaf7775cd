#include "HostOptions.h"

#include <cstring>
#include <optional>

const char* const kProgramName = "cobol-syntax";

#ifndef COBOL_SYNTAX_VERSION
#define COBOL_SYNTAX_VERSION "0"
#endif

namespace {

enum class OptionId { Dialect, Settings, Include, Tree, Output, PluginDir, Copybook, Help, Version };

struct OptionSpec {
  OptionId id;
  const char* longName;  // without the dashes; null for a short-only option
  char shortName;        // 0 for a long-only option
  const char* argName;   // null when the option takes no argument
  const char* help;
};

const OptionSpec kOptions[] = {
    {OptionId::Dialect, "dialect", 0, "NAME", nullptr},  // help text built from the dialect table
    {OptionId::Settings, "settings", 0, "FILE", "read the settings tree from a JSON file"},
    {OptionId::Include, nullptr, 'I', "DIR", "search DIR for copybooks; repeat for more, searched in order"},
    {OptionId::Tree, "tree", 0, "FORMAT", "write the syntax tree of each file: text or json"},
    {OptionId::Output, "output", 0, "FILE", "write the trees to FILE instead of standard output"},
    {OptionId::PluginDir, "plugin-dir", 0, "DIR", "load the plug-in from DIR instead of ../lib beside the program"},
    {OptionId::Copybook, "copybook", 0, nullptr, "analyse the files as copybooks, not as programs"},
    {OptionId::Help, "help", 0, nullptr, "display this help and exit"},
    {OptionId::Version, "version", 0, nullptr, "output version information and exit"},
};

std::string Spelling(const OptionSpec& o) {
  return o.longName ? std::string("--") + o.longName : std::string("-") + o.shortName;
}

void PrintHelp(std::ostream& out) {
  out << "Usage: " << kProgramName << " [OPTION]... FILE...\n"
      << "Analyse the syntax of COBOL source files with the plug-in of one dialect.\n\n";
  for (const OptionSpec& o : kOptions) {
    std::string left = "  " + Spelling(o);
    if (o.argName) left += std::string(" ") + o.argName;
    left.resize(left.size() < 22 ? 22 : left.size() + 1, ' ');
    const std::string help =
        o.help ? o.help : "the dialect of the sources: " + DialectChoices() + " (default " + DefaultDialect().option + ")";
    out << left << help << '\n';
  }
  out << "\nDiagnostics go to standard error as FILE:LINE:COLUMN: error|warning|note: TEXT [CODE].\n"
      << "With --tree and no --output, what the plug-in prints goes to standard error, so that\n"
      << "standard output holds only the trees.\n\n"
      << "Exit status: 0 if no source has errors, 1 if a source has errors, 2 on bad usage,\n"
      << "a file that cannot be analysed, or a plug-in that does not load or fails.\n";
}

void PrintVersion(std::ostream& out) {
  out << kProgramName << ' ' << COBOL_SYNTAX_VERSION << '\n'
      << "COBOL syntax analysis for the Siemens, ICL, HP, ACU and OSVS dialects.\n";
}

CommandLine UsageError(std::ostream& err, const std::string& message) {
  err << kProgramName << ": " << message << '\n'
      << "Try '" << kProgramName << " --help' for more information.\n";
  return CommandLine{false, 2, {}};
}

// A refusal that names the valid choices itself, so it needs no pointer to --help.
CommandLine BadChoice(std::ostream& err, const std::string& message) {
  err << kProgramName << ": " << message << '\n';
  return CommandLine{false, 2, {}};
}

const OptionSpec* FindLong(std::string_view name) {
  for (const OptionSpec& o : kOptions)
    if (o.longName && name == o.longName) return &o;
  return nullptr;
}

const OptionSpec* FindShort(char c) {
  for (const OptionSpec& o : kOptions)
    if (o.shortName == c) return &o;
  return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CommandLine result;
  HostOptions& opts = result.options;
  bool onlyFiles = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
      opts.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyFiles = true;
      continue;
    }
    const OptionSpec* spec = nullptr;
    std::optional<std::string> value;
    if (arg[1] == '-') {
      const std::string body = arg.substr(2);
      const auto eq = body.find('=');
      spec = FindLong(body.substr(0, eq));
      if (!spec) return UsageError(err, "unrecognized option '" + arg.substr(0, eq == std::string::npos ? arg.size() : eq + 2) + "'");
      if (eq != std::string::npos) {
        if (!spec->argName) return UsageError(err, "option '" + Spelling(*spec) + "' doesn't allow an argument");
        value = body.substr(eq + 1);
      }
    } else {
      spec = FindShort(arg[1]);
      if (!spec) return UsageError(err, std::string("invalid option -- '") + arg[1] + "'");
      if (arg.size() > 2) {
        if (!spec->argName) return UsageError(err, std::string("invalid option -- '") + arg[2] + "'");
        value = arg.substr(2);
      }
    }
    if (spec->argName && !value) {
      if (i + 1 >= args.size()) return UsageError(err, "option '" + Spelling(*spec) + "' requires an argument");
      value = args[++i];
    }
    // An empty name would silently mean the current directory or no file at all.
    if (value && value->empty()) return UsageError(err, "option '" + Spelling(*spec) + "' requires a non-empty argument");

    switch (spec->id) {
      case OptionId::Help:
        PrintHelp(out);
        return CommandLine{false, 0, {}};
      case OptionId::Version:
        PrintVersion(out);
        return CommandLine{false, 0, {}};
      case OptionId::Dialect:
        opts.dialect = FindDialect(*value);
        if (!opts.dialect) return BadChoice(err, "unknown dialect '" + *value + "' (choose " + DialectChoices() + ")");
        break;
      case OptionId::Settings: opts.settingsFile = *value; break;
      case OptionId::Include: opts.includeDirs.push_back(*value); break;
      case OptionId::Tree:
        if (*value == "text") opts.tree = TreeFormat::Text;
        else if (*value == "json") opts.tree = TreeFormat::Json;
        else return BadChoice(err, "unknown tree format '" + *value + "' (choose text or json)");
        break;
      case OptionId::Output: opts.outputFile = *value; break;
      case OptionId::PluginDir: opts.pluginDir = *value; break;
      case OptionId::Copybook: opts.copybooks = true; break;
    }
  }
  if (opts.files.empty()) return UsageError(err, "no input files");
  if (!opts.outputFile.empty() && opts.tree == TreeFormat::None)
    return UsageError(err, "option '--output' needs '--tree text' or '--tree json'");
  result.run = true;
  return result;
}
