// The Siemens environment division rules and the FD clauses: ORGANIZATION with LINE SEQUENTIAL,
// ACCESS MODE, DUPLICATES, the SPECIAL-NAMES device names, OBJECT-COMPUTER, RECORDING MODE and
// VALUE OF ID.
#include <string>

#include "RulesParse.h"
#include "frame/nodes/NodeCasts.h"

namespace srules {
namespace {

// Each test wraps a few lines in a complete program, parses it and checks the nodes the rules
// build or the errors reported. ParseEnvironment puts the paragraphs before the DATA DIVISION and
// the file descriptions into its FILE SECTION; the pieces are simply joined, so an argument that
// is not empty must end with a line break. ParseSelect narrows this to the clauses of one SELECT
// entry, and FirstSelect fetches the entry's node from the result. The SPECIAL-NAMES and FD tests
// use Declaration instead, which takes only a name and so has to follow the parse.
Parsed ParseEnvironment(const std::string& paragraphs, const std::string& files = "") {
  return ParseProgram("IDENTIFICATION DIVISION.\nPROGRAM-ID. T.\nENVIRONMENT DIVISION.\n" + paragraphs +
                      "DATA DIVISION.\nFILE SECTION.\n" + files + "PROCEDURE DIVISION.\n    STOP RUN.\n");
}

// Adds the period itself, so the clauses come without one: LINE SEQUENTIAL becomes SELECT F ASSIGN
// TO "F" LINE SEQUENTIAL.
Parsed ParseSelect(const std::string& clauses) {
  return ParseEnvironment("INPUT-OUTPUT SECTION.\nFILE-CONTROL.\n    SELECT F ASSIGN TO \"F\" " + clauses + ".\n");
}

// Null when there is no INPUT-OUTPUT SECTION node or its list of entries is missing or empty, so
// callers assert on the result before reading it.
CcobFileControl* FirstSelect(const Parsed& p) {
  auto* io = ToCcobIOSection(FileControl(p));
  if (io == nullptr) return nullptr;
  CSequence* list = ToCSequence(io->GetFileControl());
  return list != nullptr && list->First() != nullptr ? ToCcobFileControl(list->First()->GetNode()) : nullptr;
}

struct OrganizationCase {
  const char* name;
  const char* clause;
  int organization;
};
// The case's name stands for it in test names and failure reports.
void PrintTo(const OrganizationCase& c, std::ostream* os) { *os << c.name; }

class Organization : public ::testing::TestWithParam<OrganizationCase> {};

// The program has no FD for F and no declaration of K, and p.codes is not compared: only the
// syntax and the resulting code count here.
TEST_P(Organization, IsCodedByItsWords) {
  Parsed p = ParseSelect(GetParam().clause);
  EXPECT_FALSE(p.syntaxError);
  CcobFileControl* f = FirstSelect(p);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Organization, GetParam().organization);
}

INSTANTIATE_TEST_SUITE_P(Siemens, Organization,
                         ::testing::Values(OrganizationCase{"Sequential", "ORGANIZATION IS SEQUENTIAL", 0},
                                           OrganizationCase{"LineSequential", "ORGANIZATION IS LINE SEQUENTIAL", 1},
                                           OrganizationCase{"LineSequentialWithoutTheWord", "LINE SEQUENTIAL", 1},
                                           OrganizationCase{"Indexed", "ORGANIZATION INDEXED RECORD KEY K", 2},
                                           OrganizationCase{"Relative", "ORGANIZATION RELATIVE", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AccessMode, IsWrittenAndNoLongerImplicit) {
  Parsed p = ParseSelect("ORGANIZATION INDEXED ACCESS MODE IS DYNAMIC RECORD KEY K");
  CcobFileControl* f = FirstSelect(p);
  ASSERT_NE(f, nullptr);
  // DYNAMIC gives 2, and since the clause is written out the implicit mark has to be 0.
  EXPECT_EQ(f->AccessMode, 2);
  EXPECT_EQ(f->AccessImplicit, 0);
}

TEST(AlternateKey, WithDuplicatesIsMarked) {
  Parsed p = ParseSelect("ORGANIZATION INDEXED RECORD KEY K ALTERNATE RECORD KEY IS A WITH DUPLICATES "
                         "ALTERNATE KEY B");
  EXPECT_FALSE(p.syntaxError);
  CcobFileControl* f = FirstSelect(p);
  ASSERT_NE(f, nullptr);
  ASSERT_NE(f->GetAlternateKeys(), nullptr);
  // Both keys must be there before First()->Next() is followed. Only A has WITH DUPLICATES, so the
  // mark must stay 0 on B, whose clause also leaves out RECORD and IS.
  ASSERT_EQ(f->GetAlternateKeys()->GetCount(), 2);
  EXPECT_EQ(ToCcobAlternateKey(f->GetAlternateKeys()->First()->GetNode())->Duplicates, 1);
  EXPECT_EQ(ToCcobAlternateKey(f->GetAlternateKeys()->First()->Next()->GetNode())->Duplicates, 0);
}

TEST(SpecialNames, DeviceNameIsUpperCased) {
  Parsed p = ParseEnvironment("CONFIGURATION SECTION.\nSPECIAL-NAMES.\n    terminal IS TERM\n    sysipt IS READER.\n");
  EXPECT_FALSE(p.syntaxError);
  // The lookup goes by the mnemonic TERM; the device name, lower case in the source, is in the
  // declaration's TypeNode.
  EXPECT_EQ(Compact(ToCcobDeclare(Declaration("TERM"))->TypeNode), "(CcobSpecialName Name=\"TERMINAL\")");
  EXPECT_EQ(Compact(ToCcobDeclare(Declaration("READER"))->TypeNode), "(CcobSpecialName Name=\"SYSIPT\")");
}

// A figurative constant where the rules expect a literal that names something (an assignment
// name, an implementor name) is the user's mistake: reported at the constant, never as an internal
// error, and the entry is kept without it.
TEST(AssignClause, FigurativeConstantsAreReportedAndLeftOut) {
  const struct {
    const char* clause;
    // "[ ]" is an empty list, not a missing one, which Compact would write as "-".
    const char* names;
    // Column 8 plus the offset in the SELECT line: the constant after ASSIGN TO has offset 23,
    // giving 31, and QUOTE after ASSIGN "A" has offset 24, giving 32.
    int column;  // of the first report
  } cases[] = {
      {"ASSIGN TO SPACE", "[ ]", 31},
      {"ASSIGN TO ZEROS", "[ ]", 31},
      {"ASSIGN TO ALL \"X\"", "[ ]", 31},
      {"ASSIGN \"A\" QUOTE DISK HIGH-VALUE",
       "[ (CcobSystemName Name=\"A\" Literal=1) (CcobSystemName Name=\"DISK\") ]", 32},
  };
  for (const auto& c : cases) {
    Parsed p = ParseEnvironment(std::string("INPUT-OUTPUT SECTION.\nFILE-CONTROL.\n    SELECT F ") + c.clause + ".\n");
    EXPECT_FALSE(p.syntaxError) << c.clause;
    CcobFileControl* f = FirstSelect(p);
    ASSERT_NE(f, nullptr) << c.clause;
    EXPECT_EQ(Compact(f->GetSystemNames()), c.names) << c.clause;
    // Asserted because the result of FirstError is dereferenced below and is null when the code is
    // absent. A failure here leaves the whole test, so later rows are not run.
    ASSERT_TRUE(HasCode(p, 7082)) << c.clause;
    EXPECT_FALSE(HasCode(p, 7900)) << c.clause;
    EXPECT_EQ(FirstError(p, 7082)->position.Column(), c.column) << c.clause;
  }
}

TEST(SpecialNames, FigurativeConstantAsImplementorNameIsReported) {
  Parsed p = ParseEnvironment("CONFIGURATION SECTION.\nSPECIAL-NAMES.\n    SPACE IS M1\n    ALL \"B\" IS M2.\n");
  EXPECT_FALSE(p.syntaxError);
  // One report for each entry. Both mnemonics are still declared, with an empty Name that Compact
  // leaves out.
  EXPECT_EQ(p.codes, (std::vector<int>{7082, 7082}));
  EXPECT_EQ(Compact(ToCcobDeclare(Declaration("M1"))->TypeNode), "(CcobSpecialName)");
  EXPECT_EQ(Compact(ToCcobDeclare(Declaration("M2"))->TypeNode), "(CcobSpecialName)");
}

TEST(ObjectComputer, ParagraphIsTakenAndNotKept) {
  Parsed p = ParseEnvironment(
      "CONFIGURATION SECTION.\n"
      "OBJECT-COMPUTER. X MEMORY SIZE 8 WORDS PROGRAM COLLATING SEQUENCE IS EBCDIC SEGMENT-LIMIT IS 5.\n");
  EXPECT_FALSE(p.syntaxError);
  EXPECT_TRUE(p.codes.empty());
}

TEST(FileDescription, RecordingModeAndValueOfIdAreKept) {
  Parsed p = ParseEnvironment("INPUT-OUTPUT SECTION.\nFILE-CONTROL.\n    SELECT F ASSIGN TO \"F\".\n",
                              "FD F RECORDING MODE IS V VALUE OF ID IS \"NAME\".\n01 R PIC X.\n");
  EXPECT_FALSE(p.syntaxError);
  EXPECT_TRUE(p.codes.empty());
  auto* fd = ToCcobFileDescriptionEntry(ToCcobDeclare(Declaration("F"))->TypeNode);
  ASSERT_NE(fd, nullptr);
  // The mode is only tested for presence; which mode it holds is not compared.
  EXPECT_NE(fd->GetMode(), nullptr);
  // The word as the scanner's table holds it, as the COBOL-85 pair keeps it.
  EXPECT_EQ(Compact(fd->GetValue()),
            "[ (CcobFDValue ValueOf=(CcobStrng Text=\"id\") Is=(CcobConst Text=\"NAME\")) ]");
}

}  // namespace
}  // namespace srules
