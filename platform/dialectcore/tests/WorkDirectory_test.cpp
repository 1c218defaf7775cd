/*
 * Tests the life of a run's work directory on the real file system. Open or Create chooses a name,
 * MakeForWriting makes the directory when a file is really to be written, and NewName hands out
 * file names inside it. EndRun leaves the directory for the next Open unless Keep was called,
 * while Finish removes it if it was made here and is empty. The tests need a writable /tmp and
 * delete by hand whatever the object has to leave behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "dialectcore/WorkDirectory.h"

namespace {

// Follows links and takes any failure of stat as absence, so a dangling link counts as not
// existing.
bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// The temporary stream is closed at the end of the statement, so the file is on the disk when this
// returns.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

// Uses lstat so that a link to a directory does not pass for one. The mode must be exactly 0700,
// and the owner is compared with the effective user, who owns what the process creates.
bool IsPrivateDirectory(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 0777) == 0700 &&
         st.st_uid == geteuid();
}

TEST(RunWorkDirectory, IsMadeOnlyWhenAFileIsToBeWrittenThere) {
  WorkDirectory dir;
  ASSERT_TRUE(dir.Open(""));
  const std::string path = dir.Path();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(path.rfind("/tmp/cobol-run-", 0), 0u) << path;
  EXPECT_FALSE(dir.Made());
  EXPECT_FALSE(Exists(path));
  dir.NewName("PROG.cbl", ".prep");  // a text's name: held in memory, nothing on the disk
  dir.EndRun();
  ASSERT_TRUE(dir.Open(""));
  // A name that was never made on the disk survives EndRun and is used again.
  EXPECT_EQ(dir.Path(), path);
  EXPECT_FALSE(Exists(path));

  ASSERT_TRUE(dir.MakeForWriting());
  EXPECT_TRUE(dir.Made());
  EXPECT_TRUE(IsPrivateDirectory(path));
  EXPECT_TRUE(dir.MakeForWriting());  // made once
  dir.Finish();
  EXPECT_FALSE(Exists(path));

  // Nothing made, nothing removed: Finish leaves a directory of that name alone.
  ASSERT_TRUE(dir.Open(""));
  const std::string unmade = dir.Path();
  // The test makes the directory itself, so the object has no record of having made it and Finish
  // must not remove it, even though it is empty.
  ASSERT_EQ(mkdir(unmade.c_str(), 0700), 0);
  dir.Finish();
  EXPECT_TRUE(Exists(unmade));
  rmdir(unmade.c_str());
  WorkDirectory none;
  // Without Open or Create there is no name to make.
  EXPECT_FALSE(none.MakeForWriting());
}

TEST(RunWorkDirectory, ANameTakenBeforeItIsMadeIsNeverWrittenAndTheNextRunChoosesAnew) {
  WorkDirectory dir;
  ASSERT_TRUE(dir.Open(""));
  const std::string taken = dir.Path();
  // Plays another process that takes the chosen name first. An existing directory must be refused,
  // not adopted.
  ASSERT_EQ(mkdir(taken.c_str(), 0755), 0);
  std::string reason;
  EXPECT_FALSE(dir.MakeForWriting(&reason));
  EXPECT_EQ(reason, taken + ": File exists");
  // The refusal lasts for the rest of the run, and the reason argument may be left out.
  EXPECT_FALSE(dir.MakeForWriting());
  EXPECT_FALSE(dir.Made());
  dir.EndRun();
  ASSERT_TRUE(dir.Open(""));
  EXPECT_NE(dir.Path(), taken);
  ASSERT_TRUE(dir.MakeForWriting());
  dir.Finish();
  EXPECT_TRUE(Exists(taken)) << "someone else's directory stays";
  rmdir(taken.c_str());
}

TEST(RunWorkDirectory, FinishRemovesTheDirectoryOnlyWhenEmpty) {
  WorkDirectory dir;
  ASSERT_TRUE(dir.Create(""));
  ASSERT_TRUE(dir.MakeForWriting());
  const std::string path = dir.Path();
  Touch(dir.Prefix() + "foreign.txt");
  // A file that is not the directory's own (a dump, something a host put there) keeps it.
  dir.Finish();
  EXPECT_FALSE(dir.Active());
  EXPECT_EQ(dir.Prefix(), "");
  EXPECT_TRUE(Exists(path + "/foreign.txt"));
  std::remove((path + "/foreign.txt").c_str());
  rmdir(path.c_str());

  ASSERT_TRUE(dir.Create(""));
  ASSERT_TRUE(dir.MakeForWriting());
  const std::string empty = dir.Path();
  dir.Finish();
  EXPECT_FALSE(Exists(empty));
  EXPECT_FALSE(dir.Active());
}

TEST(RunWorkDirectory, NamesAreUniqueAndStayInsideTheDirectory) {
  WorkDirectory dir;
  ASSERT_TRUE(dir.Create(""));
  const std::string a = dir.NewName("../../etc/passwd", "");
  const std::string b = dir.NewName("../../etc/passwd", "");
  EXPECT_NE(a, b);
  // Without a slash a name cannot lead out of the directory, whatever path the source was given
  // as.
  EXPECT_EQ(a.find('/'), std::string::npos);
  EXPECT_EQ(dir.NewName("a b;$(x)", "").find_first_of(" ;$()"), std::string::npos);
  dir.Finish();
}

TEST(RunWorkDirectory, RunsShareTheDirectoryUntilAFileIsKeptOrItVanishes) {
  WorkDirectory dir;
  ASSERT_TRUE(dir.Open(""));
  ASSERT_TRUE(dir.MakeForWriting());
  const std::string first = dir.Path();
  const std::string a = dir.NewName("PROG.cbl", ".prep");
  dir.EndRun();
  EXPECT_TRUE(Exists(first));

  ASSERT_TRUE(dir.Open(""));
  EXPECT_EQ(dir.Path(), first);
  EXPECT_NE(dir.NewName("PROG.cbl", ".prep"), a);  // names stay unique across runs

  // A kept file leaves the directory to itself: the next run gets a fresh one.
  Touch(dir.Prefix() + "kept.dmp");
  // Keep makes EndRun let go of the directory, so it is no longer active and the dump stays where
  // it is.
  dir.Keep();
  dir.EndRun();
  EXPECT_FALSE(dir.Active());
  ASSERT_TRUE(dir.Open(""));
  const std::string second = dir.Path();
  EXPECT_NE(second, first);
  EXPECT_TRUE(Exists(first + "/kept.dmp"));
  std::remove((first + "/kept.dmp").c_str());
  rmdir(first.c_str());

  // Removed behind the run's back: chosen anew.
  ASSERT_TRUE(dir.MakeForWriting());
  dir.EndRun();
  // The object still remembers this directory, so Open has to look at the disk before using it
  // again.
  rmdir(second.c_str());
  ASSERT_TRUE(dir.Open(""));
  EXPECT_NE(dir.Path(), second);
  EXPECT_FALSE(dir.Made());
  dir.Finish();
  EXPECT_FALSE(dir.Active());
}

TEST(RunWorkDirectory, UnusableRootIsRefusedBeforeAnythingIsMade) {
  char scratch[] = "/tmp/workdir-test-XXXXXX";
  ASSERT_NE(mkdtemp(scratch), nullptr);
  const std::string root = scratch;
  const std::string file = root + "/plain-file";
  Touch(file);
  const std::string readOnly = root + "/read-only";
  // Mode 0500 allows reading and entering but not creating entries, which gives the "Permission
  // denied" case.
  ASSERT_EQ(mkdir(readOnly.c_str(), 0500), 0);
  // Links are followed: to a plain file, to nothing.
  const std::string linkToFile = root + "/link-to-file";
  ASSERT_EQ(symlink(file.c_str(), linkToFile.c_str()), 0);
  const std::string dangling = root + "/dangling";
  ASSERT_EQ(symlink((root + "/nothing").c_str(), dangling.c_str()), 0);
  // Each reason names the root without its trailing slashes: "link-to-file//" is reported as
  // "link-to-file".
  const struct {
    std::string root;
    std::string reason;
  } cases[] = {
      {"/nonexistent-root-for-test/deeper", "in /nonexistent-root-for-test/deeper: No such file or directory"},
      {file, "in " + file + ": Not a directory"},
      {file + "/under", "in " + file + "/under: Not a directory"},
      {linkToFile + "//", "in " + linkToFile + ": Not a directory"},
      {dangling, "in " + dangling + ": No such file or directory"},
      {readOnly + "/", "in " + readOnly + ": Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.root);
    // Root may write anywhere.
    if (geteuid() == 0 && c.root.starts_with(readOnly)) continue;
    WorkDirectory dir;
    std::string reason;
    EXPECT_FALSE(dir.Create(c.root, &reason));
    EXPECT_EQ(reason, c.reason);
    // Open must refuse the same roots as Create, and neither may leave the object active.
    EXPECT_FALSE(dir.Open(c.root));
    EXPECT_FALSE(dir.Active());
    EXPECT_EQ(dir.Prefix(), "");
  }
  // Removing a link leaves its target alone. The scratch root goes last, since rmdir needs it
  // empty.
  std::remove(linkToFile.c_str());
  std::remove(dangling.c_str());
  std::remove(file.c_str());
  rmdir(readOnly.c_str());
  rmdir(root.c_str());
}

}  // namespace
