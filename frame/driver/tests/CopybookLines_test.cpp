#include <gtest/gtest.h>

#include "corelib/FileTable.h"
#include "frame/driver/Driver.h"

namespace {

struct Inclusion {
  int file;  // the including file of the inclusion start
  int startLine;
  int endLine;
};

// File 0 is the main source; each case adds one copybook entry included as given.
std::vector<int> MarkedBits(const Inclusion& inc, int bitBase) {
  FileTable.Clear();
  FileTable.Add("MAIN");
  FileTable[0].LineBitBase = bitBase;
  const int book = FileTable.Add("BOOK");
  FileTable[book].InclusionStart = core::FileCoordinate(inc.file, inc.startLine, 11);
  FileTable[book].InclusionEnd = core::FileCoordinate(inc.file, inc.endLine, 20);
  MarkCopybookLines();
  std::vector<int> bits;
  for (int b = 0; b < 64; ++b)
    if (FileTable[0].GetLineBit(b)) bits.push_back(b);
  return bits;
}

TEST(MarkCopybookLines, SetsOneBitPerCoveredLineOfTheIncludingFile) {
  struct Case {
    Inclusion inc;
    int base;
    std::vector<int> bits;
  };
  const Case cases[] = {
      {{0, 10, 12}, 0, {9, 10, 11}},
      {{0, 10, 12}, 20, {29, 30, 31}},
      {{0, 5, 5}, 0, {4}},
      {{0, 12, 10}, 0, {}},       // start after end: nothing
      {{0, 1, 3}, -2, {0}},       // bits before the array's start do not exist
      {{7, 10, 12}, 0, {}},       // an including file the table does not hold
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkedBits(c.inc, c.base), c.bits) << c.inc.file << " " << c.inc.startLine << "-" << c.inc.endLine;
  FileTable.Clear();
}

TEST(MarkCopybookLines, SkipsTheMainSourceAndEntriesWithoutInclusion) {
  FileTable.Clear();
  FileTable.Add("MAIN");
  FileTable[0].InclusionStart = core::FileCoordinate(0, 1, 0);  // never read for index 0
  FileTable[0].InclusionEnd = core::FileCoordinate(0, 3, 0);
  FileTable.Add("BOOK");
  FileTable[1].InclusionStart = core::FileCoordinate(0, 2, 0);  // no end: not an inclusion
  MarkCopybookLines();
  EXPECT_TRUE(FileTable[0].LineBits.empty());
  FileTable.Clear();
}

TEST(MarkCopybookLines, HugeRangeEndsInBoundedWork) {
  FileTable.Clear();
  FileTable.Add("MAIN");
  FileTable.Add("BOOK");
  FileTable[1].InclusionStart = core::FileCoordinate(0, 1, 0);
  FileTable[1].InclusionEnd = core::FileCoordinate(0, 0x7FFFFFFF, 0);
  MarkCopybookLines();
  EXPECT_TRUE(FileTable[0].GetLineBit(0));
  EXPECT_LE(FileTable[0].LineBits.size(), (1u << 26) / 32);
  FileTable.Clear();
}

}  // namespace
