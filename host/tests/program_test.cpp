// Runs the built cobol-syntax against the test plug-in (fakeplugin/FakePlugin.cpp), whose
// behaviour each test writes into the source it analyses.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ProgramRunner.h"

namespace fs = std::filesystem;

namespace {

// Counts newline characters, so a last line without its newline is not counted. A result of 1 for
// standard error therefore also requires the message to be properly ended.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

class HostProgramTest : public TempDirTest {
 protected:
  HostProgramTest() : TempDirTest("cobol-syntax-test") {}

  void SetUp() override {
    TempDirTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function. Without this check the
    // code below would go on with a folder that may not exist.
    if (HasFatalFailure()) return;
    // Readable by everyone, for the test that runs the program under another user.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    // The program is given a folder and picks the file name by dialect. This folder serves the
    // default Siemens dialect only; other dialects need a copy made by PluginDirFor.
    fakeDir_ = fs::path(FAKE_PLUGIN_FILE).parent_path().string();
  }

  // A plug-in folder holding the test plug-in under the file name of each dialect given.
  std::string PluginDirFor(const std::vector<std::string>& files, const char* plugin = FAKE_PLUGIN_FILE) {
    // The counter gives each call a new folder, plugins1, plugins2 and so on. copy_file refuses to
    // overwrite, so reusing a folder for the same file name would throw. An empty list of files
    // gives an empty folder.
    const fs::path d = dir_ / ("plugins" + std::to_string(++pluginDirs_));
    fs::create_directories(d);
    for (const auto& f : files) fs::copy_file(plugin, d / f);
    return d.string();
  }

  ProgramResult Run(const std::vector<std::string>& args, const std::vector<std::string>& launcher = {},
                    const ChildSetup& setup = {}) {
    // The launcher comes first, then the program, then its arguments, so a tool such as setpriv
    // can start the program in its place. With no launcher the program itself is the first word.
    std::vector<std::string> all = launcher;
    all.push_back(COBOL_SYNTAX_EXE);
    all.insert(all.end(), args.begin(), args.end());
    return RunCaptured(all, {}, setup);
  }

  // Runs with the test plug-in as the Siemens one.
  ProgramResult RunFake(std::vector<std::string> args, const ChildSetup& setup = {}) {
    args.insert(args.begin(), {"--plugin-dir", fakeDir_});
    return Run(args, {}, setup);
  }

  // The names in a folder, sorted.
  std::vector<std::string> Listing(const fs::path& dir) {
    // Directory iteration has no defined order; sorting makes two listings comparable with ==.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string fakeDir_;
  int pluginDirs_ = 0;
};

// The message is compared with the beginning of standard error, so the wording that the dynamic
// loader or the JSON parser adds behind it may vary between systems. The unnamed namespace keeps
// this type apart from the one of the same name in the options test.
struct RefusalCase {
  const char* name;
  std::vector<std::string> args;
  std::string message;  // a part of the one line on standard error
};

TEST_F(HostProgramTest, RefusalsPrintOneLineAndExitTwo) {
  const std::string good = Write("good.cbl", "node fine\n");
  const std::string missing = (dir_ / "missing.cbl").string();
  const std::string fifo = (dir_ / "fifo.cbl").string();
  // Opening a FIFO for reading blocks while it has no writer. If the program tried to read this
  // one, the case would hang, so the file type has to be checked first.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string emptyDir = PluginDirFor({});
  // A different library under the Siemens file name: it loads, but lacks the CopybookExpansion
  // export. This separates a failed symbol lookup from a failed load.
  const std::string incomplete = PluginDirFor({"libDialectSiemens.so"}, FAKE_INCOMPLETE_PLUGIN_FILE);
  const std::string junkDir = PluginDirFor({});
  // Write takes a name relative to the test folder, so only the last component of junkDir is
  // passed on.
  Write(fs::path(junkDir).filename().string() + "/libDialectSiemens.so", "this is no shared object\n");
  const std::string badJson = Write("bad.json", "{\"Cobol\": {\"Siemens\": }");
  // This is valid JSON with an encoding the program does not know, so reading succeeds and the
  // value itself is refused. The message then gives the path of the setting inside the file.
  const std::string badEncoding = Write("enc.json", R"({"Cobol": {"Siemens": {"Encoding": "EBCDIC"}}})");

  const RefusalCase cases[] = {
      {"missing file", {"--plugin-dir", fakeDir_, missing}, "cobol-syntax: " + missing + ": No such file or directory"},
      {"directory", {"--plugin-dir", fakeDir_, dir_.string()}, "cobol-syntax: " + dir_.string() + ": Is a directory"},
      {"fifo is not read", {"--plugin-dir", fakeDir_, fifo}, "cobol-syntax: " + fifo + ": not a regular file"},
      {"unknown dialect", {"--dialect", "rm", good}, "cobol-syntax: unknown dialect 'rm' (choose siemens, icl, hp, acu or osvs)"},
      {"plug-in dir without the plug-in", {"--plugin-dir", emptyDir, good},
       "cobol-syntax: cannot load the siemens plug-in: " + emptyDir + "/libDialectSiemens.so: cannot open shared object file"},
      {"dir without this dialect's plug-in", {"--plugin-dir", fakeDir_, "--dialect", "acu", good},
       "cobol-syntax: cannot load the acu plug-in: " + fakeDir_ + "/libDialectAcu.so"},
      {"plug-in missing an export", {"--plugin-dir", incomplete, good},
       "cobol-syntax: cannot load the siemens plug-in: " + incomplete + "/libDialectSiemens.so: undefined symbol: CopybookExpansion"},
      {"plug-in that is no library", {"--plugin-dir", junkDir, good}, "cobol-syntax: cannot load the siemens plug-in: " + junkDir},
      {"settings not JSON", {"--plugin-dir", fakeDir_, "--settings", badJson, good},
       "cobol-syntax: " + badJson + ": the settings file is not valid JSON: at line 1"},
      {"settings missing", {"--plugin-dir", fakeDir_, "--settings", missing, good},
       "cobol-syntax: " + missing + ": cannot open the settings file: No such file or directory"},
      {"settings value unusable", {"--plugin-dir", fakeDir_, "--settings", badEncoding, good},
       "cobol-syntax: " + badEncoding + ": \"Cobol/Siemens/Encoding\" is 'EBCDIC'"},
  };
  for (const auto& c : cases) {
    // Uses Run and not RunFake, because the rows choose their own plug-in folder. The unknown
    // dialect needs none, as it is refused before a plug-in matters.
    const ProgramResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.name << ": " << r.err;
    EXPECT_EQ(Lines(r.err), 1) << c.name << ": " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.name << ": " << r.out;
  }
}

TEST_F(HostProgramTest, AFileThatCannotBeReadIsRefusedAndTheOthersStillRun) {
  const std::string good = Write("good.cbl", "post 2 - - - 8241\n");
  const std::string locked = Write("locked.cbl", "node secret\n");
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  std::vector<std::string> launcher;
  if (geteuid() == 0) {
    // Root reads a file of mode 000, so the program runs as nobody to meet a real refusal.
    if (access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "running as root without setpriv";
    // The changed user must still reach good.cbl, which is why SetUp opens the test folder to
    // others. setpriv wants to be told what to do with the supplementary groups when the group
    // changes, hence --clear-groups.
    launcher = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  }
  const ProgramResult r = Run({"--plugin-dir", fakeDir_, locked, good}, launcher);
  // The refused file decides the exit status, although the good one yields only a warning. The
  // locked file stands first, so the warning after it proves that the run went on.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "cobol-syntax: " + locked + ": Permission denied\n" + good +
                       ": warning: name longer than 30 characters [8241]\n");
}

TEST_F(HostProgramTest, HelpAndVersionGoToStandardOutputWithExitZero) {
  const ProgramResult help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: cobol-syntax [OPTION]... FILE...\n", 0), 0u);
  EXPECT_TRUE(help.err.empty());

  const ProgramResult version = Run({"--version"});
  EXPECT_EQ(version.status, 0);
  // Only the leading 0 of the version is fixed here; later numbers may change freely, but a move
  // to version 1 needs this line changed.
  EXPECT_EQ(version.out.rfind("cobol-syntax 0.", 0), 0u) << version.out;
  EXPECT_TRUE(version.err.empty());

  const ProgramResult bad = Run({"--bogus"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "cobol-syntax: unrecognized option '--bogus'\nTry 'cobol-syntax --help' for more information.\n");
  EXPECT_TRUE(bad.out.empty());

  // A failed write of the help is an error, not a silent exit 0.
  if (access("/dev/full", W_OK) == 0) {
    // /dev/full opens normally and fails each write with "no space left". Buffered output may meet
    // that only when it is flushed, so the program has to check the flush as well.
    EXPECT_EQ(RunCaptured({COBOL_SYNTAX_EXE, "--help"}, "/dev/full").status, 2);
  }
}

TEST_F(HostProgramTest, DiagnosticsPrintInGnuFormInPositionOrderWithoutDuplicates) {
  // "file" lines register names from index 0 upwards. A "post" line holds severity, file index,
  // line, column, code and arguments split at "|". So "post 3 1 12 8 8001 ON EXCEPTION|ACCEPT" is
  // an error in BOOK.cpy at 12:8, and dashes stand for no position.
  const std::string source = Write("PROG.cbl",
                                   "file /src/PROG.cbl\n"
                                   "file /copy/BOOK.cpy\n"
                                   "post 3 1 12 8 8001 ON EXCEPTION|ACCEPT\n"
                                   "post 2 0 3 1 8241\n"
                                   "post 3 - - - 8158\n"
                                   "post 3 9 4 2 8039 %%\n"
                                   "post 2 0 3 1 8241\n"
                                   "post 3 1 12 8 8001 ON EXCEPTION|ACCEPT\n"
                                   "post 3 1 12 8 8001 ON EXCEPTION|DISPLAY\n");
  const ProgramResult r = RunFake({source});
  EXPECT_EQ(r.status, 1);
  // The main file (index 0, and the unregistered index 9 printed as the analysed file), then the
  // copybook, then the entry without a position; the repeated 8241 and 8001 are printed once.
  EXPECT_EQ(r.err,
            "/src/PROG.cbl:3:1: warning: name longer than 30 characters [8241]\n" + source +
                ":4:2: error: unexpected character or text: %% [8039]\n"
                "/copy/BOOK.cpy:12:8: error: ON EXCEPTION is not allowed in this ACCEPT statement [8001]\n"
                "/copy/BOOK.cpy:12:8: error: ON EXCEPTION is not allowed in this DISPLAY statement [8001]\n" +
                source + ": error: extension statements left unused; written to exts.error.dmp [8158]\n");

  // Severities 2 and 1 are both printed and both leave the exit status at 0; in the source above
  // it was severity 3 that raised it to 1.
  const std::string warnings = Write("WARN.cbl", "post 2 0 3 1 8241\npost 1 0 4 1 8241\n");
  const ProgramResult w = RunFake({warnings});
  EXPECT_EQ(w.status, 0) << w.err;
  EXPECT_EQ(Lines(w.err), 2);
}

TEST_F(HostProgramTest, TextTreeIsWrittenToStandardOutputAndTheBannerMovesAside) {
  const std::string source = Write("a.cbl", "print Lines to parse: 2.\nnode first\nnode second\n");
  const ProgramResult r = RunFake({"--tree", "text", source});
  EXPECT_EQ(r.status, 0) << r.err;
  // The first child is the test plug-in's own note of which export was called. Nodes asked for by
  // the source follow it, so tests that look into a tree count them from index 1.
  EXPECT_EQ(r.out,
            "CSequence\n"
            "  CComment\n"
            "    text = \"export=program\"\n"
            "  CComment\n"
            "    text = \"first\"\n"
            "  CComment\n"
            "    text = \"second\"\n");
  // The tree has standard output to itself, so that a reader can parse it whole; what the plug-in
  // prints is sent to standard error for such a run.
  EXPECT_EQ(r.err, "Lines to parse: 2.\n");

  // Without a tree the plug-in's output stays on standard output.
  const ProgramResult plain = RunFake({source});
  EXPECT_EQ(plain.out, "Lines to parse: 2.\n");
  EXPECT_TRUE(plain.err.empty());
}

TEST_F(HostProgramTest, JsonTreesOfSeveralFilesFormOneVersionedObject) {
  const std::string a = Write("a.cbl", "file /src/a.cbl\nfile /copy/BOOK\nprint banner text\n"
                                       "node \"quoted\" \\ text\npost 3 - - - 8158\npost 3 1 2 8 8001 WORD|MOVE\n");
  // A null tree is accepted here because an error explains it, so the status is 1. The same null
  // tree with only a warning is a failed analysis with status 2, as the next test shows.
  const std::string b = Write("b.cbl", "null-tree\npost 3 - - - 7060 ICL\n");
  const ProgramResult r = RunFake({"--tree", "json", a, b});
  EXPECT_EQ(r.status, 1);
  // With false as the last argument, malformed text gives a discarded value instead of an
  // exception, so the assertion below can show the raw output.
  const auto json = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << r.out;
  ASSERT_TRUE(json.is_object());
  EXPECT_EQ(json["format"], 1);
  const auto& files = json["files"];
  ASSERT_TRUE(files.is_array());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0]["file"], a);
  // The file indexes of positions name these files.
  EXPECT_EQ(files[0]["fileNames"], nlohmann::json({"/src/a.cbl", "/copy/BOOK"}));
  EXPECT_EQ(files[0]["tree"]["class"], "CSequence");
  EXPECT_EQ(files[0]["tree"]["children"][1]["text"], "\"quoted\" \\ text");
  // The source posts 8158 first, yet it comes second here: diagnostics in the JSON are sorted as
  // on standard error, with the entries without a position last.
  ASSERT_EQ(files[0]["diagnostics"].size(), 2u);
  EXPECT_EQ(files[0]["diagnostics"][0]["file"], "/copy/BOOK");
  EXPECT_EQ(files[0]["diagnostics"][0]["line"], 2);
  EXPECT_EQ(files[0]["diagnostics"][0]["column"], 8);
  EXPECT_EQ(files[0]["diagnostics"][1]["code"], 8158);
  EXPECT_EQ(files[0]["diagnostics"][1]["severity"], "error");
  // A missing position is written as null and not as 0, so a consumer cannot take it for a real
  // line.
  EXPECT_TRUE(files[0]["diagnostics"][1]["line"].is_null());
  EXPECT_EQ(files[1]["file"], b);
  EXPECT_TRUE(files[1]["tree"].is_null());
  EXPECT_TRUE(files[1]["fileNames"].empty());
  ASSERT_EQ(files[1]["diagnostics"].size(), 1u);
}

TEST_F(HostProgramTest, ANullTreeWithoutAnErrorIsAFailedAnalysis) {
  const std::string silent = Write("silent.cbl", "post 2 - - - 8241\nnull-tree\n");
  const ProgramResult r = RunFake({"--tree", "json", silent});
  EXPECT_EQ(r.status, 2);
  // The diagnostics gathered before the failure are still printed, ahead of the line that reports
  // the failure itself.
  EXPECT_EQ(r.err, silent + ": warning: name longer than 30 characters [8241]\ncobol-syntax: " + silent +
                       ": the siemens plug-in failed: no tree and no diagnostic\n");
}

TEST_F(HostProgramTest, JsonKeepsUtf8AndEscapesOnlyBytesThatAreNotUtf8) {
  // The first node is valid UTF-8. In the second, \xe9 and \xc3 stand alone without a continuation
  // byte and are not. The third is the valid two-byte form of a control character, U+0085.
  const std::string source = Write("u.cbl", "node CAF\xc3\xa9 \xe2\x82\xac\nnode LATIN\xe9 \xc3\nnode C1\xc2\x85\n");
  const ProgramResult r = RunFake({"--tree", "json", source});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"text\":\"CAF\xc3\xa9 \xe2\x82\xac\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"text\":\"LATIN\\u00e9 \\u00c3\""), std::string::npos) << r.out;
  const auto json = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << r.out;
  const auto& nodes = json["files"][0]["tree"]["children"];
  EXPECT_EQ(nodes[1]["text"], "CAF\xc3\xa9 \xe2\x82\xac");
  EXPECT_EQ(nodes[2]["text"], "LATIN\xc3\xa9 \xc3\x83");  // each stray byte read as the character of its number
  EXPECT_EQ(nodes[3]["text"], "C1\xc2\x85");
}

TEST_F(HostProgramTest, TreesGoToTheOutputFileAndNeverOverAnInput) {
  const std::string a = Write("a.cbl", "print banner\nnode one\n");
  const std::string b = Write("b.cbl", "node two\n");
  const std::string out = (dir_ / "trees.txt").string();
  const ProgramResult r = RunFake({"--tree", "text", "--output", out, a, b});
  EXPECT_EQ(r.status, 0) << r.err;
  // With the tree going to a file, standard output is free again and the plug-in's banner stays
  // there.
  EXPECT_EQ(r.out, "banner\n");
  const std::string trees = ReadAll(out);
  // With more than one source, the text form puts a header naming the file before each tree and a
  // blank line between two trees. The single-file test above shows output without a header.
  EXPECT_EQ(trees.rfind("==> " + a + " <==\nCSequence\n", 0), 0u) << trees;
  EXPECT_NE(trees.find("\n\n==> " + b + " <==\nCSequence\n"), std::string::npos) << trees;

  const ProgramResult clash = RunFake({"--tree", "json", "--output", b, a, b});
  EXPECT_EQ(clash.status, 2);
  EXPECT_EQ(clash.err, "cobol-syntax: " + b + ": the output file is one of the input files\n");
  EXPECT_EQ(ReadAll(b), "node two\n");
}

struct OutputCase {
  const char* name;
  std::vector<std::string> files;  // the sources, as names in the test folder
  const char* output;              // the --output name in the test folder
  bool settings = false;           // --settings with settings.json
  int status;
  // Each non-empty message begins with a file name relative to the test folder; the loop puts the
  // folder in front of it to get the full path the program prints.
  const char* message;  // the one line on standard error after "cobol-syntax: ", "" for none
};

TEST_F(HostProgramTest, OutputReplacesItsFileOnlyWhenTheRunSucceedsAndNeverAnyInput) {
  const std::string precious = "precious\n";
  Write("good.cbl", "node tree\n");
  Write("bad.cbl", "post 3 0 1 8 8039 X\n");
  // The "file" line makes the plug-in report BOOK.cpy as read. The command line does not name it
  // as an input, so the program learns of this clash only from the analysis, unlike those with the
  // sources or the settings file.
  Write("reads-book.cbl", "file " + (dir_ / "BOOK.cpy").string() + "\nnode tree\n");
  Write("settings.json", "{}");
  // The status decides the fate of the output: 0 and 1 replace it, since errors in a source still
  // give a complete result, while 2 must leave the old content or the old absence of the file.
  const OutputCase cases[] = {
      {"success replaces", {"good.cbl"}, "out.txt", false, 0, ""},
      {"errors in a source still replace", {"bad.cbl"}, "out.txt", false, 1, ""},
      {"missing source keeps the old file", {"nosuch.cbl"}, "out.txt", false, 2, "nosuch.cbl: No such file or directory"},
      {"a failed file among good ones keeps it", {"good.cbl", "nosuch.cbl"}, "out.txt", false, 2,
       "nosuch.cbl: No such file or directory"},
      {"the settings file", {"good.cbl"}, "settings.json", true, 2,
       "settings.json: the output file is one of the input files"},
      {"a copybook the run read", {"reads-book.cbl"}, "BOOK.cpy", false, 2,
       "BOOK.cpy: the output file is one of the input files"},
      {"a hard link to a source", {"good.cbl"}, "good-link.cbl", false, 2,
       "good-link.cbl: the output file is one of the input files"},
      {"a folder that does not exist", {"good.cbl"}, "nosuch/out.txt", false, 2,
       "nosuch/out.txt: No such file or directory"},
  };
  for (const auto& c : cases) {
    // A successful case overwrites out.txt, so both files are reset for each round and no case
    // depends on the one before.
    for (const char* name : {"out.txt", "BOOK.cpy"}) Write(name, precious);
    fs::remove(dir_ / "good-link.cbl");
    // The link shares its inode with good.cbl under another name. Comparing path strings would
    // miss the clash, and writing through the link would destroy the source.
    fs::create_hard_link(dir_ / "good.cbl", dir_ / "good-link.cbl");
    // Made before the listing is taken, so that captured output appearing under these names during
    // the run cannot make the two listings differ.
    Write("stdout.txt", "");
    Write("stderr.txt", "");
    const auto before = Listing(dir_);
    const std::string old = fs::exists(dir_ / c.output) ? ReadAll(dir_ / c.output) : "";
    std::vector<std::string> args = {"--tree", "text", "--output", (dir_ / c.output).string()};
    if (c.settings) args.insert(args.end(), {"--settings", (dir_ / "settings.json").string()});
    for (const auto& f : c.files) args.push_back((dir_ / f).string());
    const ProgramResult r = RunFake(args);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    if (c.status < 2) {
      EXPECT_EQ(ReadAll(dir_ / c.output).rfind("CSequence\n", 0), 0u) << c.name;
    } else {
      // Anything printed before the program's own line is cut off first. Joining the folder turns
      // "nosuch.cbl: No such file or directory" into the same text with the full path in front.
      EXPECT_EQ(r.err.substr(r.err.find("cobol-syntax: ")), "cobol-syntax: " + (dir_ / c.message).string() + "\n")
          << c.name << ": " << r.err;
      // A missing output reads as an empty string both before and after, so the case with the
      // folder that does not exist passes the same comparison.
      EXPECT_EQ(fs::exists(dir_ / c.output) ? ReadAll(dir_ / c.output) : "", old) << c.name;
    }
    EXPECT_EQ(ReadAll(dir_ / "good.cbl"), "node tree\n") << c.name;
    // No temporary file stays beside the output.
    EXPECT_EQ(Listing(dir_), before) << c.name;
  }
}

TEST_F(HostProgramTest, OutputThroughALinkOrToADeviceWritesWhereItPoints) {
  const std::string source = Write("a.cbl", "node tree\n");
  const std::string target = Write("real/trees.txt", "old\n");
  // Mode 0640 differs from the 0644 that a new file gets under the usual umask of 022, so a mode
  // lost in the replacement would show.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink(target, dir_ / "link.txt");
  const ProgramResult linked = RunFake({"--tree", "text", "--output", (dir_ / "link.txt").string(), source});
  EXPECT_EQ(linked.status, 0) << linked.err;
  // Renaming a new file onto the link's own name would turn the link into a regular file and leave
  // the target with its old text; this check and the next rule out both.
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(ReadAll(target).rfind("CSequence\n", 0), 0u);
  // The new file keeps the mode of the one it replaced.
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  const ProgramResult devNull = RunFake({"--tree", "json", "--output", "/dev/null", source});
  EXPECT_EQ(devNull.status, 0) << devNull.err;
  // Replacing an output by renaming would put a regular file in place of the device if the tests
  // run as root. A device has to be written in place.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST_F(HostProgramTest, AnOutputThatCannotBeWrittenIsExitTwoWithOneLine) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  const std::string source = Write("a.cbl", "node tree\n");
  for (const char* format : {"text", "json"}) {
    // Calls RunCaptured directly, because Run leaves no way to name a target for standard output.
    // The message then speaks of standard output, whereas the --output run below names the path.
    const ProgramResult toStdout = RunCaptured({COBOL_SYNTAX_EXE, "--plugin-dir", fakeDir_, "--tree", format, source},
                                               "/dev/full");
    EXPECT_EQ(toStdout.status, 2) << format;
    EXPECT_EQ(toStdout.err, "cobol-syntax: standard output: write error: No space left on device\n") << format;

    const ProgramResult toFile = RunFake({"--tree", format, "--output", "/dev/full", source});
    EXPECT_EQ(toFile.status, 2) << format;
    EXPECT_EQ(toFile.err, "cobol-syntax: /dev/full: write error: No space left on device\n") << format;
  }
}

TEST_F(HostProgramTest, ASignalRemovesTheWorkDirectoryAndTheTemporaryOutput) {
  const fs::path tmp = dir_ / "tmp";
  fs::create_directories(tmp);
  {
    // A run that writes nothing into its work directory never makes it.
    const std::string source = Write("wait.cbl", "node before\nwait\n");
    ChildSetup setup;
    // The temporary folder belongs to this test alone, so whatever turns up in it was made by the
    // program.
    setup.environment = {{"TMPDIR", tmp.string()}};
    const fs::path err = dir_ / "stderr.txt";
    const pid_t pid = StartProgram({COBOL_SYNTAX_EXE, "--plugin-dir", fakeDir_, source}, dir_ / "stdout.txt", err, setup);
    // Polls the error file every 10 ms, up to 3000 times, which gives the program about 30 seconds
    // to reach its wait. A signal sent earlier could arrive before there is anything to clean up.
    for (int i = 0; i < 3000 && ReadAll(err).find("waiting") == std::string::npos; ++i) usleep(10000);
    EXPECT_NE(ReadAll(err).find("waiting"), std::string::npos);
    EXPECT_TRUE(Listing(tmp).empty()) << Listing(tmp)[0];
    kill(pid, SIGTERM);
    // A run ended by a signal reports 128 plus its number, as shells do: 143 for SIGTERM, which is
    // 15.
    EXPECT_EQ(FinishProgram(pid, dir_ / "stdout.txt", err).status, 128 + SIGTERM);
  }
  const std::string source = Write("wait.cbl", "node before\nworkdir\nwait\n");
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
    const std::string output = Write("out.txt", "old\n");
    const fs::path err = dir_ / "stderr.txt";
    Write("stderr.txt", "");  // no "waiting" of the run before
    ChildSetup setup;
    setup.environment = {{"TMPDIR", tmp.string()}};
    const pid_t pid = StartProgram({COBOL_SYNTAX_EXE, "--plugin-dir", fakeDir_, "--tree", "text", "--output", output,
                                    source},
                                   dir_ / "stdout.txt", err, setup);
    // The plug-in says when it waits inside the analysis, with the work directory and the
    // temporary output made.
    for (int i = 0; i < 3000 && ReadAll(err).find("waiting") == std::string::npos; ++i) usleep(10000);
    if (ReadAll(err).find("waiting") == std::string::npos) {
      // The child may be stuck, so it is killed outright before FinishProgram collects it. FAIL
      // then leaves the test, as the checks below need a program that is waiting.
      kill(pid, SIGKILL);
      FAIL() << "the program never reached the analysis: " << FinishProgram(pid, dir_ / "stdout.txt", err).err;
    }
    EXPECT_EQ(Listing(tmp).size(), 1u);
    // The five files and folders listed at the end of this loop, out.txt, stderr.txt, stdout.txt,
    // tmp and wait.cbl, plus the temporary output make six. A new file written into the test
    // folder must be added to both checks.
    EXPECT_EQ(Listing(dir_).size(), 6u);  // the temporary output beside the others
    kill(pid, signal);
    const ProgramResult r = FinishProgram(pid, dir_ / "stdout.txt", err);
    EXPECT_EQ(r.status, 128 + signal);
    EXPECT_TRUE(Listing(tmp).empty()) << Listing(tmp)[0];
    // The old content survives because the tree goes to the temporary file first and takes the
    // place of the output only after a finished run.
    EXPECT_EQ(ReadAll(output), "old\n");
    EXPECT_EQ(Listing(dir_), (std::vector<std::string>{"out.txt", "stderr.txt", "stdout.txt", "tmp", "wait.cbl"}));
  }
}

TEST_F(HostProgramTest, RunningOutOfMemoryIsExitTwoWithOneLineAndNoTree) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#else
  const fs::path exe = COBOL_SYNTAX_EXE;
  if (!fs::exists(exe.parent_path().parent_path() / "lib/libDialectSiemens.so"))
    GTEST_SKIP() << "the Siemens plug-in is not part of this build";
  // 400,000 statements: far more than the analysis can hold in 150 MB.
  std::string text =
      "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. BIG.\n       DATA DIVISION.\n"
      "       WORKING-STORAGE SECTION.\n       01  WS-A PIC 9(4) VALUE ZERO.\n"
      "       PROCEDURE DIVISION.\n       MAIN-PARA.\n";
  for (int i = 0; i < 400000; ++i) text += "           ADD 1 TO WS-A.\n";
  text += "           STOP RUN.\n";
  const std::string source = Write("BIG.cbl", text);
  // The text is about 10 MB, 400,000 lines of 26 bytes. clear alone would keep that buffer, so
  // shrink_to_fit asks for it to be given back before the child is started.
  text.clear();
  text.shrink_to_fit();
  ChildSetup setup;
  // The shift by 20 turns 150 into mebibytes, 157,286,400 bytes. The limit is set for the child
  // only, so the test process keeps its own memory.
  setup.addressSpace = 150u << 20;

  // Run without --plugin-dir takes the real Siemens plug-in from the lib folder beside the
  // program, the one whose presence was checked above.
  const ProgramResult plain = Run({source}, {}, setup);
  EXPECT_EQ(plain.status, 2);
  EXPECT_EQ(Lines(plain.err), 1) << plain.err;
  EXPECT_NE(plain.err.find("out of memory"), std::string::npos) << plain.err;
  EXPECT_EQ(plain.err.rfind("cobol-syntax: ", 0), 0u) << plain.err;

  // No tree cut short is written as if it were the analysis; the output is not replaced.
  const fs::path output = dir_ / "trees.json";
  const ProgramResult json = Run({"--tree", "json", "--output", output.string(), source}, {}, setup);
  EXPECT_EQ(json.status, 2);
  EXPECT_NE(json.err.find("out of memory"), std::string::npos) << json.err;
  // The file did not exist before, so even an empty one would show that the program had touched
  // its output before the analysis was finished.
  EXPECT_FALSE(fs::exists(output));
#endif
}

TEST_F(HostProgramTest, TheSiemensPluginsCopybookIsNamedInTheJsonAndNeverOverwritten) {
  const fs::path exe = COBOL_SYNTAX_EXE;
  if (!fs::exists(exe.parent_path().parent_path() / "lib/libDialectSiemens.so"))
    GTEST_SKIP() << "the Siemens plug-in is not part of this build";
  // The period lands in column 43: the opening quote is in column 36, CAF in 37 to 39, the two
  // bytes of the accented letter in 40 and 41, and the closing quote in 42. A change to this line
  // moves the positions expected below.
  const std::string book = Write("copy/BOOK.cpy", "       01  BOOK-REC PIC X(4) VALUE \"CAF\xc3\xa9\".\n");
  const std::string source = Write("PROG.cbl",
                                   "       IDENTIFICATION DIVISION.\n       PROGRAM-ID. PROG.\n"
                                   "       DATA DIVISION.\n       WORKING-STORAGE SECTION.\n"
                                   "           COPY BOOK.\n       PROCEDURE DIVISION.\n"
                                   "           DISPLAY BOOK-REC.\n");
  const std::string include = (dir_ / "copy").string();
  const ProgramResult r = Run({"-I", include, "--tree", "json", source});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_FALSE(json.is_discarded()) << r.out;
  const auto& names = json["files"][0]["fileNames"];
  ASSERT_EQ(names.size(), 2u) << names;
  EXPECT_EQ(names[0], source);
  // The copybook is found through -I, so its path may be spelled differently from the one Write
  // returned; equivalent compares the files themselves.
  EXPECT_TRUE(fs::equivalent(names[1].get<std::string>(), book)) << names;
  // The copybook's declaration: file 1, line 1, from the level number to the period (column 43,
  // the two bytes of the accented letter counted as two columns).
  EXPECT_NE(r.out.find("\"start\":[1,1,8],\"end\":[1,1,43]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"Text\":\"CAF\xc3\xa9\""), std::string::npos);
  // The data division begins in the program and ends in the copybook.
  const ProgramResult text = Run({"-I", include, "--tree", "text", source});
  EXPECT_NE(text.out.find("DataDivision: CSequence @0:3.8-1:1.43\n"), std::string::npos) << text.out;

  // The copybook is not an input on the command line; the real plug-in found it through COPY and
  // the include directory. It must be protected from the output just like a source.
  const ProgramResult clash = Run({"-I", include, "--tree", "text", "--output", book, source});
  EXPECT_EQ(clash.status, 2);
  EXPECT_EQ(clash.err, "cobol-syntax: " + book + ": the output file is one of the input files\n");
  EXPECT_EQ(ReadAll(book), "       01  BOOK-REC PIC X(4) VALUE \"CAF\xc3\xa9\".\n");
}

TEST_F(HostProgramTest, UnusableTemporaryDirectoryIsExitTwoWithOneLine) {
  const std::string source = Write("a.cbl", "node tree\n");
  const std::string file = Write("plain-file", "");
  const struct {
    std::string tmpdir;
    std::string reason;
  } cases[] = {
      {(dir_ / "nosuch").string(), "No such file or directory"},
      {file, "Not a directory"},
  };
  for (const auto& c : cases) {
    ChildSetup setup;
    setup.environment = {{"TMPDIR", c.tmpdir}};
    // The source does nothing that needs the work directory, yet an unusable place for it is
    // refused. Giving the source twice shows that the error ends the run and is not repeated for
    // each file.
    const ProgramResult r = RunFake({source, source}, setup);
    EXPECT_EQ(r.status, 2) << c.tmpdir;
    EXPECT_EQ(r.err, "cobol-syntax: cannot create the work directory of the analysis: in " + c.tmpdir +
                         " ($TMPDIR): " + c.reason + "\n");
  }
}

TEST_F(HostProgramTest, AnIncludeDirectoryThatIsNotThereIsWarnedAbout) {
  const std::string source = Write("a.cbl", "node tree\n");
  const std::string missing = (dir_ / "nosuch").string();
  // One folder is missing, one is a regular file and one is usable. Only the first two are warned
  // about, in the order given, and the warnings leave the exit status at 0.
  const ProgramResult r = RunFake({"-I", missing, "-I", source, "-I", dir_.string(), source});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "cobol-syntax: warning: -I " + missing + ": No such file or directory\n"
                   "cobol-syntax: warning: -I " + source + ": Not a directory\n");
}

TEST_F(HostProgramTest, AThrowingPluginGivesAnOrderlyErrorAndTheNextFileRuns) {
  const std::string thrower = Write("throw.cbl", "post 2 - - - 8241\nthrow\n");
  // Throws an int, which has no what() text and is not caught as std::exception, so the program
  // needs a handler for exceptions of unknown type too.
  const std::string intThrower = Write("int.cbl", "throw-int\n");
  const std::string good = Write("good.cbl", "node after\n");
  const ProgramResult r = RunFake({"--tree", "json", thrower, intThrower, good});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, thrower + ": warning: name longer than 30 characters [8241]\n" + "cobol-syntax: " + thrower +
                       ": the siemens plug-in failed: fake plug-in told to throw\n" + "cobol-syntax: " + intThrower +
                       ": the siemens plug-in failed: an exception of unknown type\n");
  const auto json = nlohmann::json::parse(r.out, nullptr, false)["files"];
  ASSERT_TRUE(json.is_array()) << r.out;
  // Files whose analysis failed keep their entry, with a null tree, so the position in the array
  // still matches the order on the command line.
  ASSERT_EQ(json.size(), 3u);
  EXPECT_TRUE(json[0]["tree"].is_null());
  EXPECT_EQ(json[2]["tree"]["children"][1]["text"], "after");
}

TEST_F(HostProgramTest, EachFileIsAnalysedWithAFreshConfigurationFromOptionsAndSettings) {
  // The file lies in its own folder, conf, to show that a relative "copy" in the settings is taken
  // from the folder of the settings file and not from the working directory.
  const std::string settings = Write("conf/settings.json", R"({
    "Cobol": {"ICL": {
      "CopybookDirs": ["copy", "/abs/books"],
      "Encoding": "DBCS_SOSI",
      "ExtensionOptions": "+SQL+IDMS",
      "EmbeddedOptions": ["+SQL"]
    }},
    "Test": {"Values": ["b", "a"]}
  })");
  // Besides reporting its configuration, the first file registers a name and posts an error. These
  // are the leftovers that the second file must not find.
  const std::string first = Write("first.cbl", "config\nfile OTHER.cpy\npost 3 - - - 8158\n");
  const std::string second = Write("second.cbl", "config\n");
  const std::string plugins = PluginDirFor({"libDialectIcl.so"});
  const ProgramResult r = Run({"--dialect", "icl", "--plugin-dir", plugins, "--settings", settings, "-I", "inc", "-I",
                        (dir_ / "inc2").string(), "--tree", "json", first, second});
  EXPECT_EQ(r.status, 1) << r.err;
  const auto json = nlohmann::json::parse(r.out, nullptr, false)["files"];
  ASSERT_TRUE(json.is_array()) << r.out;
  ASSERT_EQ(json.size(), 2u);
  const std::string cwd = fs::current_path().string();
  for (int file = 0; file < 2; ++file) {
    std::vector<std::string> config;
    for (const auto& node : json[file]["tree"]["children"]) config.push_back(node["text"]);
    // One node names the export that was called and seven report the configuration, so config[0]
    // is skipped below. The test plug-in's "config" output and these indexes have to change
    // together.
    ASSERT_EQ(config.size(), 8u) << r.out;
    EXPECT_EQ(config[1], "dialect=ICL key=ICL");
    // Folders from -I come first, in the order given, followed by those from the settings. A
    // relative -I is taken from the working directory, and absolute entries stay unchanged.
    EXPECT_EQ(config[2], "copybooks=" + cwd + "/inc;" + (dir_ / "inc2").string() + ";" +
                             (dir_ / "conf/copy").string() + ";/abs/books");
    EXPECT_EQ(config[3], "encoding=2");
    EXPECT_EQ(config[4], "extensions=+SQL+IDMS embedded=+SQL");
    // The plug-in changed the currency sign during the first file; the second starts afresh.
    EXPECT_EQ(config[5], "project= currency=$");
    // The values keep the order of the settings file, b before a; they are not sorted.
    EXPECT_EQ(config[6], "settings=b;a");
    // Entries and files of the first file are gone before the second.
    EXPECT_EQ(config[7], "entries-at-start=0 files-at-start=0");
  }
}

TEST_F(HostProgramTest, CopybookOptionCallsTheCopybookExport) {
  const std::string source = Write("BOOK.cpy", "");
  const ProgramResult r = RunFake({"--copybook", "--tree", "text", source});
  EXPECT_EQ(r.status, 0) << r.err;
  // The empty source adds no nodes of its own, so the single child is the plug-in's note that the
  // copybook export was called and not the program one.
  EXPECT_EQ(r.out, "CSequence\n  CComment\n    text = \"export=copybook\"\n");
}

TEST_F(HostProgramTest, PluginIsFoundInLibBesideTheProgramByDefault) {
  // A copy of the program in <dir>/bin finds <dir>/lib/libDialectSiemens.so.
  fs::create_directories(dir_ / "bin");
  fs::create_directories(dir_ / "lib");
  // This has to be a real copy: the program locates itself through the name the kernel gives, and
  // a symbolic link would lead back to the build folder and its plug-ins.
  fs::copy_file(COBOL_SYNTAX_EXE, dir_ / "bin/cobol-syntax");
  fs::copy_file(FAKE_PLUGIN_FILE, dir_ / "lib/libDialectSiemens.so");
  // The program finds its shared libraries through $ORIGIN/../lib as well.
  const fs::path buildLib = fs::path(COBOL_SYNTAX_EXE).parent_path().parent_path() / "lib";
  for (const auto& entry : fs::directory_iterator(buildLib)) {
    const std::string name = entry.path().filename().string();
    // Real plug-ins are left out, since a link named libDialectSiemens.so would collide with the
    // test plug-in copied above. libDialectCore.so has the same prefix but is a library the
    // program needs, so it is linked.
    const bool plugin = name.rfind("libDialect", 0) == 0 && name != "libDialectCore.so";
    if (entry.path().extension() == ".so" && !plugin)
      fs::create_symlink(entry.path(), dir_ / "lib" / name);
  }
  const std::string source = Write("a.cbl", "node found\n");
  const fs::path outFile = dir_ / "out.txt";
  // No --plugin-dir is given, so only the default place can supply the plug-in. Both streams go to
  // one file, so a failure to load appears in the message of the check below.
  const std::string command = (dir_ / "bin/cobol-syntax").string() + " --tree text " + source + " > " +
                              outFile.string() + " 2>&1";
  const int status = std::system(command.c_str());
  // system returns a wait status and not an exit code; WEXITSTATUS has a meaning only after
  // WIFEXITED has confirmed a normal exit.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadAll(outFile);
  EXPECT_NE(ReadAll(outFile).find("text = \"found\""), std::string::npos) << ReadAll(outFile);
}

}  // namespace
