#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "dialectcore/WorkDirectory.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST(RunWorkDirectory, FinishRemovesTheDirectoryOnlyWhenEmpty) {
  WorkDirectory dir;
  ASSERT_TRUE(dir.Create(""));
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
  EXPECT_EQ(a.find('/'), std::string::npos);
  EXPECT_EQ(dir.NewName("a b;$(x)", "").find_first_of(" ;$()"), std::string::npos);
  dir.Finish();
}

TEST(RunWorkDirectory, RunsShareTheDirectoryUntilAFileIsKeptOrItVanishes) {
  WorkDirectory dir;
  ASSERT_TRUE(dir.Open(""));
  const std::string first = dir.Path();
  const std::string a = dir.NewName("PROG.cbl", ".prep");
  dir.EndRun();
  EXPECT_TRUE(Exists(first));

  ASSERT_TRUE(dir.Open(""));
  EXPECT_EQ(dir.Path(), first);
  EXPECT_NE(dir.NewName("PROG.cbl", ".prep"), a);  // names stay unique across runs

  // A kept file leaves the directory to itself: the next run gets a fresh one.
  Touch(dir.Prefix() + "kept.dmp");
  dir.Keep();
  dir.EndRun();
  EXPECT_FALSE(dir.Active());
  ASSERT_TRUE(dir.Open(""));
  const std::string second = dir.Path();
  EXPECT_NE(second, first);
  EXPECT_TRUE(Exists(first + "/kept.dmp"));
  std::remove((first + "/kept.dmp").c_str());
  rmdir(first.c_str());

  // Removed behind the run's back: made anew.
  dir.EndRun();
  rmdir(second.c_str());
  ASSERT_TRUE(dir.Open(""));
  EXPECT_TRUE(Exists(dir.Path()));
  dir.Finish();
  EXPECT_FALSE(dir.Active());
}

TEST(RunWorkDirectory, UnusableRootIsRefused) {
  WorkDirectory dir;
  EXPECT_FALSE(dir.Create("/nonexistent-root-for-test/deeper"));
  EXPECT_FALSE(dir.Open("/nonexistent-root-for-test/deeper"));
  EXPECT_FALSE(dir.Active());
  EXPECT_EQ(dir.Prefix(), "");
}

}  // namespace
