/*
 * Defines the program's options and turns the argument list into a HostOptions. ParseCommandLine
 * gives ReadOptions the table from Options and a handler that stores each value as it is met;
 * operands go straight into the file list. The OptionId in each row ties it to its case in the
 * handler. Checks that concern the line as a whole run only after it has been read to the end.
 */
#include "HostOptions.h"

#include <utility>
#include <vector>

#include "Printable.h"

const char* const kProgramName = "cobol-syntax";

#ifndef COBOL_SYNTAX_VERSION
// The fallback when the build does not define a version.
#define COBOL_SYNTAX_VERSION "0"
#endif

// The help text is put together from the dialect table, so it follows changes to the rows or to
// the default.
OptionSpec DialectOption(int id) {
  return {id, "dialect", 0, "NAME",
          "the dialect of the sources: " + DialectChoices() + " (default " + DefaultDialect().option + ")"};
}

OptionSpec PluginDirOption(int id) {
  return {id, "plugin-dir", 0, "DIR", "load the plug-in from DIR instead of ../lib beside the program"};
}

OptionSpec IncludeOption(int id) {
  return {id, nullptr, 'I', "DIR", "search DIR for copybooks; repeat for more, searched in order"};
}

// On an unknown name `dialect` is left null, so a caller must stop on the returned status and not
// use the pointer.
std::optional<int> SelectDialect(const std::string& value, const char* program, const DialectInfo*& dialect,
                                 std::ostream& err) {
  dialect = FindDialect(value);
  if (dialect) return std::nullopt;
  return BadChoice(err, program, "unknown dialect '" + Printable(value) + "' (choose " + DialectChoices() + ")");
}

namespace {

// A new option needs an enumerator here, a row in Options and a case in ParseCommandLine's
// handler.
enum OptionId : int { Dialect, Settings, Include, Tree, Output, PluginDir, Copybook, Help, Version };

// Built on first use: the dialect row's help comes from the dialect table.
const std::vector<OptionSpec>& Options() {
  // The table is static because ReadOptions and PrintOptionTable receive it as a span, which does
  // not own the rows.
  static const std::vector<OptionSpec> table = {
      DialectOption(Dialect),
      {Settings, "settings", 0, "FILE", "read the settings tree from a JSON file"},
      IncludeOption(Include),
      {Tree, "tree", 0, "FORMAT", "write the syntax tree of each file: text or json"},
      {Output, "output", 0, "FILE", "write the trees to FILE instead of standard output"},
      PluginDirOption(PluginDir),
      {Copybook, "copybook", 0, nullptr, "analyse the files as copybooks, not as programs"},
      {Help, "help", 0, nullptr, "display this help and exit"},
      {Version, "version", 0, nullptr, "output version information and exit"},
  };
  return table;
}

void PrintHelp(std::ostream& out) {
  out << "Usage: " << kProgramName << " [OPTION]... FILE...\n"
      << "Analyse the syntax of COBOL source files with the plug-in of one dialect.\n\n";
  PrintOptionTable(out, Options());
  out << "\nDiagnostics go to standard error as FILE:LINE:COLUMN: error|warning|note: TEXT [CODE].\n"
      << "With --tree and no --output, what the plug-in prints goes to standard error, so that\n"
      << "standard output holds only the trees.\n\n"
      << "--output replaces FILE only when the run ends with status 0 or 1.\n\n"
      << "Exit status: 0 if no source has errors, 1 if a source has errors, 2 on bad usage,\n"
      << "a file that cannot be analysed, a plug-in that does not load or fails, memory that\n"
      << "runs out, or output that cannot be written.\n";
}

void PrintVersion(std::ostream& out) {
  out << kProgramName << ' ' << COBOL_SYNTAX_VERSION << '\n'
      << "COBOL syntax analysis for the Siemens, ICL, HP, ACU and OSVS dialects.\n";
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  HostOptions opts;
  // A repeated option overwrites its earlier value, so "--tree text --tree json" ends as json;
  // only -I collects its values.
  const auto handle = [&](const OptionSpec& option, const std::string& value) -> std::optional<int> {
    switch (static_cast<OptionId>(option.id)) {
      // Returning 0 stops the reading at once: "--help --dialect foo" exits with 0, while
      // "--dialect foo --help" is refused with 2.
      case Help: PrintHelp(out); return 0;
      case Version: PrintVersion(out); return 0;
      case Dialect: return SelectDialect(value, kProgramName, opts.dialect, err);
      case Settings: opts.settingsFile = value; break;
      case Include: opts.includeDirs.push_back(value); break;
      case Tree:
        if (value == "text") opts.tree = TreeFormat::Text;
        else if (value == "json") opts.tree = TreeFormat::Json;
        else
          return BadChoice(err, kProgramName, "unknown tree format '" + Printable(value) + "' (choose text or json)");
        break;
      case Output: opts.outputFile = value; break;
      case PluginDir: opts.pluginDir = value; break;
      case Copybook: opts.copybooks = true; break;
    }
    return std::nullopt;
  };
  // A stop by --help or --version returns here, before the missing-file check, so neither needs a
  // FILE.
  if (const std::optional<int> stop = ReadOptions(kProgramName, Options(), args, opts.files, err, handle))
    return CommandLine::Stopped(*stop);
  if (opts.files.empty()) return CommandLine::Stopped(UsageError(err, kProgramName, "no input files"));
  // Tested after the whole line, so --output may stand before --tree. An empty file name counts as
  // no --output.
  if (!opts.outputFile.empty() && opts.tree == TreeFormat::None)
    return CommandLine::Stopped(UsageError(err, kProgramName, "option '--output' needs '--tree text' or '--tree json'"));
  // The options are moved out; the handler that refers to them is not called again.
  return CommandLine{true, 0, std::move(opts)};
}
