// The environment division of the OSVS plug-in: the configuration paragraphs, SPECIAL-NAMES, the
// SELECT entries and the I-O-CONTROL entries, as golden cases typed from the rules
// (data-tests/DivisionCases.h gives the file format).
#include <gtest/gtest.h>

#include "DivisionCases.h"

namespace {

class OsvsEnvironmentDivision : public ::testing::TestWithParam<const char*> {};

TEST_P(OsvsEnvironmentDivision, TreesMatchTheRules) {
  osvsdivisions::CheckCases(OSVS_ENVIRONMENT_GOLDEN_DIR, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Parts, OsvsEnvironmentDivision,
                         ::testing::Values("configuration.txt", "special_names.txt", "file_control.txt",
                                           "io_control.txt"));

}  // namespace
