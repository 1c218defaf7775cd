// The option reader with a table of its own: the forms neither program's table has.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CommandLineOptions.h"

namespace {

enum : int { Verbose, Name, Stop };

// Verbose has only a short form, Stop only a long one, and Name has both and takes a value.
const std::vector<OptionSpec> kTable = {
    {Verbose, nullptr, 'v', nullptr, "talk"},
    {Name, "name", 'n', "TEXT", "a name"},
    {Stop, "stop", 0, nullptr, "stop here"},
};

struct Read {
  std::optional<int> stop;
  std::vector<std::pair<int, std::string>> seen;
  std::vector<std::string> operands;
  std::string err;
};

// The handler records each option it is given; its 7 for Stop ends the reading, while nullopt lets
// it go on.
Read ReadArgs(const std::vector<std::string>& args) {
  Read r;
  std::ostringstream err;
  r.stop = ReadOptions("prog", kTable, args, r.operands, err, [&](const OptionSpec& o, const std::string& value) {
    r.seen.emplace_back(o.id, value);
    return o.id == Stop ? std::optional<int>(7) : std::nullopt;
  });
  r.err = err.str();
  return r;
}

TEST(CommandLineOptionsTest, ValuesAreTakenVerbatimInEveryForm) {
  // A value is taken even when it looks like an option: "-n" consumes "-v" and "--name" consumes
  // "--stop", so Stop never reaches the handler. Only the later "-v" counts as Verbose; a lone "-"
  // and whatever follows "--" are operands.
  const Read r = ReadArgs({"--name=a=b", "-n", "-v", "-nc", "--name", "--stop", "-v", "-", "--", "-v"});
  ASSERT_FALSE(r.stop) << r.err;
  const std::vector<std::pair<int, std::string>> expected = {
      {Name, "a=b"}, {Name, "-v"}, {Name, "c"}, {Name, "--stop"}, {Verbose, ""}};
  EXPECT_EQ(r.seen, expected);
  EXPECT_EQ(r.operands, (std::vector<std::string>{"-", "-v"}));
}

TEST(CommandLineOptionsTest, AStopFromTheHandlerEndsTheReadingWithItsStatus) {
  // "--bogus" is not in the table, so the empty error text and the missing "b" show that nothing
  // after "--stop" was read.
  const Read r = ReadArgs({"a", "--stop", "--bogus", "b"});
  EXPECT_EQ(r.stop, 7);
  EXPECT_EQ(r.operands, (std::vector<std::string>{"a"}));
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(CommandLineOptionsTest, AShortFlagTakesNoLettersAfterIt) {
  const Read r = ReadArgs({"-vx"});
  EXPECT_EQ(r.stop, 2);
  // The bad letter is found before the handler is called for the 'v' in front of it.
  EXPECT_TRUE(r.seen.empty());
  EXPECT_EQ(r.err, "prog: invalid option -- 'x'\nTry 'prog --help' for more information.\n");
}

TEST(CommandLineOptionsTest, HelpLinesAlignTheTextsAndALongLeftSideKeepsOneSpace) {
  std::ostringstream out;
  PrintOptionTable(out, std::vector<OptionSpec>{{Verbose, nullptr, 'v', nullptr, "talk"},
                                                {Name, "a-very-long-option", 0, "VALUE", "long"}});
  EXPECT_EQ(out.str(),
            "  -v                  talk\n"
            "  --a-very-long-option VALUE long\n");
}

}  // namespace
