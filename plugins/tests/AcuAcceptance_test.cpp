// The ACU plug-in on whole programs: the ACU programs of grammars/acu/programs, written for the
// ACU forms (screens, controls, threads, COM objects, split keys), and the NIST programs of the
// modules whose features COBOL-85 and so the ACU grammar has. Every program analyses without an
// error-level diagnostic, but for the NIST programs listed below, each for what it holds that an
// ACU rule rejects; the wrong programs give the codes they were written for. Warnings (phrases
// read and not kept) do not count.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AcceptancePlugin.h"
#include "dialectcore/ExceptionHandlers.h"
#include "nodemodel/NodeModelCfg.h"

namespace {

namespace fs = std::filesystem;

const char* const kSeveralPrograms =
    "a second program follows END PROGRAM; the ACU program rule takes one program a source";
const char* const kUseGlobal = "USE GLOBAL AFTER ERROR; the ACU USE statement has no GLOBAL";
const char* const kPlaceholderIoControl =
    "an I-O-CONTROL entry that is only the placeholder word XXXXX053; no ACU I-O-CONTROL entry "
    "starts with a name";
const char* const kLeadingOperands =
    "INSPECT TALLYING FOR LEADING \"S\" AFTER X \"S\" AFTER \"U\": the ACU all_leading_phrase takes "
    "one operand after each ALL or LEADING";
const char* const kValueOfName =
    "VALUE OF OCLABELID IS ...: the ACU VALUE OF names LABEL, FILE-ID or ID only";
const char* const kOpenReversed = "OPEN INPUT ... REVERSED; the ACU OPEN phrases have no REVERSED";
const char* const kSameSortArea = "SAME SORT AREA; the ACU I-O-CONTROL paragraph takes APPLY only";
const char* const kMergeWithoutKeyArea = "MERGE without KEY AREA, which the ACU MERGE requires";

// ACU program -> what of it the ACU grammar does not read yet. Each is a gap to close, listed so
// that the other programs keep their guard; a listed program that analyses cleanly fails here.
const std::map<std::string, std::string> kProgramGaps = {};

// Program -> why the ACU grammar rejects it. Checked by hand against each source.
const std::map<std::string, std::string> kExceptions = {
    {"IC222A", kSeveralPrograms}, {"IC223A", kSeveralPrograms}, {"IC224A", kSeveralPrograms},
    {"IC225A", kSeveralPrograms}, {"IC227A", kSeveralPrograms}, {"IC228A", kSeveralPrograms},
    {"IC235A", kSeveralPrograms}, {"IC237A", kSeveralPrograms},
    {"IC233A", kUseGlobal},       {"IC234A", kUseGlobal},
    {"IX302M", kPlaceholderIoControl}, {"RL302M", kPlaceholderIoControl}, {"SQ302M", kPlaceholderIoControl},
    {"NC216A", kLeadingOperands},
    {"SG204A", kValueOfName},     {"SQ401M", kValueOfName},
    {"SQ303M", kOpenReversed},
    {"ST132A", kSameSortArea},    {"ST135A", kSameSortArea},    {"ST139A", kSameSortArea},
    {"ST140A", kSameSortArea},    {"ST301M", kSameSortArea},
    {"ST147A", kMergeWithoutKeyArea},
};

// The plug-in as the host runs it: the host names the dialect of the run, which the ACU scanner
// asks before it makes a COM class name a control type.
class AcuPlugin : public AcceptancePlugin {
 public:
  AcuPlugin() : AcceptancePlugin("libDialectAcu.so") { NodeModelCfg.DialectName = "ACU"; }
  ~AcuPlugin() { NodeModelCfg = NodeModelConfiguration(); }
};

TEST(AcuAcceptance, TheAcuProgramsAnalyseWithoutAnError) {
  const fs::path dir = ACU_PROGRAMS_DIR;
  const std::vector<fs::path> programs = ProgramsIn(dir, ".cbl");
  ASSERT_GE(programs.size(), 10u);
  AcuPlugin acu;
  ASSERT_TRUE(acu.loaded()) << dlerror();
  DialectCoreCfg.CopybookDirs = {dir.string()};
  CheckPrograms(acu, programs, kProgramGaps, true);
}

// Each wrong program holds one fault: its diagnostics of error level and above are exactly these.

TEST(AcuAcceptance, TheWrongProgramsGiveTheirCodes) {
  const fs::path dir = fs::path(ACU_PROGRAMS_DIR) / "wrong";
  const std::vector<WrongProgram> cases = {
      {"BADPGMID.cbl", {"8077 at 2:20"}},
      {"BADVERB.cbl", {"7050 at 10:19"}},
      {"NOVALUE.cbl", {"8230 at 6:21"}},
  };
  AcuPlugin acu;
  ASSERT_TRUE(acu.loaded()) << dlerror();
  DialectCoreCfg.CopybookDirs = {fs::path(ACU_PROGRAMS_DIR).string()};
  CheckWrongPrograms(acu, dir, cases);
}

TEST(AcuAcceptance, AcuAnalysesTheNistProgramsOfItsModules) {
  SKIP_WITHOUT_NIST_CORPUS();
  AcuPlugin acu;
  CheckNistModules(acu, kExceptions);
}

}  // namespace
