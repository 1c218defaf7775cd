// The implementor names that the OS/VS COBOL rules accept in SPECIAL-NAMES and RERUN.
#include <gtest/gtest.h>

#include "dialectcore/VSCobolEnvNames.h"

namespace {

struct Case {
  const char* name;
  bool accepted;
};

const Case kCases[] = {
    // The bounds of each numbered family, and one past them.
    {"C01", true},     {"C12", true},      {"C00", false},    {"C13", false},   {"C1", false},
    {"C001", false},   {"S01", true},      {"S05", true},     {"S06", false},   {"S00", false},
    {"UPSI-0", true},  {"UPSI-7", true},   {"UPSI-8", false}, {"UPSI-", false}, {"UPSI-00", false},
    {"UPSI0", false},  {"SYS000", true},   {"SYS240", true},  {"SYS241", false}, {"SYS01", false},
    // The words, as written in upper case only: the rules upper-case a word before they ask.
    {"CSP", true},     {"CONSOLE", true},  {"SYSIN", true},   {"SYSOUT", true}, {"SYSPUNCH", true},
    {"SYSIPT", true},  {"SYSLST", true},   {"SYSPCH", true},  {"c01", false},   {"console", false},
    // Names of other compilers and near misses.
    {"SYSERR", false}, {"TOP", false},     {"CXX", false},    {"", false},      {"C0A", false},
    {"SYSIN ", false},
};

TEST(VSCobolEnvNames, AcceptsTheImplementorNamesOfTheCompilerOnly) {
  for (const Case& c : kCases) EXPECT_EQ(IsVSCobolEnvName(String(c.name)), c.accepted) << '"' << c.name << '"';
}

}  // namespace
