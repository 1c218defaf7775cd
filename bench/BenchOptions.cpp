#include "BenchOptions.h"

#include <charconv>
#include <optional>

#include "Dialects.h"
#include "Printable.h"

const char* const kBenchName = "cobol-bench";

namespace {

// Beyond this a run is a mistake rather than a measurement.
constexpr int kMaxRepeat = 1000000;

enum class OptionId { Dialect, PluginDir, Include, Repeat, Quiet, Help };

struct OptionSpec {
  OptionId id;
  const char* longName;  // without the dashes; null for a short-only option
  char shortName;        // 0 for a long-only option
  const char* argName;   // null when the option takes no argument
  const char* help;
};

const OptionSpec kOptions[] = {
    {OptionId::Dialect, "dialect", 0, "NAME", nullptr},  // help text built from the dialect table
    {OptionId::PluginDir, "plugin-dir", 0, "DIR", "load the plug-in from DIR instead of ../lib beside the program"},
    {OptionId::Include, nullptr, 'I', "DIR", "search DIR for copybooks; repeat for more, searched in order"},
    {OptionId::Repeat, "repeat", 0, "N", "analyse the whole set N times in this process (default 1)"},
    {OptionId::Quiet, "quiet", 0, nullptr, "print the summary line only"},
    {OptionId::Help, "help", 0, nullptr, "display this help and exit"},
};

std::string Spelling(const OptionSpec& o) {
  return o.longName ? std::string("--") + o.longName : std::string("-") + o.shortName;
}

void PrintHelp(std::ostream& out) {
  out << "Usage: " << kBenchName << " [OPTION]... SOURCE...\n"
      << "Time the syntax analysis of COBOL sources with the plug-in of one dialect, loaded once.\n"
      << "A directory SOURCE stands for its .cbl, .cob, .cobol and .sub files, searched recursively\n"
      << "(any letter case), in name order.\n\n";
  for (const OptionSpec& o : kOptions) {
    std::string left = "  " + Spelling(o);
    if (o.argName) left += std::string(" ") + o.argName;
    left.resize(left.size() < 22 ? 22 : left.size() + 1, ' ');
    const std::string help =
        o.help ? o.help : "the dialect of the sources: " + DialectChoices() + " (default " + DefaultDialect().option + ")";
    out << left << help << '\n';
  }
  out << "\nThe plug-in's own output is discarded and the diagnostics of the sources are counted,\n"
      << "not printed. Lines per second count the lines of the source files as they are on disk.\n"
      << "RSS after each repetition shows whether memory grows from one repetition to the next.\n\n"
      << "Exit status: 0 when the run completed, whatever the sources hold; 2 on bad usage, a\n"
      << "source that does not exist, a plug-in that does not load, or a write error.\n";
}

BenchCommandLine UsageError(std::ostream& err, const std::string& message) {
  err << kBenchName << ": " << message << '\n' << "Try '" << kBenchName << " --help' for more information.\n";
  return BenchCommandLine{false, 2, {}};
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

std::optional<int> RepeatCount(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kMaxRepeat) return std::nullopt;
  return n;
}

}  // namespace

BenchCommandLine ParseBenchCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  BenchCommandLine result;
  BenchOptions& opts = result.options;
  bool onlyFiles = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
      opts.host.files.push_back(arg);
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
      if (!spec) return UsageError(err, "unrecognized option '" + Printable(arg.substr(0, eq == std::string::npos ? arg.size() : eq + 2)) + "'");
      if (eq != std::string::npos) {
        if (!spec->argName) return UsageError(err, "option '" + Spelling(*spec) + "' doesn't allow an argument");
        value = body.substr(eq + 1);
      }
    } else {
      spec = FindShort(arg[1]);
      if (!spec) return UsageError(err, "invalid option -- '" + Printable(arg.substr(1, 1)) + "'");
      if (arg.size() > 2) value = arg.substr(2);
    }
    if (spec->argName && !value) {
      if (i + 1 >= args.size()) return UsageError(err, "option '" + Spelling(*spec) + "' requires an argument");
      value = args[++i];
    }
    if (value && value->empty()) return UsageError(err, "option '" + Spelling(*spec) + "' requires a non-empty argument");

    switch (spec->id) {
      case OptionId::Help: PrintHelp(out); return BenchCommandLine{false, 0, {}};
      case OptionId::Dialect:
        opts.host.dialect = FindDialect(*value);
        if (!opts.host.dialect) {
          err << kBenchName << ": unknown dialect '" << Printable(*value) << "' (choose " << DialectChoices() << ")\n";
          return BenchCommandLine{false, 2, {}};
        }
        break;
      case OptionId::PluginDir: opts.host.pluginDir = *value; break;
      case OptionId::Include: opts.host.includeDirs.push_back(*value); break;
      case OptionId::Repeat: {
        const std::optional<int> n = RepeatCount(*value);
        if (!n) return UsageError(err, "invalid repeat count '" + Printable(*value) + "' (a whole number from 1 to " + std::to_string(kMaxRepeat) + ")");
        opts.repeat = *n;
        break;
      }
      case OptionId::Quiet: opts.quiet = true; break;
    }
  }
  if (opts.host.files.empty()) return UsageError(err, "no sources");
  result.run = true;
  return result;
}
