/*
 * Turns the bench's command line into a BenchOptions, or into an exit status that ends the program
 * before a source is touched. ParseBenchCommandLine gives the option table to ReadOptions, which
 * calls the local handler with an OptionSpec and its value. The handler stores the value in opts,
 * or returns a status that stops the reading. Names that are not options gather in
 * opts.host.files, which must not end up empty.
 */
#include "BenchOptions.h"

#include <charconv>
#include <optional>
#include <utility>

#include "Printable.h"

const char* const kBenchName = "cobol-bench";

namespace {

// Beyond this a run is a mistake rather than a measurement.
constexpr int kMaxRepeat = 1000000;

// Each id ties a row of the table below to its case in ParseBenchCommandLine; a new option needs
// both.
enum OptionId : int { Dialect, PluginDir, Include, Repeat, Quiet, Help };

const std::vector<OptionSpec>& Options() {
  static const std::vector<OptionSpec> table = {
      DialectOption(Dialect),
      PluginDirOption(PluginDir),
      IncludeOption(Include),
      {Repeat, "repeat", 0, "N", "analyse the whole set N times in this process (default 1)"},
      {Quiet, "quiet", 0, nullptr, "print the summary line only"},
      {Help, "help", 0, nullptr, "display this help and exit"},
  };
  return table;
}

void PrintHelp(std::ostream& out) {
  out << "Usage: " << kBenchName << " [OPTION]... SOURCE...\n"
      << "Time the syntax analysis of COBOL sources with the plug-in of one dialect, loaded once.\n"
      << "A directory SOURCE stands for its .cbl, .cob, .cobol and .sub files, searched recursively\n"
      << "(any letter case), in name order.\n\n";
  PrintOptionTable(out, Options());
  out << "\nThe plug-in's own output is discarded and the diagnostics of the sources are counted,\n"
      << "not printed. Lines per second count the lines of the source files as they are on disk.\n"
      << "RSS after each repetition shows whether memory grows from one repetition to the next.\n\n"
      << "Exit status: 0 when the run completed, whatever the sources hold; 2 on bad usage, a\n"
      << "source that does not exist, a plug-in that does not load, or a write error.\n";
}

// from_chars skips no blanks, takes no plus sign and reports a number too large for an int in ec.
// It also stops quietly at the first foreign character: "5x" yields 5 with end at the x, so end
// must be compared with the end of the text.
std::optional<int> RepeatCount(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > kMaxRepeat) return std::nullopt;
  return n;
}

}  // namespace

BenchCommandLine ParseBenchCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  BenchOptions opts;
  const auto handle = [&](const OptionSpec& option, const std::string& value) -> std::optional<int> {
    switch (static_cast<OptionId>(option.id)) {
      case Help: PrintHelp(out); return 0;
      case Dialect: return SelectDialect(value, kBenchName, opts.host.dialect, err);
      case PluginDir: opts.host.pluginDir = value; break;
      case Include: opts.host.includeDirs.push_back(value); break;
      case Repeat: {
        const std::optional<int> n = RepeatCount(value);
        if (!n)
          return UsageError(err, kBenchName, "invalid repeat count '" + Printable(value) + "' (a whole number from 1 to " +
                                                 std::to_string(kMaxRepeat) + ")");
        opts.repeat = *n;
        break;
      }
      case Quiet: opts.quiet = true; break;
    }
    return std::nullopt;
  };
  // What counts is whether a status is present, not its value: the 0 from --help stops the run
  // too.
  if (const std::optional<int> stop = ReadOptions(kBenchName, Options(), args, opts.host.files, err, handle))
    return BenchCommandLine::Stopped(*stop);
  // Tested only after the options are read, so --help works without a source.
  if (opts.host.files.empty()) return BenchCommandLine::Stopped(UsageError(err, kBenchName, "no sources"));
  return BenchCommandLine{true, 0, std::move(opts)};
}
