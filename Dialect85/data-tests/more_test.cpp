#include "DataParse.h"

namespace d85data {
namespace {

// Checked against the rule tables: 93/94 (the EBCDIC switch, ALPHABET reported), 110 (IN
// alphabet-name reported), 135/136/140/131 (the I-O-CONTROL entries reported, nothing kept), 31
// and 20 (CODE-SET name), 35/37 (OMITTED is 1), 50 (REPORT reported, not kept), 40-45 (LINAGE
// with TOP and BOTTOM and the implicit LINAGE-COUNTER), 38/39 (label names, kind 2), 57
// (GLOBAL scope 4); F1 finds its SELECT entry, F2 has none (8049).
TEST(EnvironmentAndData, PhrasesTheTreeDoesNotKeepAndTheRemainingFileClauses) {
  auto* program = new CcobProgram(new CSequence(), nullptr, nullptr);
  ParseResult r = ParseLines(sym::test_environment_and_data, {
      "ENVIRONMENT DIVISION.", "CONFIGURATION SECTION.",
      "SPECIAL-NAMES. ALPHABET AL IS EBCDIC SYMBOLIC CHARACTERS Q1 IS 5 IN AL.",
      "INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F1 ASSIGN TO DISK.",
      "I-O-CONTROL. RERUN ON R1 EVERY 100 RECORDS OF F1.",
      "    MULTIPLE FILE TAPE CONTAINS F1 POSITION 1 F2.",
      "    SAME SORT AREA FOR F1 F2.",
      "DATA DIVISION.", "FILE SECTION.",
      "FD F1 CODE-SET IS AL LABEL RECORD OMITTED REPORT IS RP LINAGE IS LC LINES AT TOP 2 AT BOTTOM 3.",
      "01 R PIC X.",
      "FD F2 LABEL RECORDS ARE L1 L2 RECORDING MODE IS V.",
      "01 R2 PIC X GLOBAL."}, program);
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump, "[ (CcobFileSection FileDescription=[ (CcobDeclare TypeNode=(CcobFileDescriptionEntry "
      "DataDescription=[ [ (CcobDeclare createdBy=2 TypeNode=(CcobDataItem createdBy=2 Level=1 "
      "Picture=\"999999\" SignPosition=2) StrName=\"LINAGE-COUNTER\" LegacyName=\"LINAGE-COUNTER\" "
      "ImplicitFlag=1 OwnerRef->CcobDeclare) (CcobDeclare TypeNode=(CcobDataItem Level=1 Picture=\"X\" "
      "SignPosition=2) StrName=\"R\" LegacyName=\"R\" OwnerRef->CcobDeclare) ] ] FileName=\"F1\" "
      "Labels=(CcobFDLabel LabelKind=1) Linage=(CcobFDLinage Is=(CcobVar Text=\"LC\") Top=(CcobConst "
      "Text=\"2\" Type=1) Bottom=(CcobConst Text=\"3\" Type=1)) CodeSet=(CcobStrng Text=\"AL\") IsFD=1 "
      "FileControlRef->CcobFileControl) StrName=\"F1\" LegacyName=\"F1\" EntryKind=2) (CcobDeclare "
      "TypeNode=(CcobFileDescriptionEntry DataDescription=[ [ (CcobDeclare TypeNode=(CcobDataItem "
      "Level=1 Picture=\"X\" Scope=4 SignPosition=2) StrName=\"R2\" LegacyName=\"R2\" "
      "OwnerRef->CcobDeclare) ] ] FileName=\"F2\" Labels=(CcobFDLabel UserLabel=[ (CcobStrng "
      "Text=\"L1\") (CcobStrng Text=\"L2\") ] LabelKind=2) Mode=(CcobStrng Text=\"V\") IsFD=1 "
      "FileControlRef->CcobFileControl) StrName=\"F2\" LegacyName=\"F2\" EntryKind=2) ]) ]");
  std::vector<std::pair<int, std::string>> reports;
  for (const ErrorEntry& e : ErrorTable->Entries()) reports.emplace_back(e.code, e.inserts.empty() ? "" : e.inserts[0]);
  EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{
                         {8056, "ALPHABET"}, {8056, "IN ALPHABET-NAME"}, {8056, "RERUN"}, {8056, "MULTIPLE FILE"},
                         {8056, "SAME SORT MERGE"}, {8056, "I-O CONTROL"}, {8056, "REPORT"}, {8049, ""}}));
  EXPECT_TRUE(cfg.EbcdicAlphabet);
}

// COBOL-85 writes the I-O-CONTROL entries one after another and ends the paragraph with one
// period (ST131A, SG204A); a period after each entry is read as well. Only a missing final
// period is reported (8137).
TEST(IoControl, EntriesNeedNoPeriodBetweenThem) {
  const struct {
    const char* paragraph;
    std::vector<int> codes;
  } cases[] = {
      {"I-O-CONTROL. SAME RECORD AREA FOR F1 F2 SAME SORT AREA FOR F1 F2 MULTIPLE FILE F1 RERUN EVERY 10 RECORDS OF F1.",
       {8056, 8056, 8056, 8056, 8056}},
      {"I-O-CONTROL. SAME RECORD AREA FOR F1 F2. SAME SORT AREA FOR F1 F2 .", {8056, 8056, 8056}},
      {"I-O-CONTROL. SAME RECORD AREA FOR F1 F2", {8056, 8137, 8056}},
  };
  for (const auto& c : cases) {
    auto* program = new CcobProgram(new CSequence(), nullptr, nullptr);
    ParseResult r = ParseLines(sym::test_environment_and_data, {
        "ENVIRONMENT DIVISION.", "INPUT-OUTPUT SECTION.", "FILE-CONTROL.", "    SELECT F1 ASSIGN TO DISK.",
        "    SELECT F2 ASSIGN TO DISK.", c.paragraph, "DATA DIVISION."}, program);
    EXPECT_FALSE(r.syntaxError) << c.paragraph;
    std::vector<int> codes;
    for (const ErrorEntry& e : ErrorTable->Entries()) codes.push_back(e.code);
    EXPECT_EQ(codes, c.codes) << c.paragraph;
  }
}

// 101 and 102: both status names of a mnemonic name refer back to it.
TEST(SpecialNames, MnemonicNameTakesBothStatusNames) {
  ParseResult r = ParseLines(sym::test_environment_division, {
      "ENVIRONMENT DIVISION.", "CONFIGURATION SECTION.",
      "SPECIAL-NAMES. CONSOLE IS CRT ON STATUS IS S1 OFF STATUS IS S0."});
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.dump,
            "(CcobEnvironmentDivision ConfigurationSection=(CcobConfigurationSection Paragraphs=[ "
            "(CcobSpecialNamesParagraph MnemonicNames=[ (CcobDeclare TypeNode=(CcobSpecialName Name=\"CONSOLE\") "
            "StrName=\"CRT\" LegacyName=\"CRT\" CondNames=[ (CcobDeclare TypeNode=(CcobConditionalName createdBy=2 "
            "Ranges=[ (CcobRange createdBy=2 From=(CcobConst createdBy=2 Text=\"T\" Type=2)) ]) StrName=\"S1\" "
            "LegacyName=\"S1\" OwnerRef->CcobDeclare) (CcobDeclare TypeNode=(CcobConditionalName createdBy=2 "
            "Ranges=[ (CcobRange createdBy=2 From=(CcobConst createdBy=2 Text=\"F\" Type=2)) ]) StrName=\"S0\" "
            "LegacyName=\"S0\" OwnerRef->CcobDeclare) ]) ]) ]))");
}

// 77: a second VALUE clause is reported at the token after it, and its literals still join the
// first list.
TEST(ValueClause, SecondValueIsReportedAndAppendsToTheFirst) {
  ParseResult r = ParseLines(sym::test_data_division, {
      "DATA DIVISION.", "WORKING-STORAGE SECTION.", "01 A PIC X VALUE \"A\" VALUE \"B\"."});
  EXPECT_FALSE(r.syntaxError);
  EXPECT_EQ(r.codes, (std::vector<int>{8048}));
  EXPECT_NE(r.dump.find("Values=[ (CcobRange From=(CcobConst Text=\"A\")) (CcobRange From=(CcobConst Text=\"B\")) ]"),
            std::string::npos)
      << r.dump;
}

}  // namespace
}  // namespace d85data
