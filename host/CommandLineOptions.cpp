/*
 * Matches command-line arguments one by one against a caller's option table, passing each
 * recognised option to a callback and collecting the rest as operands. The first refused argument,
 * or the first status the callback returns, ends the walk with that status; options handled and
 * operands collected before it stay so. An empty result means that the whole list was read.
 */
#include "CommandLineOptions.h"

#include <string_view>

#include "Printable.h"

namespace {

// The long name wins, so a message may name --long although the user typed the short form.
std::string Spelling(const OptionSpec& o) {
  return o.longName ? std::string("--") + o.longName : std::string("-") + o.shortName;
}

const OptionSpec* FindLong(std::span<const OptionSpec> table, std::string_view name) {
  for (const OptionSpec& o : table)
    if (o.longName && name == o.longName) return &o;
  return nullptr;
}

const OptionSpec* FindShort(std::span<const OptionSpec> table, char c) {
  for (const OptionSpec& o : table)
    if (o.shortName == c) return &o;
  return nullptr;
}

}  // namespace

std::optional<int> ReadOptions(const char* program, std::span<const OptionSpec> table,
                               const std::vector<std::string>& args, std::vector<std::string>& operands,
                               std::ostream& err, const OptionHandler& handle) {
  const auto refuse = [&](const std::string& message) { return UsageError(err, program, message); };
  bool onlyOperands = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument are operands too.
    if (onlyOperands || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyOperands = true;
      continue;
    }
    const OptionSpec* spec = nullptr;
    // Unset differs from empty: "--name=" sets an empty value, so it is refused below instead of
    // taking the next argument.
    std::optional<std::string> value;
    if (arg[1] == '-') {
      const std::string body = arg.substr(2);
      const auto eq = body.find('=');
      spec = FindLong(table, body.substr(0, eq));
      // Cuts the value off the message: for "--foo=bar", eq is 3 and the first 5 characters,
      // "--foo", remain.
      if (!spec) return refuse("unrecognized option '" + Printable(arg.substr(0, eq == std::string::npos ? arg.size() : eq + 2)) + "'");
      if (eq != std::string::npos) {
        if (!spec->argName) return refuse("option '" + Spelling(*spec) + "' doesn't allow an argument");
        value = body.substr(eq + 1);
      }
    } else {
      spec = FindShort(table, arg[1]);
      if (!spec) return refuse("invalid option -- '" + Printable(arg.substr(1, 1)) + "'");
      if (arg.size() > 2) {
        // Short flags can't be bundled; only an option with an argument may have text attached, as
        // in "-ofile".
        if (!spec->argName) return refuse("invalid option -- '" + Printable(arg.substr(2, 1)) + "'");
        value = arg.substr(2);
      }
    }
    if (spec->argName && !value) {
      if (i + 1 >= args.size()) return refuse("option '" + Spelling(*spec) + "' requires an argument");
      // The next argument is taken whatever it looks like, even "--".
      value = args[++i];
    }
    // An empty name would silently mean the current directory or no file at all.
    if (value && value->empty()) return refuse("option '" + Spelling(*spec) + "' requires a non-empty argument");
    if (const std::optional<int> stop = handle(*spec, value.value_or(""))) return stop;
  }
  return std::nullopt;
}

void PrintOptionTable(std::ostream& out, std::span<const OptionSpec> table) {
  for (const OptionSpec& o : table) {
    std::string left = "  " + Spelling(o);
    if (o.argName) left += std::string(" ") + o.argName;
    // At 22 characters or more, one space still separates the help text.
    left.resize(left.size() < 22 ? 22 : left.size() + 1, ' ');
    out << left << o.help << '\n';
  }
}

int UsageError(std::ostream& err, const char* program, const std::string& message) {
  err << program << ": " << message << '\n' << "Try '" << program << " --help' for more information.\n";
  return 2;
}

int BadChoice(std::ostream& err, const char* program, const std::string& message) {
  err << program << ": " << message << '\n';
  return 2;
}
