// The run's private work directory removes what it handed out, and nothing else.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Preprocessor.h"

namespace prep {
namespace {

namespace fs = std::filesystem;

class WorkDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's own name goes into the path, so tests running at the same time do not delete each
    // other's directories.
    parent_ = fs::temp_directory_path() /
              ("workdir-test-" + std::string(
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An earlier run that was killed never reached TearDown, so leftovers go before the directory
    // is made.
    fs::remove_all(parent_);
    fs::create_directories(parent_);
  }
  void TearDown() override { fs::remove_all(parent_); }
  fs::path parent_;
};

TEST_F(WorkDirTest, HandsOutDistinctFilesInsideAPrivateDirectory) {
  WorkDir dir(parent_.string());
  ASSERT_TRUE(dir.Valid());
  // The temporary directory may be reached through a symbolic link, hence the comparison with the
  // canonical form of the parent.
  EXPECT_EQ(fs::path(dir.Path()).parent_path(), fs::canonical(parent_));
  EXPECT_EQ(fs::status(dir.Path()).permissions() & fs::perms::all, fs::perms::owner_all);
  // Two sources with the same file name must not share a file, and directory parts of a name must
  // not lead out of the work directory.
  const std::string a = dir.NewFile("/some/where/PROG.cbl");
  const std::string b = dir.NewFile("PROG.cbl");
  const std::string c = dir.NewFile("../../etc/passwd");
  EXPECT_NE(a, b);
  for (const std::string& f : {a, b, c}) EXPECT_EQ(fs::path(f).parent_path(), fs::path(dir.Path()));
  EXPECT_EQ(fs::path(c).filename().string().find(".."), std::string::npos);
}

TEST_F(WorkDirTest, RemovesOnlyFilesItHandedOut) {
  WorkDir dir(parent_.string());
  const std::string mine = dir.NewFile("A.cbl");
  std::ofstream(mine) << "x";
  const fs::path outside = parent_ / "keep.txt";
  std::ofstream(outside) << "x";
  // This file lies inside the work directory but never came from NewFile, so its place alone must
  // not make it removable.
  const fs::path foreign = fs::path(dir.Path()) / "foreign.txt";
  std::ofstream(foreign) << "x";

  EXPECT_FALSE(dir.Remove(""));
  EXPECT_FALSE(dir.Remove(outside.string()));
  EXPECT_FALSE(dir.Remove(foreign.string()));
  EXPECT_FALSE(dir.Remove(dir.Path()));
  EXPECT_FALSE(dir.Remove(dir.Path() + "/../keep.txt"));
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(fs::exists(foreign));

  EXPECT_TRUE(dir.Remove(mine));
  EXPECT_FALSE(fs::exists(mine));
  EXPECT_FALSE(dir.Remove(mine));  // once only
}

TEST_F(WorkDirTest, EndOfRunRemovesItsFilesAndLeavesOthers) {
  std::string path, mine;
  {
    WorkDir dir(parent_.string());
    path = dir.Path();
    mine = dir.NewFile("A.cbl");
    std::ofstream(mine) << "x";
    // A name handed out but never written has no file to delete, and that must not stop the
    // directory from being removed.
    dir.NewFile("never-written");
  }
  EXPECT_FALSE(fs::exists(mine));
  EXPECT_FALSE(fs::exists(path));

  std::string foreign;
  {
    WorkDir dir(parent_.string());
    path = dir.Path();
    foreign = (fs::path(path) / "foreign.txt").string();
    std::ofstream(foreign) << "x";
  }
  // Somebody else's file keeps the directory.
  EXPECT_TRUE(fs::exists(foreign));
}

TEST_F(WorkDirTest, UnusableParentGivesAnInvalidDirectoryThatHandsOutNothing) {
  // Neither "no" nor "such" exists under the parent, so the directory cannot be made there.
  WorkDir dir((parent_ / "no" / "such").string());
  EXPECT_FALSE(dir.Valid());
  EXPECT_EQ(dir.NewFile("A"), "");
  EXPECT_FALSE(dir.Remove("A"));
}

}  // namespace
}  // namespace prep
