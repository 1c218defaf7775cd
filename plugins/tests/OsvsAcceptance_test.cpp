// The OSVS plug-in on whole programs: the OS/VS COBOL programs of Dialect74/programs, written as
// an IBM shop of the time wrote them (fixed format with sequence numbers and program names in
// columns 73 to 80, REMARKS, NOTE, EXHIBIT, EXAMINE, TRANSFORM, READY TRACE, ON, COPY members,
// ISAM files, segment numbers). Every program analyses without an error-level diagnostic; the
// wrong programs give exactly the codes they were written for. Warnings do not count.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AcceptancePlugin.h"

namespace {

namespace fs = std::filesystem;

const char* const kNominalKey =
    "NOMINAL KEY, the ISAM key clause of its SELECT entry, is not a phrase of the file-control "
    "rules, and NOMINAL is no reserved word";
const char* const kDirectFiles =
    "ACTUAL KEY and TRACK-AREA, the direct-file clauses of its SELECT entry, and the SEEK "
    "statement are no forms of the rules, and none of the three words is reserved";

// Program -> what of it the OSVS grammar does not read yet. Each is a gap to close, listed so that
// the other programs keep their guard; a listed program that analyses cleanly fails here.
const std::map<std::string, std::string> kProgramGaps = {
    {"CUSTUPD.cbl", kNominalKey},
    {"DIRUPD.cbl", kDirectFiles},
};

TEST(OsvsAcceptance, TheOsvsProgramsAnalyseWithoutAnError) {
  const fs::path dir = OSVS_PROGRAMS_DIR;
  const std::vector<fs::path> programs = ProgramsIn(dir, ".cbl");
  ASSERT_GE(programs.size(), 5u);
  AcceptancePlugin osvs("libDialectOsvs.so");
  ASSERT_TRUE(osvs.loaded()) << dlerror();
  DialectCoreCfg.CopybookDirs = {dir.string()};
  CheckPrograms(osvs, programs, kProgramGaps, false);
}

// Each wrong program holds one fault: its diagnostics of error level and above are exactly these.

TEST(OsvsAcceptance, TheWrongProgramsGiveTheirCodes) {
  const fs::path dir = fs::path(OSVS_PROGRAMS_DIR) / "wrong";
  const std::vector<WrongProgram> cases = {
      // The literal after STOP is not closed on its line: reported just after its last character,
      // and the sentence, which the literal's line end ended, lacks its period there.
      {"BADLIT.cbl", {"8060 at 5:28", "8137 at 5:28"}},
      // A paragraph of the declaratives before any section.
      {"DECLPARA.cbl", {"8076 at 5:8"}},
      // The period after EXIT is missing: just after EXIT, which ends in column 15.
      {"NOPERIOD.cbl", {"8137 at 5:16"}},
      // LATE-PARA starts in column 13, in area B.
      {"PARAINB.cbl", {"8154 at 6:13"}},
      // OUT-FILE has an FD and no SELECT entry.
      {"FDNOSEL.cbl", {"8049 at 11:12"}},
      // UPSI-9 is no implementor name of the compiler (the switches are UPSI-0 to UPSI-7).
      {"BADIMPL.cbl", {"8051 at 9:12"}},
      // USE BEFORE REPORTING names a report group, and there is no report writer: the one error is
      // at BEFORE, and the declaratives and the procedure after them are still read.
      {"RPTUSE.cbl", {"7050 at 10:16"}},
  };
  AcceptancePlugin osvs("libDialectOsvs.so");
  ASSERT_TRUE(osvs.loaded()) << dlerror();
  CheckWrongPrograms(osvs, dir, cases);
}

}  // namespace
