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

TEST(RunWorkDirectory, RemovesOnlyTheFilesTheRunCreated) {
  WorkDirectory dir;
  ASSERT_TRUE(dir.Create(""));
  const std::string mine = dir.NewName("/src/PROG.cbl", ".prep");
  Touch(dir.Prefix() + mine);
  dir.Created(mine);
  Touch(dir.Prefix() + "foreign.txt");

  EXPECT_FALSE(dir.Remove(""));
  EXPECT_FALSE(dir.Remove("foreign.txt"));
  EXPECT_FALSE(dir.Remove("../" + mine));
  EXPECT_TRUE(Exists(dir.Prefix() + "foreign.txt"));
  EXPECT_TRUE(dir.Remove(mine));
  EXPECT_FALSE(Exists(dir.Prefix() + mine));
  EXPECT_FALSE(dir.Remove(mine));  // once only

  // The directory is left in place while it holds a file the run did not write.
  const std::string path = dir.Path();
  dir.Finish();
  EXPECT_TRUE(Exists(path + "/foreign.txt"));
  std::remove((path + "/foreign.txt").c_str());
  rmdir(path.c_str());
}

TEST(RunWorkDirectory, FinishRemovesEverythingCreatedAndTheDirectory) {
  WorkDirectory dir;
  ASSERT_TRUE(dir.Create(""));
  for (int i = 0; i < 3; ++i) {
    const std::string n = dir.NewName("COPY" + std::to_string(i), ".prep");
    Touch(dir.Prefix() + n);
    dir.Created(n);
  }
  const std::string path = dir.Path();
  dir.Finish();
  EXPECT_FALSE(Exists(path));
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

TEST(RunWorkDirectory, UnusableRootIsRefused) {
  WorkDirectory dir;
  EXPECT_FALSE(dir.Create("/nonexistent-root-for-test/deeper"));
  EXPECT_FALSE(dir.Active());
  EXPECT_EQ(dir.Prefix(), "");
}

}  // namespace
