#include "DataParse.h"

namespace d85data {
namespace {

// The program node the driver makes before a parse; the SPECIAL-NAMES and OBJECT-COMPUTER
// settings go to it.
CcobProgram* NewProgram() { return new CcobProgram(new CSequence(), nullptr, nullptr); }

// Checked against the rule tables: 145-147 for SOURCE-COMPUTER; 100/101 for CONSOLE IS CRT with
// its ON status (an implicit "T" of type 2 by creator 2, OwnerRef back to CRT); 104/103/51 for
// status names without a mnemonic name; 107-111 for SYMBOLIC CHARACTERS, where the extra
// integer 13 is reported (8000) and becomes C1's value; 95-97 with 79 for CLASS; 121-128 and
// 113-120 for the SELECT entries (two system names in order, the literal flagged; two status
// names; a list per RELATIVE KEY appended to one list; two alternate keys); 8056 for SAME and
// I-O-CONTROL.
TEST(EnvironmentDivisionTree, BuildsParagraphsDeclarationsAndSelectEntries) {
  CcobProgram* program = NewProgram();
  ParseResult r = ParseLines(sym::test_environment_division, {
      "ENVIRONMENT DIVISION.",
      "CONFIGURATION SECTION.",
      "SOURCE-COMPUTER. X1 WITH DEBUGGING MODE.",
      "OBJECT-COMPUTER. X1 PROGRAM COLLATING SEQUENCE IS ebcdic.",
      "SPECIAL-NAMES. CONSOLE IS CRT ON STATUS IS S1",
      "    SYSIPT ON S2 OFF S3",
      "    SYMBOLIC CHARACTERS A1 B1 ARE 10 11 C1 ARE 12 13",
      "    CLASS HEX IS \"0\" THRU \"9\" \"A\"",
      "    CURRENCY SIGN IS \"E\" DECIMAL-POINT IS COMMA.",
      "INPUT-OUTPUT SECTION.",
      "FILE-CONTROL.",
      "    SELECT F1 ASSIGN TO DISK \"f1.dat\" FILE STATUS IS FS1 FS2",
      "        ORGANIZATION IS INDEXED ACCESS MODE IS DYNAMIC RECORD KEY IS K1",
      "        ALTERNATE RECORD KEY IS K2 ALTERNATE KEY K3.",
      "    SELECT F2 ASSIGN PRINTER RELATIVE KEY IS R1 RELATIVE R2.",
      "I-O-CONTROL. SAME RECORD AREA FOR F1 F2."}, program);
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, "(CcobEnvironmentDivision ConfigurationSection=(CcobConfigurationSection Paragraphs=[ "
      "(CcobSourceComputerParagraph Name=(CcobConst Text=\"X1\") DebuggingMode=1) (CNode) "
      "(CcobSpecialNamesParagraph MnemonicNames=[ (CcobDeclare TypeNode=(CcobSpecialName "
      "Name=\"CONSOLE\") StrName=\"CRT\" LegacyName=\"CRT\" CondNames=[ (CcobDeclare "
      "TypeNode=(CcobConditionalName createdBy=2 Ranges=[ (CcobRange createdBy=2 From=(CcobConst "
      "createdBy=2 Text=\"T\" Type=2)) ]) StrName=\"S1\" LegacyName=\"S1\" OwnerRef->CcobDeclare) ]) "
      "(CcobDeclare TypeNode=(CcobSpecialName Name=\"SYSIPT\") StrName=\"SYSIPT\" LegacyName=\"SYSIPT\" "
      "CondNames=[ (CcobDeclare TypeNode=(CcobConditionalName createdBy=2 Ranges=[ (CcobRange "
      "createdBy=2 From=(CcobConst createdBy=2 Text=\"T\" Type=2)) ]) StrName=\"S2\" LegacyName=\"S2\" "
      "OwnerRef->CcobDeclare) (CcobDeclare TypeNode=(CcobConditionalName createdBy=2 Ranges=[ "
      "(CcobRange createdBy=2 From=(CcobConst createdBy=2 Text=\"F\" Type=2)) ]) StrName=\"S3\" "
      "LegacyName=\"S3\" OwnerRef->CcobDeclare) ]) ] SymbolicCharacters=[ [ [ (CcobDeclare "
      "TypeNode=(CcobPicture Category=1 Picture=\"X\") StrName=\"A1\" LegacyName=\"A1\" "
      "Value=(CcobConst Text=\"10\" Type=1)) (CcobDeclare TypeNode=(CcobPicture Category=1 "
      "Picture=\"X\") StrName=\"B1\" LegacyName=\"B1\" Value=(CcobConst Text=\"11\" Type=1)) ] [ "
      "(CcobDeclare TypeNode=(CcobPicture Category=1 Picture=\"X\") StrName=\"C1\" LegacyName=\"C1\" "
      "Value=(CcobConst Text=\"13\" Type=1)) ] ] ] Classes=[ (CcobDeclare TypeNode=(CcobClassName "
      "Ranges=[ (CcobRange From=(CcobConst Text=\"0\") Till=(CcobConst Text=\"9\")) (CcobRange "
      "From=(CcobConst Text=\"A\")) ]) StrName=\"HEX\" LegacyName=\"HEX\") ]) ]) "
      "IOSection=(CcobIOSection Paragraphs=[ ] FileControl=[ (CcobFileControl File=(CcobVar "
      "Text=\"F1\") Clauses=[ ] SystemNames=[ (CcobSystemName Name=\"DISK\") (CcobSystemName "
      "Name=\"f1.dat\" Literal=1) ] FileStatus=[ (CcobVar Text=\"FS1\") (CcobVar Text=\"FS2\") ] "
      "Key=(CcobVar Text=\"K1\") AlternateKeys=[ (CcobAlternateKey Keys=[ (CcobVar Text=\"K2\") ]) "
      "(CcobAlternateKey Keys=[ (CcobVar Text=\"K3\") ]) ] FileName=\"F1\" Organization=2 AccessMode=2) "
      "(CcobFileControl File=(CcobVar Text=\"F2\") Clauses=[ ] SystemNames=[ (CcobSystemName "
      "Name=\"PRINTER\") ] RelativeKeys=[ [ (CcobVar Text=\"R1\") ] [ (CcobVar Text=\"R2\") ] ] "
      "FileName=\"F2\") ]))");
  EXPECT_EQ(r.codes, (std::vector<int>{8000, 8056, 8056}));
  EXPECT_EQ(program->DecimalPointIsComma, 1);
  EXPECT_EQ(program->CollatingSequence.str(), "EBCDIC");
  EXPECT_EQ(cfg.CurrencySign.str(), "E");
}

TEST(EnvironmentDivisionTree, CollatingSequenceOtherThanAsciiOrEbcdicIsReportedAndNotStored) {
  CcobProgram* program = NewProgram();
  ParseResult r = ParseLines(sym::test_environment_division, {
      "ENVIRONMENT DIVISION.",
      "CONFIGURATION SECTION.",
      "OBJECT-COMPUTER. X1 PROGRAM COLLATING SEQUENCE IS NATIVE1."}, program);
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.codes, (std::vector<int>{8072}));
  EXPECT_EQ(program->CollatingSequence.str(), "");
}

}  // namespace
}  // namespace d85data
