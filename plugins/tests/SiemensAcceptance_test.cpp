// The Siemens plug-in on whole programs written for BS2000: the programs of
// plugins/tests/programs/siemens (batch file updates, report printing, table searches, a
// subprogram with a second entry and its caller, SORT with input and output procedures, an IDMS
// map dialogue, intrinsic functions and the Siemens VALUE and EVALUATE forms, tape files with
// label declaratives and system commands, a relative file with a LINAGE print file, a COPY from
// a library folder), with the copybooks beside them. Every program analyses without an
// error-level diagnostic; warnings (phrases read and not kept, EXIT PROGRAM taken as GOBACK) do
// not count.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "AcceptancePlugin.h"
#include "dialectcore/ExceptionHandlers.h"

namespace {

namespace fs = std::filesystem;

TEST(SiemensAcceptance, TheSiemensProgramsAnalyseWithoutAnError) {
  const fs::path dir = SIEMENS_PROGRAMS_DIR;
  const std::vector<fs::path> programs = ProgramsIn(dir, ".cbl");
  ASSERT_GE(programs.size(), 2u);
  AcceptancePlugin siemens("libDialectSiemens.so");
  ASSERT_TRUE(siemens.loaded()) << dlerror();
  DialectCoreCfg.CopybookDirs = {dir.string()};
  CheckPrograms(siemens, programs, {}, true);
}

}  // namespace
