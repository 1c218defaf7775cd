/*
 * Checks the bench's command-line parsing inside the test process, without loading a plug-in or
 * opening a source. Parse runs ParseBenchCommandLine with string streams in place of the standard
 * ones and keeps both texts beside the result. The tests can then compare the options, the exit
 * status and what went to each stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "BenchOptions.h"

namespace {

struct Parsed {
  BenchCommandLine command;
  std::string out, err;
};

Parsed Parse(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Parsed p{ParseBenchCommandLine(args, out, err), "", ""};
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(BenchOptionsTest, OptionsFillTheHostOptionsAndTheRepeatCount) {
  // Mixes both spellings of a long option's value and of -I, and puts a source between options.
  // After "--" even "--b.cbl" is a source.
  const Parsed p = Parse({"--dialect=osvs", "-I", "copy", "-Icopyalt", "a.cbl", "--repeat", "7", "--quiet",
                          "--plugin-dir", "/p", "--", "--b.cbl"});
  ASSERT_TRUE(p.command.run) << p.err;
  const BenchOptions& o = p.command.options;
  EXPECT_STREQ(o.host.dialect->option, "osvs");
  EXPECT_EQ(o.host.includeDirs, (std::vector<std::string>{"copy", "copyalt"}));
  EXPECT_EQ(o.host.files, (std::vector<std::string>{"a.cbl", "--b.cbl"}));
  EXPECT_EQ(o.host.pluginDir, "/p");
  EXPECT_EQ(o.repeat, 7);
  EXPECT_TRUE(o.quiet);

  const Parsed defaults = Parse({"a.cbl"});
  ASSERT_TRUE(defaults.command.run);
  EXPECT_EQ(defaults.command.options.repeat, 1);
  EXPECT_FALSE(defaults.command.options.quiet);
  EXPECT_STREQ(defaults.command.options.host.dialect->option, "siemens");
}

TEST(BenchOptionsTest, BadUsageIsRefusedWithExitTwoAndOneMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // 0 and 1000001 lie just outside the accepted range, while 99999999999 does not even fit an int.
  // The escape sequence given as a dialect must come back in printable form, so that a message
  // cannot control the terminal.
  const Case cases[] = {
      {{"--repeat", "0", "a.cbl"}, "invalid repeat count '0'"},
      {{"--repeat=-3", "a.cbl"}, "invalid repeat count '-3'"},
      {{"--repeat", "5x", "a.cbl"}, "invalid repeat count '5x'"},
      {{"--repeat", "99999999999", "a.cbl"}, "invalid repeat count"},
      {{"--repeat", "1000001", "a.cbl"}, "invalid repeat count"},
      {{"--repeat", "", "a.cbl"}, "option '--repeat' requires a non-empty argument"},
      {{"a.cbl", "--repeat"}, "option '--repeat' requires an argument"},
      {{"--dialect", "cobol2002", "a.cbl"}, "unknown dialect 'cobol2002' (choose siemens, icl, hp, acu or osvs)"},
      {{"--quiet=yes", "a.cbl"}, "option '--quiet' doesn't allow an argument"},
      {{"--tree", "text", "a.cbl"}, "unrecognized option '--tree'"},
      {{"-x", "a.cbl"}, "invalid option -- 'x'"},
      {{"--dialect", "\x1b[2J", "a.cbl"}, "unknown dialect '\\x1B[2J'"},
      {{"--quiet"}, "no sources"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    EXPECT_FALSE(p.command.run) << c.message;
    EXPECT_EQ(p.command.exitStatus, 2) << c.message;
    // Looks for a part of the text only, since a message may go on, as the repeat count's does
    // with its permitted range.
    EXPECT_NE(p.err.find("cobol-bench: " + c.message), std::string::npos) << p.err;
    EXPECT_TRUE(p.out.empty()) << c.message;
  }
}

TEST(BenchOptionsTest, HelpNamesEveryOptionAndExitsZero) {
  // --help ends the reading at once, so --bogus behind it is not reached and leaves err empty.
  const Parsed p = Parse({"a.cbl", "--help", "--bogus"});
  EXPECT_FALSE(p.command.run);
  EXPECT_EQ(p.command.exitStatus, 0);
  EXPECT_TRUE(p.err.empty());
  for (const char* option : {"--dialect NAME", "--plugin-dir DIR", "-I DIR", "--repeat N", "--quiet", "--help"})
    EXPECT_NE(p.out.find(option), std::string::npos) << option;
}

}  // namespace
