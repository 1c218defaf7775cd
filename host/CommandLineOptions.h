#pragma once
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

// One row of a program's option table; the table's order is the order of the --help lines.
struct OptionSpec {
  int id;                // the program's own enumerator for the option
  const char* longName;  // without the dashes; null for a short-only option
  char shortName;        // 0 for a long-only option
  const char* argName;   // null when the option takes no argument
  std::string help;
};

// What reading a command line ends in: either options to run with, or an exit status after
// --help or --version (printed to `out`) or a usage error (printed to `err`).
template <class Options>
struct ParsedCommandLine {
  bool run = false;
  int exitStatus = 0;
  Options options;

  static ParsedCommandLine Stopped(int status) { return {false, status, {}}; }
};

// Called for each option in the order given, with its argument ("" for an option without one).
// Returns nothing to read on, or the exit status to stop with once it has printed why.
using OptionHandler = std::function<std::optional<int>(const OptionSpec& option, const std::string& value)>;

// GNU conventions: options and operands in any order, "--opt value" and "--opt=value", "-I DIR"
// and "-IDIR", "--" ends the options; an option acts where it stands, so that an error before
// --help wins, as with getopt. Operands are appended to `operands`. Returns nothing when the whole
// line was read, else the exit status: 2 after a usage error, or what `handle` returned.
std::optional<int> ReadOptions(const char* program, std::span<const OptionSpec> table,
                               const std::vector<std::string>& args, std::vector<std::string>& operands,
                               std::ostream& err, const OptionHandler& handle);

// The option lines of --help, the help texts aligned in one column.
void PrintOptionTable(std::ostream& out, std::span<const OptionSpec> table);

// A refusal of the command line, followed by the pointer to --help. Returns 2.
int UsageError(std::ostream& err, const char* program, const std::string& message);

// A refusal that names the valid choices itself, so it needs no pointer to --help. Returns 2.
int BadChoice(std::ostream& err, const char* program, const std::string& message);
