/*
 * Checks option parsing, the resolving of include directories and the path arithmetic that locates
 * the plug-ins, all inside the test process. The parsing tests go through one helper that captures
 * both output streams, so options, exit status and exact wording are checked from a single call.
 * The include-directory test touches state shared by the whole process, the working directory and
 * DialectCoreCfg, and puts the working directory back at its end. The path tests are mostly tables
 * of a name and the directory expected for it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "Analysis.h"
#include "HostOptions.h"
#include "Plugin.h"
#include "dialectcore/DialectCoreCfg.h"

namespace {

struct Parsed {
  CommandLine command;
  std::string out, err;
};

// The parser gets local streams in place of the process's own, and their text is copied out once
// it has returned. A test can thus compare messages exactly and also prove that a stream stayed
// empty.
Parsed Parse(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Parsed p{ParseCommandLine(args, out, err), "", ""};
  p.out = out.str();
  p.err = err.str();
  return p;
}

TEST(HostOptionsTest, OptionsAndFilesMixInAnyOrderInBothGnuSpellings) {
  const Parsed p = Parse({"a.cbl", "--dialect=icl", "-I", "copy1", "-Icopy2", "--tree", "json", "b.cbl",
                          "--output=trees.json", "--plugin-dir", "plugins", "--settings", "s.json", "--copybook",
                          "--", "--not-an-option.cbl", "-"});
  // Stops the test on a refusal, because the next checks dereference the chosen dialect; the
  // captured error text then tells why the line was refused.
  ASSERT_TRUE(p.command.run) << p.err;
  const HostOptions& o = p.command.options;
  EXPECT_STREQ(o.dialect->dialectName, "ICL");
  EXPECT_EQ(o.includeDirs, (std::vector<std::string>{"copy1", "copy2"}));
  EXPECT_EQ(o.tree, TreeFormat::Json);
  EXPECT_EQ(o.outputFile, "trees.json");
  EXPECT_EQ(o.pluginDir, "plugins");
  EXPECT_EQ(o.settingsFile, "s.json");
  EXPECT_TRUE(o.copybooks);
  // The "--" ends the options, so "--not-an-option.cbl" counts as a file although it begins with
  // dashes. A lone "-" is kept as a file name too, and files keep their order on the command line.
  EXPECT_EQ(o.files, (std::vector<std::string>{"a.cbl", "b.cbl", "--not-an-option.cbl", "-"}));
  EXPECT_TRUE(p.err.empty());
}

TEST(HostOptionsTest, DefaultsAreSiemensWithoutTree) {
  const Parsed p = Parse({"a.cbl"});
  ASSERT_TRUE(p.command.run);
  EXPECT_STREQ(p.command.options.dialect->pluginFile, "libDialectSiemens.so");
  EXPECT_EQ(p.command.options.tree, TreeFormat::None);
}

TEST(HostOptionsTest, EveryDialectNamesItsPlugin) {
  const struct {
    const char* option;
    const char* name;
    const char* plugin;
  } cases[] = {
      {"siemens", "Siemens", "libDialectSiemens.so"}, {"icl", "ICL", "libDialectIcl.so"},
      {"hp", "HP", "libDialectHp.so"},                {"acu", "ACU", "libDialectAcu.so"},
      {"osvs", "OSVS", "libDialectOsvs.so"},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse({"--dialect", c.option, "x.cbl"});
    ASSERT_TRUE(p.command.run) << c.option;
    EXPECT_STREQ(p.command.options.dialect->dialectName, c.name);
    // The settings key has the same spelling as the dialect name, "ICL" and not the "icl" typed on
    // the command line. A settings file must therefore use the capitalised form under "Cobol".
    EXPECT_STREQ(p.command.options.dialect->settingsKey, c.name);
    EXPECT_STREQ(p.command.options.dialect->pluginFile, c.plugin);
  }
}

// A case where the command line is refused. pointsToHelp is true where the form of the command is
// wrong and a second line with the help hint follows; it is false for an unknown dialect or tree
// format, whose message already lists the choices.
struct RefusalCase {
  std::vector<std::string> args;
  const char* message;
  bool pointsToHelp;
};

TEST(HostOptionsTest, BadUsageIsOneLineAndExitTwo) {
  // An unknown long option is named without its attached value, so "--frob=1" is reported as
  // '--frob'. In the escaped rows the ESC byte comes back as the four characters \x1B and a tab as
  // \t.
  const RefusalCase cases[] = {
      {{"--frobnicate", "a.cbl"}, "cobol-syntax: unrecognized option '--frobnicate'\n", true},
      {{"--frob=1", "a.cbl"}, "cobol-syntax: unrecognized option '--frob'\n", true},
      {{"-x", "a.cbl"}, "cobol-syntax: invalid option -- 'x'\n", true},
      {{"a.cbl", "--dialect"}, "cobol-syntax: option '--dialect' requires an argument\n", true},
      {{"a.cbl", "-I"}, "cobol-syntax: option '-I' requires an argument\n", true},
      {{"--copybook=yes", "a.cbl"}, "cobol-syntax: option '--copybook' doesn't allow an argument\n", true},
      {{"--plugin-dir=", "a.cbl"}, "cobol-syntax: option '--plugin-dir' requires a non-empty argument\n", true},
      {{}, "cobol-syntax: no input files\n", true},
      {{"--tree", "text"}, "cobol-syntax: no input files\n", true},
      {{"--output", "o.txt", "a.cbl"}, "cobol-syntax: option '--output' needs '--tree text' or '--tree json'\n", true},
      {{"--dialect", "cobol2002", "a.cbl"},
       "cobol-syntax: unknown dialect 'cobol2002' (choose siemens, icl, hp, acu or osvs)\n", false},
      {{"--tree", "xml", "a.cbl"}, "cobol-syntax: unknown tree format 'xml' (choose text or json)\n", false},
      // What the user typed is echoed with its control bytes escaped, so it cannot steer the terminal.
      {{"--fr\x1b[2Job=1", "a.cbl"}, "cobol-syntax: unrecognized option '--fr\\x1B[2Job'\n", true},
      {{"-\x01", "a.cbl"}, "cobol-syntax: invalid option -- '\\x01'\n", true},
      {{"--dialect", "\x1b[2J", "a.cbl"},
       "cobol-syntax: unknown dialect '\\x1B[2J' (choose siemens, icl, hp, acu or osvs)\n", false},
      {{"--tree=\t", "a.cbl"}, "cobol-syntax: unknown tree format '\\t' (choose text or json)\n", false},
  };
  for (const auto& c : cases) {
    const Parsed p = Parse(c.args);
    EXPECT_FALSE(p.command.run) << c.message;
    EXPECT_EQ(p.command.exitStatus, 2) << c.message;
    const std::string expected =
        std::string(c.message) + (c.pointsToHelp ? "Try 'cobol-syntax --help' for more information.\n" : "");
    // Compares the whole stream, so a second complaint about the same command line would fail the
    // case as well.
    EXPECT_EQ(p.err, expected);
    EXPECT_TRUE(p.out.empty());
  }
}

TEST(HostOptionsTest, HelpAndVersionActWhereTheyStandAndExitZero) {
  // The unknown option behind --help must go unnoticed: parsing ends at --help, which the empty
  // error stream below confirms.
  const Parsed help = Parse({"a.cbl", "--help", "--frobnicate"});
  EXPECT_FALSE(help.command.run);
  EXPECT_EQ(help.command.exitStatus, 0);
  // rfind with position 0 can match only at the start, so a result of 0 means "begins with" and
  // the rest of the text stays open.
  EXPECT_EQ(help.out.rfind("Usage: cobol-syntax [OPTION]... FILE...\n", 0), 0u) << help.out;
  for (const char* option : {"--dialect NAME", "--settings FILE", "-I DIR", "--tree FORMAT", "--output FILE",
                             "--plugin-dir DIR", "--copybook", "--help", "--version"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  EXPECT_TRUE(help.err.empty());

  // An error before --help wins, as with getopt.
  EXPECT_EQ(Parse({"--frobnicate", "--help"}).command.exitStatus, 2);

  const Parsed version = Parse({"--version"});
  EXPECT_EQ(version.command.exitStatus, 0);
  EXPECT_EQ(version.out.rfind("cobol-syntax ", 0), 0u);
  EXPECT_EQ(std::count(version.out.begin(), version.out.end(), '\n'), 2);
}


// A relative -I directory is taken from the working directory of each analysis, also when the
// directory changes between two analyses of one process.
TEST(HostOptionsTest, RelativeIncludeDirectoriesFollowTheWorkingDirectory) {
  namespace fs = std::filesystem;
  const fs::path start = fs::current_path();
  const fs::path made = fs::temp_directory_path() / ("include-dirs-" + std::to_string(::getpid()));
  fs::create_directories(made / "one");
  fs::create_directories(made / "two");
  // The working directory is reported with symbolic links resolved. Without canonical, a temporary
  // folder reached through a link would make the expected strings differ from the real ones.
  const fs::path root = fs::canonical(made);
  HostOptions options;
  options.includeDirs = {"copy", "../books", (root / "abs").string()};
  const HostSettings settings;
  // Coming back to "one" shows that nothing is kept from the earlier passes. In "one", "copy"
  // becomes <root>/one/copy, "../books" becomes <root>/books, and the absolute entry stays as it
  // is.
  for (const char* dir : {"one", "two", "one"}) {
    fs::current_path(root / dir);
    ConfigureAnalysis(options, settings);
    const std::string here = fs::current_path().string();
    EXPECT_EQ(DialectCoreCfg.CopybookDirs,
              (std::vector<std::string>{here + "/copy", root.string() + "/books", (root / "abs").string()}))
        << dir;
  }
  // The process leaves the folder before it is deleted, since later tests in this process need a
  // working directory that exists.
  fs::current_path(start);
  fs::remove_all(root);
}

// The plug-ins lie in ../lib beside the program, found from the name the kernel gives the
// program: the same directory as the path arithmetic of the file-system library gives for it.
TEST(HostPluginDirectoryTest, LibrariesLieBesideTheProgramsDirectory) {
  namespace fs = std::filesystem;
  // The last component is dropped whatever it holds, so the " (deleted)" that the kernel appends
  // for a removed program does no harm. For "/cobol-syntax" the parent of the root is the root
  // again, which gives "/lib".
  const struct {
    std::string executable;
    std::string libraries;
  } cases[] = {
      {"/opt/cobol/bin/cobol-syntax", "/opt/cobol/lib"},
      {"/bin/cobol-syntax", "/lib"},
      {"/cobol-syntax", "/lib"},
      {"/a dir/bin.d/cobol-syntax (deleted)", "/a dir/lib"},
      {"/x/y/bin/cobol-syntax", "/x/y/lib"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LibraryDirectoryBeside(c.executable), c.libraries) << c.executable;
    EXPECT_EQ(LibraryDirectoryBeside(c.executable),
              (fs::path(c.executable).parent_path().parent_path() / "lib").lexically_normal().string())
        << c.executable;
  }
  // A name that is no absolute path gives the directory relative to the working one.
  EXPECT_EQ(LibraryDirectoryBeside(""), "../lib");
  // This name has a directory part but gives the same result as the empty one. The path arithmetic
  // in the loop above would give "lib" here, which is why relative names stay out of that table.
  EXPECT_EQ(LibraryDirectoryBeside("bin/cobol-syntax"), "../lib");
  // Without --plugin-dir, the running program's own ../lib.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(PluginDirectory(""), (self.parent_path().parent_path() / "lib").lexically_normal().string());
}

// The loader names the libraries it found beside the program by the program's directory and
// ../lib/, or by a run path element.
TEST(HostPluginDirectoryTest, LibraryDirectoryComesFromTheLoadersName) {
  // Dot components and double slashes are folded away, and ".." at the root stays at the root.
  // "..x" is an ordinary folder name that merely begins with two dots and must survive. A name
  // without a slash has no directory and gives an empty string.
  const struct {
    const char* library;
    const char* directory;
  } cases[] = {
      {"/opt/cobol/bin/../lib/libDialectCore.so", "/opt/cobol/lib"},
      {"/opt/cobol/lib/libDialectCore.so", "/opt/cobol/lib"},
      {"/opt/cobol/bin/./../lib//libDialectCore.so", "/opt/cobol/lib"},
      {"/bin/../lib/libDialectCore.so", "/lib"},
      {"/../libDialectCore.so", "/"},
      {"/libDialectCore.so", "/"},
      {"/a dir/..x/lib/libDialectCore.so", "/a dir/..x/lib"},
      {"libDialectCore.so", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DirectoryOfLibrary(c.library), c.directory) << c.library;
}

}  // namespace
