// The HP plug-in on whole programs: the HP programs of grammars/hp/tests/programs, written for
// the HP forms, and the NIST programs of the modules whose features the HP grammar has. Every
// program analyses without an error-level diagnostic, but for the NIST programs listed below,
// each for what it holds that an HP rule rejects. Warnings (phrases read and not kept) do not count.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AcceptancePlugin.h"
#include "dialectcore/ExceptionHandlers.h"

namespace {

namespace fs = std::filesystem;

const char* const kSeveralPrograms =
    "a second program follows END PROGRAM; the HP program rule takes one program a source";
const char* const kVaryingWithoutDepending =
    "RECORD VARYING without DEPENDING ON; the HP fd_record_contains needs the DEPENDING phrase";
const char* const kPlaceholderIoControl =
    "an I-O-CONTROL entry that is only the placeholder word XXXXX053; no HP I-O-CONTROL entry "
    "(SAM_entries) starts with a name";

// Program -> why the HP grammar rejects it. Checked by hand against each source.
const std::map<std::string, std::string> kExceptions = {
    {"IC222A", kSeveralPrograms},         {"IC223A", kSeveralPrograms},
    {"IC224A", kSeveralPrograms},         {"IC225A", kSeveralPrograms},
    {"IC227A", kSeveralPrograms},         {"IC228A", kSeveralPrograms},
    {"IC233A", kSeveralPrograms},         {"IC234A", kSeveralPrograms},
    {"IC235A", kSeveralPrograms},         {"IC237A", kSeveralPrograms},
    {"SQ222A", kVaryingWithoutDepending}, {"SQ223A", kVaryingWithoutDepending},
    {"SQ401M", kVaryingWithoutDepending}, {"RL210A", kVaryingWithoutDepending},
    {"RL211A", kVaryingWithoutDepending}, {"RL401M", kVaryingWithoutDepending},
    {"IX401M", kVaryingWithoutDepending}, {"ST122A", kVaryingWithoutDepending},
    {"SQ302M", kPlaceholderIoControl},    {"RL302M", kPlaceholderIoControl},
    {"IX302M", kPlaceholderIoControl},
};

TEST(HpAcceptance, TheHpProgramsAnalyseWithoutAnError) {
  const fs::path dir = HP_PROGRAMS_DIR;
  const std::vector<fs::path> programs = ProgramsIn(dir, ".cbl");
  ASSERT_GE(programs.size(), 2u);
  AcceptancePlugin hp("libDialectHp.so");
  ASSERT_TRUE(hp.loaded()) << dlerror();
  DialectCoreCfg.CopybookDirs = {dir.string()};
  CheckPrograms(hp, programs, {}, true);
}

TEST(HpAcceptance, HpAnalysesTheNistProgramsOfItsModules) {
  SKIP_WITHOUT_NIST_CORPUS();
  AcceptancePlugin hp("libDialectHp.so");
  CheckNistModules(hp, kExceptions);
}

}  // namespace
