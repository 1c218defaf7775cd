#include "Bench.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "Analysis.h"
#include "BenchOptions.h"
#include "HostSettings.h"
#include "Measure.h"
#include "Plugin.h"
#include "Printable.h"
#include "ProgramExit.h"
#include "Sources.h"
#include "StdoutDiversion.h"
#include "corelib/Config.h"

namespace {

// Takes the diagnostics the host would print and keeps only their number.
class LineCounter : public std::streambuf {
 public:
  std::uint64_t Lines() const { return lines_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::to_int_type('\n'))) ++lines_;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* text, std::streamsize n) override {
    lines_ += static_cast<std::uint64_t>(std::count(text, text + n, '\n'));
    return n;
  }

 private:
  std::uint64_t lines_ = 0;
};

struct Tally {
  std::uint64_t linesToParse = 0;  // cfg.LinesToParse summed over the sources
  std::uint64_t diagnostics = 0;   // lines the host would have printed
  int withErrors = 0;              // sources with an error diagnostic
  int notAnalysed = 0;             // unreadable sources, or the plug-in failed on them
};

struct Repetition {
  double wall = 0;
  double cpu = 0;
  std::uint64_t rssKiB = 0;  // after the repetition, its trees released
  Tally tally;
};

// One pass over the sources, each analysed and released by the host's own AnalyseFile.
Tally AnalyseAll(const std::vector<Source>& sources, const BenchOptions& options, const HostSettings& settings,
                 const PluginExports& plugin, int devNull) {
  Tally tally;
  LineCounter counter;
  std::ostream diagnostics(&counter);
  {
    StdoutDiversion discard(true, devNull);
    for (const Source& s : sources) {
      // AnalyseFile refuses an unreadable source before it rebuilds cfg, which would leave the
      // count of the source before; it leaves cfg alone after the analysis.
      cfg.LinesToParse = 0;
      const int status = AnalyseFile(s.path, options.host, settings, plugin, nullptr, diagnostics);
      tally.linesToParse += static_cast<std::uint64_t>(std::max(cfg.LinesToParse, 0));
      if (status == 1) ++tally.withErrors;
      if (status >= 2) ++tally.notAnalysed;
    }
  }
  tally.diagnostics = counter.Lines();
  return tally;
}

std::string Seconds(double s) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(3) << s << " s";
  return text.str();
}

std::string PerSecond(std::uint64_t lines, double seconds) {
  if (seconds <= 0) return "- lines/s";
  return std::to_string(static_cast<std::uint64_t>(static_cast<double>(lines) / seconds)) + " lines/s";
}

std::string Growth(const std::vector<Repetition>& reps) {
  // The first repetition fills the caches and pools that later ones reuse; growth after it is
  // what a long run would keep adding.
  if (reps.size() < 3) return "RSS growth n/a (needs --repeat 3 or more)";
  const auto from = static_cast<long long>(reps[1].rssKiB), to = static_cast<long long>(reps.back().rssKiB);
  std::ostringstream text;
  text << "RSS growth from repetition 2 to " << reps.size() << ": " << std::showpos << (to - from) << " KiB";
  return text.str();
}

void PrintRepetition(std::size_t index, const Repetition& r, std::uint64_t lines) {
  std::cout << "repetition " << index + 1 << ": " << Seconds(r.wall) << " wall, " << Seconds(r.cpu) << " CPU, "
            << PerSecond(lines, r.wall) << ", RSS " << r.rssKiB << " KiB\n";
}

void PrintDetails(const std::vector<Source>& sources, std::uint64_t lines, const std::vector<Repetition>& reps) {
  const Tally& first = reps.front().tally;
  std::cout << "sources: " << sources.size() << ", " << lines << " lines on disk, " << first.linesToParse
            << " lines to parse after preprocessing\n"
            << "diagnostics: " << first.diagnostics << " in one repetition; " << first.withErrors
            << " sources with errors, " << first.notAnalysed << " not analysed\n";
  // The same sources must give the same diagnostics every time; a difference is state that one
  // analysis left to the next.
  for (std::size_t i = 1; i < reps.size(); ++i) {
    const Tally& t = reps[i].tally;
    if (t.diagnostics != first.diagnostics || t.withErrors != first.withErrors || t.notAnalysed != first.notAnalysed)
      std::cout << "repetition " << i + 1 << " differs: " << t.diagnostics << " diagnostics, " << t.withErrors
                << " sources with errors, " << t.notAnalysed << " not analysed\n";
  }
}

void PrintSummary(const std::vector<Source>& sources, std::uint64_t lines, const std::vector<Repetition>& reps) {
  double wall = 0, cpu = 0;
  for (const Repetition& r : reps) {
    wall += r.wall;
    cpu += r.cpu;
  }
  const std::uint64_t allLines = lines * reps.size();
  const Tally& first = reps.front().tally;
  // The kernel folds its per-CPU page counts into the high-water mark lazily, so ru_maxrss can lag
  // a little behind an RSS read from /proc; a peak below a value seen is no peak.
  std::uint64_t peak = PeakRssKiB();
  for (const Repetition& r : reps) peak = std::max(peak, r.rssKiB);
  std::cout << "summary: " << sources.size() << " sources x " << reps.size() << ", " << allLines << " lines, "
            << Seconds(wall) << " wall, " << Seconds(cpu) << " CPU, " << PerSecond(allLines, wall) << ", peak RSS "
            << peak << " KiB, " << Growth(reps) << "; per repetition " << first.diagnostics << " diagnostics, "
            << first.withErrors << " sources with errors, " << first.notAnalysed << " not analysed\n";
}

int Run(int argc, char** argv) {
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const BenchCommandLine command = ParseBenchCommandLine(args, std::cout, std::cerr);
  if (!command.run) return CheckedStdout(kBenchName, command.exitStatus);
  const BenchOptions& options = command.options;

  std::string error;
  std::vector<Source> sources;
  if (!CollectSources(options.host.files, sources, error)) return Refuse(kBenchName, error);
  std::uint64_t lines = 0;
  for (const Source& s : sources) lines += s.lines;

  HostSettings settings;
  if (!ReadHostSettings(*options.host.dialect, "", settings, error)) return Refuse(kBenchName, "settings: " + error);
  PluginExports plugin;
  if (!LoadDialectPlugin(options.host, plugin, error)) return Refuse(kBenchName, error);

  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull < 0) return Refuse(kBenchName, "cannot open /dev/null: the plug-in's output would distort the timing");
  if (!options.quiet)
    std::cout << kBenchName << ": " << options.host.dialect->option << " plug-in "
              << Printable(DialectPluginPath(options.host)) << '\n' << std::flush;

  std::vector<Repetition> reps;
  for (int i = 0; i < options.repeat; ++i) {
    Repetition r;
    const double wall = WallSeconds(), cpu = CpuSeconds();
    r.tally = AnalyseAll(sources, options, settings, plugin, devNull);
    r.wall = WallSeconds() - wall;
    r.cpu = CpuSeconds() - cpu;
    r.rssKiB = CurrentRssKiB();
    reps.push_back(r);
    if (!options.quiet) PrintRepetition(reps.size() - 1, r, lines);
  }
  close(devNull);

  if (!options.quiet) PrintDetails(sources, lines, reps);
  PrintSummary(sources, lines, reps);
  // Figures lost to a full disk or a closed pipe must not pass for a completed run.
  return CheckedStdout(kBenchName, 0);
}

}  // namespace

int RunBench(int argc, char** argv) { return RunGuarded(kBenchName, Run, argc, argv); }
