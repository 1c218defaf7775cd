// The symbol search path: splitting file names, the element filter, environment values and the
// module directory set.
#include "CrashTestSupport.h"

#include "crashreport/SymbolSearchPath.h"

#include <cstring>

namespace {

using namespace crashtest;
using crashreport::AppendEnvironmentPath;
using crashreport::SafeSearchDirectory;

TEST(FileNameSplit, SplitsAtLastSlashOrBackslashAndDirectoryKeepsIt) {
  // The length is given apart from the text because the functions take a pointer and a length. In
  // the last case only "/a/b" of "/a/b/c" counts, which splits into "/a/" and "b".
  struct Case {
    const char* name;
    std::size_t length;
    const char* directory;
    const char* file;
  };
  // Whichever separator comes last decides, whatever its kind. In the third name the last one is
  // the slash at index 10, so the directory is the first 11 of the 15 characters, with the
  // backslash left inside it.
  const Case cases[] = {
      {"/usr/lib/libDialectHp.so", 24, "/usr/lib/", "libDialectHp.so"},
      {"C:\\Tools\\host.exe", 17, "C:\\Tools\\", "host.exe"},
      {"/mixed\\dir/name", 15, "/mixed\\dir/", "name"},
      {"/mixed/dir\\name", 15, "/mixed/dir\\", "name"},
      {"bare.so", 7, "", "bare.so"},
      {"/", 1, "/", ""},
      {"dir/", 4, "dir/", ""},
      {"", 0, "", ""},
      // Only the given length counts, not the terminator.
      {"/a/b/c", 4, "/a/", "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(crashreport::DirectoryOfPath(c.name, c.length), c.directory);
    EXPECT_EQ(crashreport::FileNameOfPath(c.name, c.length), c.file);
  }
  // A null name is allowed with length 0 and gives an empty directory.
  EXPECT_EQ(crashreport::DirectoryOfPath(nullptr, 0), "");
}

class SearchPathTest : public ::testing::Test {
 protected:
  // Must stay declared before the canonical name below, which is made from it: members are
  // initialised in the order of declaration.
  ScratchDirectory scratch;
  SymbolPathVariablesUnset variables;
  std::string ok = CanonicalDirectory(scratch / "ok");
};

TEST_F(SearchPathTest, OnlyAbsoluteExistingPrivateLocalDirectoriesAreAccepted) {
  struct Case {
    std::string element;
    std::optional<std::string> accepted;
  };
  // The first four spellings must all give the same canonical name, whether by a trailing slash, a
  // detour through ".." or a link. The last element is built with an explicit length of 7 so that
  // the null character stays inside it; a system call would read such a name as "/tmp" only.
  const Case cases[] = {
      {(scratch / "ok").string(), ok},
      {(scratch / "ok").string() + "/", ok},
      {(scratch / "ok" / ".." / "ok").string(), ok},
      {(scratch / "link").string(), ok},
      {"/", "/"},
      {".", std::nullopt},
      {"", std::nullopt},
      {"ok", std::nullopt},
      {"./ok", std::nullopt},
      {(scratch / "missing").string(), std::nullopt},
      {(scratch / "file.txt").string(), std::nullopt},
      {(scratch / "open").string(), std::nullopt},
      {"srv*" + (scratch / "ok").string() + "*https://msdl.microsoft.com/download/symbols", std::nullopt},
      {"cache*" + (scratch / "ok").string(), std::nullopt},
      {(scratch / "ok").string() + "*", std::nullopt},
      {"https://symbols.example.com/store", std::nullopt},
      {"\\\\server\\symbols", std::nullopt},
      {"C:\\Windows", std::nullopt},
      {std::string("/tmp\0/x", 7), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    EXPECT_EQ(SafeSearchDirectory(c.element), c.accepted);
  }
}

TEST_F(SearchPathTest, EnvironmentValueKeepsOnlySafeElements) {
  std::string okText = (scratch / "ok").string();
  std::string caseB = CanonicalDirectory(scratch / "cases" / "B");
  struct Case {
    const char* what;
    std::optional<std::string> value;
    std::string expected;
  };
  // A bad element normally costs only itself, but one starting with "symsrv*" costs the whole
  // value. The last two cases pad with semicolons to the exact limit: if the directory's name has
  // 20 characters, 239 semicolons make 259, which is read, and one more makes 260, which is
  // dropped. The padding yields empty elements, which add nothing.
  const Case cases[] = {
      {"unset", std::nullopt, ""},
      {"empty", "", ""},
      {"one directory", okText, ok},
      {"two directories", okText + ";" + (scratch / "cases" / "B").string(), ok + ";" + caseB},
      {"unsafe elements dropped one by one",
       ".;relative/dir;" + okText + ";srv*/cache*https://msdl.microsoft.com/download/symbols;" +
           (scratch / "open").string() + ";" + (scratch / "missing").string() + ";;" +
           (scratch / "cases" / "B").string(),
       ok + ";" + caseB},
      {"symbol server anywhere drops the whole value", okText + ";symsrv*symsrv.dll*/cache", ""},
      {"longest value that fits the buffer", okText + std::string(259 - okText.size(), ';'), ok},
      {"value too long for the buffer", okText + std::string(260 - okText.size(), ';'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case without a value stands for a variable that is not set, as opposed to one set to an
    // empty text.
    ScopedVariable variable("_NT_SYMBOL_PATH", c.value);
    std::string path;
    AppendEnvironmentPath(path, "_NT_SYMBOL_PATH");
    EXPECT_EQ(path, c.expected);
  }
}

TEST_F(SearchPathTest, EnvironmentElementsFollowExistingPathWithSeparator) {
  ScopedVariable variable("SYSTEMROOT", (scratch / "ok").string());
  // Appending keeps what the path already holds and puts the semicolon between the parts. The
  // previous test starts with an empty path and expects no semicolon in front.
  std::string path = "/first/";
  AppendEnvironmentPath(path, "SYSTEMROOT");
  EXPECT_EQ(path, "/first/;" + ok);
}

TEST_F(SearchPathTest, HostProgramDirectoryStartsPathAndUnknownHostAddsNothing) {
  // The old content must be replaced, not extended, so that a reused string cannot carry elements
  // into the new path.
  std::string path = "stale";
  crashreport::StartSearchPath(path, (scratch / "ok" / "cobol-syntax").string());
  EXPECT_EQ(path, ok);
  // The original started with "." here: the current directory is never part of the path.
  for (const std::optional<std::string>& host :
       {std::optional<std::string>{}, std::optional<std::string>{"cobol-syntax"},
        std::optional<std::string>{"./cobol-syntax"}}) {
    // An unknown host, a bare name and a name relative to the current directory all leave the path
    // empty. On the first pass the string still holds "ok", so the empty result shows that it was
    // cleared.
    crashreport::StartSearchPath(path, host);
    EXPECT_EQ(path, "");
  }
}

TEST_F(SearchPathTest, ModuleDirectoriesAreDistinctSafeAndInByteOrder) {
  crashreport::ModuleDirectorySet directories;
  auto collect = [&](const std::string& name) {
    // The result is true for refused and null names as well: a module that adds no directory is
    // not reported as a failure.
    EXPECT_TRUE(crashreport::CollectModuleDirectory(name.c_str(), 0x1000, 0x1000, &directories));
  };
  collect((scratch / "cases" / "a" / "libDialectAcu.so").string());
  collect((scratch / "cases" / "B" / "libDialectHp.so").string());
  collect((scratch / "cases" / "a" / "libDialectIcl.so").string());
  collect((scratch / "cases" / "a" / "libDialectSiemens.so").string());
  collect((scratch / "link" / "libDialectOsvs.so").string());
  collect((scratch / "open" / "libPlanted.so").string());
  collect((scratch / "open" / "libPlantedToo.so").string());
  collect("libRelative.so");
  collect("");
  EXPECT_TRUE(crashreport::CollectModuleDirectory(nullptr, 0, 0, &directories));
  std::vector<std::string> inOrder(directories.begin(), directories.end());
  // Nine names and a null leave three entries: the three modules in "a" share one, and the link
  // counts as "ok". Byte order puts "B" (0x42) before "a" (0x61), which an order ignoring case
  // would reverse.
  EXPECT_EQ(inOrder, (std::vector<std::string>{CanonicalDirectory(scratch / "cases" / "B"),
                                               CanonicalDirectory(scratch / "cases" / "a"), ok}));
}

// A directory whose check was handed over is taken as checked: a directory that does not exist
// stands for the answer given, and an acceptable one for none when the answer was none.
TEST_F(SearchPathTest, ModuleDirectoriesTakeAnAnswerGivenBeforeInsteadOfCheckingAgain) {
  crashreport::ModuleDirectorySet directories;
  // The trailing slash belongs to the key: answers are handed over under the directory as it is
  // split from a module's file name, which keeps its last slash.
  const std::string missing = (scratch / "missing").string() + "/";
  const std::string okDirectory = (scratch / "ok").string() + "/";
  directories.Checked(missing, ok);
  directories.Checked(okDirectory, std::nullopt);
  EXPECT_TRUE(crashreport::CollectModuleDirectory((missing + "libA.so").c_str(), 0x1000, 0x1000, &directories));
  EXPECT_TRUE(crashreport::CollectModuleDirectory((okDirectory + "libB.so").c_str(), 0x1000, 0x1000, &directories));
  EXPECT_EQ(std::vector<std::string>(directories.begin(), directories.end()), std::vector<std::string>{ok});
  // What StartSearchPath found is what it hands over.
  std::string path;
  // The returned value is the canonical directory, or nothing when the host's name gives none. It
  // has the form that Checked takes as an answer.
  EXPECT_EQ(crashreport::StartSearchPath(path, okDirectory + "cobol-syntax"), std::optional<std::string>(ok));
  EXPECT_EQ(crashreport::StartSearchPath(path, std::string("cobol-syntax")), std::nullopt);
}

// A directory accepted under another name is taken as checked under its canonical name too:
// once "link/" has been found to be "ok/", a module in "ok/" adds "ok/" and nothing else, even
// when "ok" has come to name another directory since.
TEST_F(SearchPathTest, ModuleDirectoriesTakeACanonicalNameFoundBeforeAsChecked) {
  const std::string okDirectory = (scratch / "ok").string() + "/";
  // The set can learn what the link leads to in two ways, by being told or by checking a module's
  // directory itself, and both must remember the canonical name.
  for (bool handedOver : {false, true}) {
    SCOPED_TRACE(handedOver ? "handed over" : "checked by the set");
    crashreport::ModuleDirectorySet directories;
    if (handedOver)
      directories.Checked((scratch / "link").string() + "/", SafeSearchDirectory((scratch / "link").string()));
    else
      EXPECT_TRUE(crashreport::CollectModuleDirectory(((scratch / "link").string() + "/libA.so").c_str(), 0x1000,
                                                      0x1000, &directories));
    // From here until it is undone, "ok" leads to "cases/B". A fresh check of the module's
    // directory would therefore add "cases/B" to the set, and the comparison at the end would
    // fail.
    fs::rename(scratch / "ok", scratch / "ok-moved");
    fs::create_directory_symlink(scratch / "cases" / "B", scratch / "ok");
    EXPECT_TRUE(crashreport::CollectModuleDirectory((okDirectory + "libB.so").c_str(), 0x1000, 0x1000, &directories));
    // Removing the link leaves the directory it points to alone. The old state is restored inside
    // the loop because the second pass needs the real "ok" again.
    fs::remove(scratch / "ok");
    fs::rename(scratch / "ok-moved", scratch / "ok");
    EXPECT_EQ(std::vector<std::string>(directories.begin(), directories.end()), std::vector<std::string>{ok});
  }
}

}  // namespace
