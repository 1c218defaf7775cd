// The data division of the OSVS plug-in: FD and SD entries with their clauses, data description
// entries and their clauses, the storage sections, the COMMUNICATION SECTION and copybooks, as
// golden cases typed from the rules (DivisionCases.h gives the file format).
#include <gtest/gtest.h>

#include "DivisionCases.h"

namespace {

class OsvsDataDivision : public ::testing::TestWithParam<const char*> {};

TEST_P(OsvsDataDivision, TreesMatchTheRules) { osvsdivisions::CheckCases(OSVS_DATA_GOLDEN_DIR, GetParam()); }

INSTANTIATE_TEST_SUITE_P(Parts, OsvsDataDivision,
                         ::testing::Values("file_section.txt", "entries.txt", "clauses.txt", "communication.txt",
                                           "copybooks.txt", "recovery.txt"));

}  // namespace
