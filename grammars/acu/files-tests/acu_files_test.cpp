// Golden trees of the ACU declarations and file statements: small programs through the ACU
// plug-in. Each case has a file in golden/ holding its diagnostics and the parts of the tree the
// case is about, checked by hand against the rules. ACU_FILES_GOLDEN_ACTUAL=DIR writes what the
// code makes to DIR for comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AcuFilesParse.h"
#include "frame/nodes/NodeCasts.h"

namespace acufiles {
namespace {

using Lines = std::vector<std::string>;

enum Part : unsigned { kEnvironment = 1, kData = 2, kStatements = 4, kDeclaratives = 8, kProgramSign = 16 };

struct Case {
  const char* name;
  unsigned parts;
  Lines lines;
};

Lines Program(const Lines& environment, const Lines& data, const Lines& procedure) {
  Lines all = {"IDENTIFICATION DIVISION.", "PROGRAM-ID. T."};
  if (!environment.empty()) all.push_back("ENVIRONMENT DIVISION.");
  all.insert(all.end(), environment.begin(), environment.end());
  if (!data.empty()) all.push_back("DATA DIVISION.");
  all.insert(all.end(), data.begin(), data.end());
  all.push_back("PROCEDURE DIVISION.");
  all.insert(all.end(), procedure.begin(), procedure.end());
  return all;
}

// A file F1 with a split record key and a split alternate key, its record with the fields the
// keys name, and a data item outside the file.
const Lines kIndexedFile = {
    "INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
    "    SELECT F1 ASSIGN TO \"f1\" ORGANIZATION INDEXED",
    "        RECORD KEY K1 = R-A R-B ALTERNATE KEY KALT = R-B."};
const Lines kIndexedFileData = {
    "FILE SECTION.", "FD F1.", "01 R.", "    05 R-A PIC X.", "    05 R-B PIC X.",
    "WORKING-STORAGE SECTION.", "01 W PIC X."};

const Case kCases[] = {
    // A COM object with one class and each kind of member line; NAMESPACE before the class.
    {"com_object_class", kEnvironment,
     Program({"CONFIGURATION SECTION.", "SPECIAL-NAMES.",
              "    OBJECT @Obj NAME \"n\"",
              "        NAMESPACE \"ns\" CLASS \"MyCtl\" CLSID X1",
              "        CONSTRUCTOR 1 @New",
              "        FIELD 2 @Count TYPE 3",
              "        METHOD 3 @Run \"a\" @A TYPE 3 RETURNING \"r\" TYPE 8",
              "        PROPERTY-GET 4 @Caption TYPE 8",
              "        PROPERTY-PUT 5 @Caption \"v\" TYPE 8",
              "        PROPERTY-PUTREF 6 \"Font\" TYPE 9",
              "        EVENT 7 @Click 1 PARAMETER",
              "        ENUMERATOR @Red 2",
              "        VISUAL",
              "    ."},
             {}, {"    STOP RUN."})},
    // Two classes of one object: each points back to the object's declaration.
    {"com_object_two_classes", kEnvironment,
     Program({"CONFIGURATION SECTION.", "SPECIAL-NAMES.",
              "    OBJECT @Pair CLASS @First EVENT 1 @Done",
              "        CLASS @Second MODULE \"m\"", "    ."},
             {}, {"    STOP RUN."})},
    // The ACU special names: reported phrases, CRT (8000 unless CONSOLE), switches, NUMERIC SIGN.
    {"special_names", kEnvironment | kProgramSign,
     Program({"CONFIGURATION SECTION.", "SPECIAL-NAMES.",
              "    CRT STATUS IS S1",
              "    CURSOR IS C1",
              "    SCREEN CONTROL SC1 EVENT STATUS IS ES1",
              "    CONSOLE IS CRT",
              "    SYSIN IS CRT",
              "    SWITCH 5 IS SW5 ON STATUS IS SW5-ON",
              "    SWITCH-3 IS SW3",
              "    \"lit\" IS LIT1",
              "    NUMERIC SIGN IS TRAILING SEPARATE."},
             {}, {"    STOP RUN."})},
    // LINE SEQUENTIAL and BINARY SEQUENTIAL are sequential organizations.
    {"select_sequential_organizations", kEnvironment,
     Program({"INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
              "    SELECT F1 ASSIGN TO \"f1\" ORGANIZATION IS LINE SEQUENTIAL.",
              "    SELECT F2 ASSIGN TO \"f2\" ORGANIZATION BINARY SEQUENTIAL."},
             {}, {"    STOP RUN."})},
    // The SELECT clauses, split keys and the phrases reported as not kept.
    {"select_clauses", kEnvironment,
     Program({"INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
              "    SELECT OPTIONAL F1 ASSIGN TO DISK \"f1.dat\"",
              "        FILE STATUS IS FS1 ORGANIZATION IS INDEXED",
              "        ACCESS MODE IS DYNAMIC",
              "        RECORD KEY IS K1 = R-A R-B",
              "        ALTERNATE RECORD KEY IS KALT = R-B",
              "        ALTERNATE KEY KALT = R-A",
              "        ALTERNATE KEY IS R-C",
              "        LOCK MODE IS AUTOMATIC WITH ROLLBACK.",
              "    SELECT F2 ASSIGN \"f2\" ORGANIZATION RELATIVE",
              "        RELATIVE KEY IS RK LOCK MANUAL",
              "        COLLATING SEQUENCE IS CS WITH COMPRESSION",
              "        COMPRESSION CONTROL VALUE IS 5.",
              "    SELECT F3 ASSIGN TO PRINTER RECORD KEY K3",
              "        LOCK MODE EXCLUSIVE."},
             {}, {"    STOP RUN."})},
    // FD and SD: the split keys of F1 get the FD's records as owner; VALUE OF; the ACU clauses of
    // a data item (a second IDENTIFIED BY is 8048, SPECIAL-NAMES 8056).
    {"fd_sd_entries", kEnvironment | kData,
     Program({"INPUT-OUTPUT SECTION.", "FILE-CONTROL.",
              "    SELECT F1 ASSIGN TO \"f1\" RECORD KEY K1 = R-A",
              "        ALTERNATE KEY KALT = R-A.",
              "    SELECT F2 ASSIGN TO \"f2\" ALTERNATE KEY K2 = X.",
              "    SELECT S1 ASSIGN TO \"s1\"."},
             {"FILE SECTION.",
              "FD F1 VALUE OF LABEL IS \"lab\" LABEL RECORDS ARE STANDARD.",
              "01 R.",
              "    05 R-A PIC X EXTERNAL-FORM IDENTIFIED BY \"a\"",
              "        IDENTIFIED BY \"b\".",
              "FD F2 VALUE OF FILE-ID \"f2name\".",
              "SD S1 ID IS \"sid\".",
              "01 SR PIC X IS SPECIAL-NAMES CRT STATUS."},
             {"    STOP RUN."})},
    // USE forms of the declaratives.
    {"use_forms", kDeclaratives,
     Program({}, {},
             {"DECLARATIVES.",
              "D1 SECTION.", "    USE AFTER STANDARD ERROR PROCEDURE ON INPUT.",
              "D2 SECTION.", "    USE AFTER EXCEPTION ON F1 F2.",
              "D3 SECTION.", "    USE AT PROGRAM START.",
              "D4 SECTION.", "    USE AFTER ERROR PROCEDURE ON F1 GIVING G1 G2.",
              "D5 SECTION.", "    USE FOR REPORTING ON R1.",
              "D6 SECTION.", "    USE ERROR TRANSACTION.",
              "D7 SECTION.", "    USE BTN1 :: P1 (A) DISPLAY \"x\" STOP RUN END-USE.",
              "END DECLARATIVES.",
              "MAIN SECTION.", "P.", "    STOP RUN."})},
    // OPEN with its phrases: EXCLUSIVE (8056), ALLOWING, LOCK, NO REWIND.
    {"open_forms", kStatements,
     Program({}, {},
             {"    OPEN EXCLUSIVE INPUT A WITH LOCK B",
              "         OUTPUT C ALLOWING READERS D WITH NO REWIND",
              "         I-O E ALLOWING NO OTHERS EXTEND G MASS-UPDATE.",
              "    STOP RUN."})},
    // READ and START: a key written alone is qualified by the file where that names a
    // declaration (a field of its record, its split key), and keeps one name otherwise.
    {"read_start_keys", kStatements,
     Program(kIndexedFile, kIndexedFileData,
             {"    READ F1 NEXT RECORD INTO W WITH NO LOCK KEY IS R-A",
              "    READ F1 PREVIOUS ALLOWING UPDATERS KEY KALT",
              "    READ F1 KEY W",
              "    READ F1 KEY R-A OF R",
              "    START F1 KEY IS NOT LESS THAN K1 WITH SIZE 2",
              "    START F1 KEY GREATER OR EQUAL R-B",
              "    START F1 KEY LESS OR EQUAL W",
              "    START TRANSACTION.",
              "    STOP RUN."})},
    // SORT and MERGE with procedures and files.
    {"sort_merge", kStatements,
     Program({}, {},
             {"    SORT S1 KEY AREA IS KA ON ASCENDING KEY A1 DESCENDING B1 C1",
              "        WITH DUPLICATES IN ORDER COLLATING SEQUENCE IS CS",
              "        INPUT PROCEDURE IS P1 THRU P2 GIVING G1 G2",
              "    MERGE M1 KEY AREA KM ON DESCENDING KEY D1 USING U1 U2",
              "        OUTPUT PROCEDURE P3.",
              "    STOP RUN."})},
    // WRITE, UNLOCK, CLOSE, COMMIT, ROLLBACK, DELETE FILE.
    {"write_unlock_close", kStatements,
     Program({}, {},
             {"    WRITE R1 FROM W1 WITH NO CONTROL",
              "    WRITE R2",
              "    UNLOCK F1 RECORDS UNLOCK ALL UNLOCK THREAD",
              "    CLOSE WINDOW W2 WITH NO DISPLAY",
              "    CLOSE F1 WITH LOCK F2",
              "    COMMIT TRANSACTION ROLLBACK",
              "    DELETE FILE F3.",
              "    STOP RUN."})},
};

TEST(AcuFiles, GoldenTrees) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Analysis a = Analyse(c.name, c.lines);
    std::string text = Diagnostics(a);
    if (c.parts & kEnvironment) text += Dump(EnvironmentDivision(a));
    if (c.parts & kData) text += Dump(DataDivision(a));
    if (c.parts & kStatements) text += Dump(FirstSentence(a));
    if (c.parts & kDeclaratives) text += Dump(Declaratives(a));
    if (c.parts & kProgramSign) {
      CcobProgram* program = ToCcobProgram(a.program);
      text += "NumericSignTrailing = " + std::to_string(program->NumericSignTrailing) +
              ", NumericSignSeparate = " + std::to_string(program->NumericSignSeparate) + "\n";
    }
    WriteActual(c.name, text);
    EXPECT_EQ(text, Golden(c.name));
    NodeHeap::ReleaseAll();
  }
}

}  // namespace
}  // namespace acufiles
